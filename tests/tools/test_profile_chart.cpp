/*
 * Renders profile charts with ProfileChartSvg and reads them back with QXmlStreamReader into a
 * ParsedChart. Parse records every element and attribute name, splits rect elements into bars
 * (class "bar") and bands (any other class), and keeps each text element's class, x position and
 * content in document order. The tests check four things: the chart is well-formed ASCII that uses
 * only a few harmless elements; bar heights are whole multiples of five equal bands; points and
 * area names appear in scoring order; and class-zero areas show a dash instead of a bar. Scores
 * fills only the two ScoreTables fields that the chart reads.
 */
#include "tools/archive/profile_chart.h"

#include <QString>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct Rect {
    double x, y, width, height;
};

struct Text {
    QString cssClass;
    double x;
    QString content;
};

// What an XML reader finds in the chart.
struct ParsedChart {
    // Left empty when the reader reaches the end without an XML error.
    QString error;
    QStringList elementNames;
    QStringList attributeNames;
    std::vector<Rect> bars;
    std::vector<Rect> bands;
    std::vector<Text> texts;

    // Keeps document order, so index i is the i-th matching label from left to right as written.
    std::vector<Text> textsOf(const QString& cssClass) const
    {
        std::vector<Text> found;
        std::copy_if(texts.begin(), texts.end(), std::back_inserter(found),
                     [&](const Text& t) { return t.cssClass == cssClass; });
        return found;
    }
};

double Number(const QXmlStreamAttributes& attributes, const char* name)
{
    // A missing attribute yields an empty value, which converts to 0.
    return attributes.value(QLatin1String(name)).toDouble();
}

ParsedChart Parse(const std::string& svg)
{
    ParsedChart chart;
    QXmlStreamReader reader(QByteArray::fromStdString(svg));
    while (!reader.atEnd()) {
        // Only start tags are examined; end tags, text and comments are skipped.
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        chart.elementNames << reader.name().toString();
        for (const auto& attribute : attributes)
            chart.attributeNames << attribute.qualifiedName().toString();
        const QString cssClass = attributes.value(QLatin1String("class")).toString();
        if (reader.name() == QLatin1String("rect")) {
            const Rect rect{Number(attributes, "x"), Number(attributes, "y"), Number(attributes, "width"),
                            Number(attributes, "height")};
            (cssClass == QLatin1String("bar") ? chart.bars : chart.bands).push_back(rect);
        } else if (reader.name() == QLatin1String("text")) {
            const double x = Number(attributes, "x");
            // readElementText moves the reader past the closing tag, so the loop resumes after
            // this text element.
            chart.texts.push_back({cssClass, x, reader.readElementText()});
        }
    }
    if (reader.hasError())
        chart.error = reader.errorString();
    return chart;
}

ScoreTables Scores(const std::array<int, kAreaCount>& counts, const std::array<int, kAreaCount>& classes)
{
    // Other fields keep their defaults; the chart is expected to depend only on the two set here.
    ScoreTables scores;
    scores.ChosenCount = counts;
    scores.AreaClass = classes;
    return scores;
}

// The nine area names in scoring order, matched one to one against the area labels.
const QStringList kAreaNames = {QStringLiteral("Technikai"),     QStringLiteral("Kereskedelmi"),
                                QStringLiteral("Elméleti"),      QStringLiteral("Mezőgazdasági"),
                                QStringLiteral("Közlekedési"),   QStringLiteral("Vezetői"),
                                QStringLiteral("Humán"),         QStringLiteral("Adminisztratív"),
                                QStringLiteral("Minimalista")};

