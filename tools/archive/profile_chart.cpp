/*
 * Writes the profile chart as SVG text, one line at a time. ClassBands draws five stacked bands
 * with their class numbers on the left. AreaColumn then adds, for each area, a bar rising from the
 * plot's bottom to its class band, its raw points and its name below. All text passes through
 * XmlText, so the output stays ASCII, and Line ends every piece with CR LF. The constants fix the
 * plot's position and the picture's total size.
 */
#include "tools/archive/profile_chart.h"

#include "questionnaire/areas.h"
#include "reports/html_report.h"
#include "runtime/cp1250.h"

#include <QList>
#include <QString>

namespace {

// The bands stack from class 1 at the bottom to class 5 at the top.
constexpr int kClassCount = 5;
constexpr int kBandHeight = 28;
constexpr int kColumnWidth = 76;
constexpr int kBarWidth = 26;
constexpr int kScaleWidth = 40;  // left of the plot: the class numbers
constexpr int kPlotTop = 22;     // above the plot: the scale's caption
constexpr int kPlotHeight = kClassCount * kBandHeight;
// kPlotBottom = 22 + 5 * 28 = 162 and kHeight = 186, which leaves 24 units below the plot for the
// area names drawn at 162 + 16.
constexpr int kPlotBottom = kPlotTop + kPlotHeight;
constexpr int kPlotWidth = kAreaCount * kColumnWidth;
constexpr int kWidth = kScaleWidth + kPlotWidth + 8;
constexpr int kHeight = kPlotBottom + 24;

std::string Line(const QString& text)
{
    return text.toStdString() + "\r\n";
}

// The report's own coding of letters, in the form XML reads too.
QString XmlText(const QString& text)
{
    // The text is coded to CP1250 first and then escaped, so letters outside ASCII become numeric
    // references and every resulting byte reads as Latin-1.
    return QString::fromLatin1(EncodeXml(ToCp1250(text)));
}

QString TextElement(const char* cssClass, int x, int y, const char* anchor, const QString& text)
{
    return QStringLiteral("<text class=\"%1\" x=\"%2\" y=\"%3\" text-anchor=\"%4\">%5</text>")
        .arg(QLatin1String(cssClass))
        .arg(x)
        .arg(y)
        .arg(QLatin1String(anchor))
        .arg(XmlText(text));
}

int BandTop(int areaClass)
{
    // Higher classes sit higher: BandTop(5) = 22 and BandTop(1) = 22 + 4 * 28 = 134, whose band
    // ends at kPlotBottom.
    return kPlotTop + (kClassCount - areaClass) * kBandHeight;
}

// Bands alternate white and light grey, each with its class number.
std::string ClassBands()
{
    std::string bands;
    for (int c = 1; c <= kClassCount; ++c) {
        bands += Line(QStringLiteral("<rect class=\"band\" x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" "
                                     "fill=\"%5\" stroke=\"#808080\" stroke-width=\"0.5\"/>")
                          .arg(kScaleWidth)
                          .arg(BandTop(c))
                          .arg(kPlotWidth)
                          .arg(kBandHeight)
                          .arg(c % 2 ? QStringLiteral("#ffffff") : QStringLiteral("#e0e0e0")));
        // Half the band plus 4 puts the baseline of the 10-unit font roughly at the band's middle.
        bands += Line(TextElement("class", kScaleWidth - 8, BandTop(c) + kBandHeight / 2 + 4, "end",
                                  QString::number(c)));
    }
    // The caption sits 8 units above the top band, right-aligned with the class numbers.
    bands += Line(TextElement("class", kScaleWidth - 8, kPlotTop - 8, "end", QStringLiteral("oszt.")));
    return bands;
}

// The bar (or the dash of class 0), the raw points beside it and the name below.
std::string AreaColumn(const ScoreTables& scores, int area)
{
    const int left = kScaleWidth + area * kColumnWidth;
    // The bar is centred in its column and then shifted 8 to the left, to leave room for the
    // points label on its right: left + 25 - 8 = left + 17.
    const int barLeft = left + (kColumnWidth - kBarWidth) / 2 - 8;
    const int areaClass = scores.AreaClass[area];
    // Any class outside 1 to 5, class 0 included, gets a dash on the baseline instead of a bar.
    const bool hasBar = areaClass >= 1 && areaClass <= kClassCount;
    std::string column;
    if (hasBar)
        column += Line(QStringLiteral("<rect class=\"bar\" x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" "
                                      "fill=\"#404040\" stroke=\"#000000\"/>")
                           .arg(barLeft)
                           .arg(BandTop(areaClass))
                           .arg(kBarWidth)
                           .arg(areaClass * kBandHeight));
    else
        column += Line(TextElement("none", barLeft + kBarWidth / 2, kPlotBottom - 8, "middle", QStringLiteral("\u2013")));
    // With a bar, the points stand 12 below its top, inside its top band; without one, they sit
    // level with the dash.
    const int pointsBaseline = hasBar ? BandTop(areaClass) + 12 : kPlotBottom - 8;
    column += Line(TextElement("points", barLeft + kBarWidth + 4, pointsBaseline, "start",
                               QString::number(scores.ChosenCount[area])));
    // Area names are stored in CP1250 and are converted back before escaping.
    column += Line(TextElement("area", left + kColumnWidth / 2, kPlotBottom + 16, "middle",
                               FromCp1250(Area(area).name)));
    return column;
}

}

std::string AsciiMarkup(const QString& text)
{
    return XmlText(text).toStdString();
}

std::string ProfileChartSvg(const ScoreTables& scores)
{
    std::string svg;
    // Width and height fill both the attributes and the viewBox, so one unit is one pixel.
    svg += Line(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"profile\" width=\"%1\" height=\"%2\" "
                               "viewBox=\"0 0 %1 %2\" role=\"img\" font-family=\"Arial, Helvetica, sans-serif\" "
                               "font-size=\"10\" fill=\"#000000\">")
                    .arg(kWidth)
                    .arg(kHeight));
    // The title is escaped like every other text, so the SVG stays ASCII.
    svg += Line(QStringLiteral("<title>") + XmlText(QStringLiteral("Érdeklődési profil")) +
                QStringLiteral("</title>"));
    svg += ClassBands();
    for (int area = 0; area < kAreaCount; ++area)
        svg += AreaColumn(scores, area);
    svg += Line(QStringLiteral("</svg>"));
    return svg;
}
