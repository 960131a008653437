/*
 * Builds the profile report by splicing a centred chart and a validity block into the plain HTML
 * report, right after its first results table. ValidityBlock computes the figures once with
 * ValidityOf. It writes four sentences, each with a dash form for a missing figure, and then one
 * bold warning for each flag that FlagsOf raises. Numbers use a decimal comma, and all text goes
 * out through AsciiMarkup as ASCII lines ending with CR LF.
 */
#include "tools/archive/profile_report.h"

#include "reports/html_report.h"
#include "tools/archive/indices.h"
#include "tools/archive/profile_chart.h"

#include <cmath>
#include <vector>

namespace {

// The array is indexed by the Position value itself, so its order must follow the enumerators.
const char* const kPositionNames[] = {"bal", "felső", "alsó", "jobb"};  // by Position

QString PositionName(Position position)
{
    return QString::fromUtf8(kPositionNames[position]);
}

QString Percent(double share)
{
    // lround rounds halves away from zero: a share of 0.125 gives 12.5, shown as 13%.
    return QStringLiteral("%1%").arg(std::lround(share * 100));
}

QString Decimal(double value, int decimals)
{
    return QString::fromStdString(FixedPoint(value, decimals, ','));
}

QString PValue(double p)
{
    // Very small values are shown as a bound; others get three decimals: 0.0423 gives "p = 0,042".
    return p < 0.001 ? QStringLiteral("p < 0,001") : QStringLiteral("p = ") + Decimal(p, 3);
}

QString ConsistencyLine(const ValidityFigures& figures)
{
    if (!figures.index)
        return QStringLiteral("Következetesség: – (két válasznál kevesebb).");
    // The decimal shows the index as it is, while the percent is clamped at 0.
    return QStringLiteral("Következetesség: %1. A választásokat %2-ban egy állandó érdeklődési sorrend "
                          "magyarázza (100% = minden választás ugyanazt a sorrendet követi, 0% = a választások "
                          "semmivel sem következetesebbek a véletlennél).")
        .arg(Decimal(figures.index->consistency, 3), Percent(std::max(0.0, figures.index->consistency)));
}

QString RandomLine(const ValidityFigures& figures)
{
    if (!figures.index)
        return QStringLiteral("Véletlenszerű válaszadás: –.");
    return QStringLiteral("Véletlenszerű válaszadás: %1. Ennyi az esélye, hogy találomra adott válaszok "
                          "legalább ilyen következetesek legyenek; 0,05 fölött a válaszok nem különböznek "
                          "érdemben a véletlentől.")
        .arg(PValue(figures.index->randomP));
}

QString TimesLine(const ValidityFigures& figures)
{
    if (!figures.rtMedianMs)
        return QStringLiteral("Válaszidők: – (ehhez a vizsgálathoz nincsenek rögzítve).");
    // This expects rtFast to be present whenever the median is, because it is dereferenced without
    // a check.
    return QStringLiteral("Válaszidők: egy válasz általában (medián) %1 ezredmásodpercig tartott; "
                          "1 másodpercnél gyorsabb válasz: %2.")
        .arg(*figures.rtMedianMs)
        .arg(*figures.rtFast);
}

QString PositionLine(const ValidityFigures& figures)
{
    if (!figures.longestRun)
        return QStringLiteral("Válaszhelyek: –.");
    return QStringLiteral("Válaszhelyek: legfeljebb %1 egymást követő válasz esett ugyanarra a helyre (%2); "
                          "a leggyakoribb hely (%3) a válaszok %4-át kapta.")
        .arg(*figures.longestRun)
        .arg(PositionName(figures.runPosition), PositionName(figures.sharePosition),
             Percent(*figures.positionMaxShare));
}

// Each dereference below relies on a raised flag meaning its figure is present.
std::vector<QString> Warnings(const ValidityFigures& figures)
{
    const ValidityFlags flags = FlagsOf(figures);
    std::vector<QString> warnings;
    if (flags.random)
        warnings.push_back(QStringLiteral("A válaszok nem különböznek érdemben a véletlenszerű választástól "
                                          "(%1): az érdeklődési profil nem értelmezhető.")
                               .arg(PValue(figures.index->randomP)));
    if (flags.fast)
        warnings.push_back(QStringLiteral("%1 válasz 1 másodpercnél gyorsabb volt: a vizsgált személy "
                                          "valószínűleg nem olvasta el az állításokat.")
                               .arg(*figures.rtFast));
    if (flags.positionRun)
        warnings.push_back(QStringLiteral("%1 egymást követő válasz esett ugyanarra a helyre (%2): a vizsgált "
                                          "személy valószínűleg a hely, nem a tartalom szerint választott.")
                               .arg(*figures.longestRun)
                               .arg(PositionName(figures.runPosition)));
    return warnings;
}

std::string Line(const QString& text)
{
    // Unlike the chart's Line, this one also escapes the text to ASCII markup.
    return AsciiMarkup(text) + "\r\n";
}

}

std::string ValidityBlock(const ExaminationRecord& record)
{
    const ValidityFigures figures = ValidityOf(record);
    std::string block = "<P>\r\n<B>" + AsciiMarkup(QStringLiteral("Érvényességi mutatók")) + "</B><BR>\r\n";
    // The order of the four sentences is fixed: consistency, randomness, times, positions.
    for (const QString& line : {ConsistencyLine(figures), RandomLine(figures), TimesLine(figures), PositionLine(figures)})
        block += Line(line) + "<BR>\r\n";
    for (const QString& warning : Warnings(figures))
        block += "<B>" + AsciiMarkup(QStringLiteral("Figyelem: ") + warning) + "</B><BR>\r\n";
    return block;
}

std::string ProfileReportBytes(const ExaminationRecord& record, const std::string& code)
{
    const std::string report = HtmlReportBytes(record, code);
    // Right after the results table, the chart centred like it.
    const std::string tableEnd = "</TABLE><P>\r\n";
    // The insertion point is just past the first closing table followed by a paragraph.
    const std::size_t at = report.find(tableEnd) + tableEnd.size();
    // The chart goes inside its own centred paragraph, and the validity block follows before the
    // rest of the report.
    return report.substr(0, at) + "<P ALIGN=Center>\r\n" + ProfileChartSvg(record.Scores) + ValidityBlock(record) +
           report.substr(at);
}

Path ProfileReportPathFor(const Path& reportPath)
{
    std::filesystem::path profile = reportPath.fs();
    // Dropping the extension before adding the suffix also covers a name without one: "AB12" gives
    // "AB12_profil.htm".
    profile.replace_extension();
    profile += "_profil.htm";
    return Path(profile);
}