TEST(ProfileChart, IsWellFormedSelfContainedAscii)
{
    const std::string svg = ProfileChartSvg(Scores({1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5, 1, 2, 3, 4}));
    const ParsedChart chart = Parse(svg);
    EXPECT_TRUE(chart.error.isEmpty()) << chart.error.toStdString();
    ASSERT_FALSE(chart.elementNames.isEmpty());
    EXPECT_EQ(chart.elementNames.front(), QStringLiteral("svg"));
    for (const QString& name : chart.elementNames)
        EXPECT_TRUE(QStringList({"svg", "title", "rect", "text"}).contains(name)) << name.toStdString();
    for (const QString& name : chart.attributeNames)
        EXPECT_FALSE(name.contains(QLatin1String("href")) || name.startsWith(QLatin1String("on")))
            << name.toStdString();
    EXPECT_TRUE(std::all_of(svg.begin(), svg.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
    // The file ends with the closing tag followed by CRLF.
    EXPECT_EQ(svg.substr(svg.size() - 8), "</svg>\r\n");
    // The first line feed comes right after the first CR, so the first line break is CRLF.
    EXPECT_EQ(svg.find('\n'), svg.find("\r\n") + 1);
}

TEST(ProfileChart, BarHeightsFollowTheClassesAgainstFiveEqualBands)
{
    const std::array<int, kAreaCount> classes = {3, 1, 5, 2, 4, 1, 2, 5, 3};
    const ParsedChart chart = Parse(ProfileChartSvg(Scores({30, 2, 41, 9, 20, 5, 12, 27, 13}, classes)));
    // Five bands, one per class from 1 to 5; all must have the same height.
    ASSERT_EQ(chart.bands.size(), 5u);
    const double band = chart.bands.front().height;
    EXPECT_GT(band, 0);
    for (const Rect& b : chart.bands)
        EXPECT_EQ(b.height, band);

    ASSERT_EQ(chart.bars.size(), 9u);
    // The first bar's bottom edge is the shared baseline.
    const double baseline = chart.bars.front().y + chart.bars.front().height;
    for (int area = 0; area < kAreaCount; ++area) {
        SCOPED_TRACE(area);
        // For example, area 2 has class 5, so its bar is five bands tall; area 1 has class 1, so
        // its bar is one band tall.
        EXPECT_EQ(chart.bars[area].height, classes[area] * band);
        EXPECT_EQ(chart.bars[area].y + chart.bars[area].height, baseline);
        if (area > 0) {
            // Bars must run strictly left to right in area order.
            EXPECT_GT(chart.bars[area].x, chart.bars[area - 1].x);
        }
    }
    // No class is zero here, so no dash appears.
    EXPECT_TRUE(chart.textsOf(QStringLiteral("none")).empty());
}

TEST(ProfileChart, RawPointsAndAreaNamesInScoringOrder)
{
    // Area 4 has 0 points and class 0; its point label "0" and its name must still be shown.
    const ParsedChart chart = Parse(ProfileChartSvg(Scores({30, 2, 41, 9, 0, 5, 12, 27, 13}, {3, 1, 5, 2, 0, 1, 2, 5, 3})));
    const std::vector<Text> points = chart.textsOf(QStringLiteral("points"));
    const std::vector<Text> names = chart.textsOf(QStringLiteral("area"));
    ASSERT_EQ(points.size(), 9u);
    ASSERT_EQ(names.size(), 9u);
    const QStringList expectedPoints = {"30", "2", "41", "9", "0", "5", "12", "27", "13"};
    for (int area = 0; area < kAreaCount; ++area) {
        EXPECT_EQ(points[area].content, expectedPoints[area]);
        EXPECT_EQ(names[area].content, kAreaNames[area]);
    }
}

TEST(ProfileChart, ClassZeroShowsADashAndNoBar)
{
    // ga never chosen; hu chosen but without a norm table.
    const ParsedChart chart = Parse(ProfileChartSvg(Scores({30, 2, 41, 0, 20, 5, 12, 27, 13}, {3, 1, 5, 0, 4, 1, 0, 5, 3})));
    // Areas 3 and 6 have class 0, so seven of the nine areas get a bar: bars 0 to 2 are areas 0 to
    // 2, bars 3 and 4 are areas 4 and 5, and bars 5 and 6 are areas 7 and 8.
    ASSERT_EQ(chart.bars.size(), 7u);
    const std::vector<Text> dashes = chart.textsOf(QStringLiteral("none"));
    ASSERT_EQ(dashes.size(), 2u);
    for (const Text& dash : dashes)
        EXPECT_EQ(dash.content, QStringLiteral("\u2013"));
    // Each dash stands in its own area's column, between the neighbours' bars.
    EXPECT_GT(dashes[0].x, chart.bars[2].x);  // el
    // Area 3's dash sits between the bars of areas 2 and 4.
    EXPECT_LT(dashes[0].x, chart.bars[3].x);  // kö
    EXPECT_GT(dashes[1].x, chart.bars[4].x);  // ve
    // Area 6's dash sits between the bars of areas 5 and 7.
    EXPECT_LT(dashes[1].x, chart.bars[5].x);  // ad
    // Point labels are written for class-zero areas too, so the seventh label is still area 6's
    // 12.
    EXPECT_EQ(chart.textsOf(QStringLiteral("points"))[6].content, QStringLiteral("12"));
}

}
