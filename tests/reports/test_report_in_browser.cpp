// The report as the examiner reads and prints it: written by the program's
// own writer into the demo installation (and by vortaka-archive with its
// profile chart), rendered by Chromium headless to a PDF, and read back with
// poppler's tools. The page declares no character
// set and is pure ASCII, so every letter shows as written (ő, ű, Č), whatever
// character set the browser assumes.
#include "examination/examination_file.h"
#include "questionnaire/areas.h"
#include "reports/html_report.h"
#include "runtime/cp1250.h"
#include "runtime/paths.h"
#include "runtime/textfile.h"
#include "tools/demo_installation.h"
#include "test_path.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

constexpr int kToolTimeoutMs = 60000;

// A tool's standard output; a tool that fails or does not finish fails the test.
QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    const bool finished = process.waitForFinished(kToolTimeoutMs);
    EXPECT_TRUE(finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        << program.toStdString() << " " << arguments.join(' ').toStdString() << ": "
        << process.readAllStandardError().toStdString();
    if (!finished)
        process.kill();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text's lines, each with its runs of blanks made one blank, trimmed:
// the browser collapses blanks, and the PDF's layout spaces its columns.
QStringList Lines(const QString& text)
{
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        lines.append(line.simplified());
    return lines;
}

// A row of the results table as it reads: the area's label, then its eleven numbers.
QString RowText(const char* label, int row, const ScoreTables& scores)
{
    QString text = QString::fromUtf8(label) + QStringLiteral(" %1 %2").arg(scores.ChosenCount[row]).arg(scores.AreaClass[row]);
    for (int column = 0; column < kAreaCount; ++column)
        text += QStringLiteral(" %1").arg(scores.ChoiceMatrix[row][column]);
    return text;
}

bool HasLine(const QStringList& lines, const QString& line)
{
    return lines.contains(line);
}

// The row labels as the browser shows them, in the order of the table.
const char* const kRowLabels[kAreaCount] = {
    "Terchnikai (te)",    "Kereskedelmi (ke)", "Elméleti (el)",       "Mezőgazdasági (ga)", "Közlekedési (kö)",
    "Vezetői (ve)",       "Humán (hu)",        "Adminisztratív (ad)", "Minimalista (mi)",
};

ExaminationRecord Examination()
{
    ExaminationRecord record;
    record.SubjectCode = "AB12";
    record.SubjectName = Cp1250("Őry Ű. Čaba");
    record.BirthDate = Cp1250("1980. máj. 2.");
    record.ExamDate = "2024.05.06";
    record.Examiner = Cp1250("Dr. Űrhegyi Ágnes");
    record.Education = Cp1250("g: gimnázium");
    record.IsMale = true;
    record.Opinion = {Cp1250("Első bekezdés, két"), Cp1250("sorban folytatva."), "",
                      Cp1250("Második <bekezdés> & vége, &lt; ahogy írták.")};
    // Every cell its own number, so a shifted or swapped cell shows.
    for (int row = 0; row < kAreaCount; ++row) {
        record.Scores.ChosenCount[row] = 100 + row;
        record.Scores.AreaClass[row] = 1 + row % 5;
        for (int column = 0; column < kAreaCount; ++column)
            record.Scores.ChoiceMatrix[row][column] = row == column ? 0 : 10 * (row + 1) + column + 1;
    }
    return record;
}

class ReportInBrowserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/data")));
        LayOutDemoInstallation();
    }

    // The page printed by Chromium headless with a profile of its own.
    QString PrintToPdf(const Path& page)
    {
        const QString pdf = home.path() + QStringLiteral("/page.pdf");
        QFile::remove(pdf);
        RunTool(QStringLiteral("chromium"),
            {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
             QStringLiteral("--disable-background-networking"),
             QStringLiteral("--user-data-dir=") + home.path() + QStringLiteral("/browser-profile"),
             QStringLiteral("--print-to-pdf=") + pdf, QUrl::fromLocalFile(page.shown()).toString()});
        EXPECT_TRUE(QFile::exists(pdf)) << Bytes(page);
        return pdf;
    }

    static QStringList PdfLines(const QString& pdf)
    {
        return Lines(RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
    }

    static QString PdfTitle(const QString& pdf)
    {
        const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf});
        const QRegularExpressionMatch title = QRegularExpression(QStringLiteral("^Title: +(.*)$"),
                                                                 QRegularExpression::MultilineOption)
                                                  .match(info);
        return title.hasMatch() ? title.captured(1) : QString();
    }

    // Width and height of every picture the PDF holds.
    static QStringList PdfImageSizes(const QString& pdf)
    {
        QStringList sizes;
        const QStringList rows = Lines(RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}));
        for (const QString& row : rows.mid(2)) {
            const QStringList fields = row.split(QLatin1Char(' '));
            if (fields.size() > 4)
                sizes.append(fields[3] + QLatin1Char('x') + fields[4]);
        }
        return sizes;
    }

    // The header picture's own size, from its GIF header.
    static QString HeaderPictureSize()
    {
        const std::string gif = LoadFileText(paths::HeaderPicture());
        const auto word = [&gif](std::size_t at) {
            return static_cast<unsigned char>(gif.at(at)) | static_cast<unsigned char>(gif.at(at + 1)) << 8;
        };
        return QStringLiteral("%1x%2").arg(word(6)).arg(word(8));
    }

    QTemporaryDir home;
};

TEST_F(ReportInBrowserTest, TheReportPrintsWithItsTitleLabelsRowsOpinionAndHeaderPicture)
{
    const ExaminationRecord record = Examination();
    const Path report = paths::HtmlDir() / "AB12.htm";
    WriteHtmlReport(report, record, "AB12");
    const QString pdf = PrintToPdf(report);

    EXPECT_EQ(PdfTitle(pdf).toStdString(), "AB12,Őry Ű. Čaba, 1980. máj. 2.");
    const QStringList lines = PdfLines(pdf);
    const QStringList expectedLines = {
        QStringLiteral("Vortaka-féle Érdeklődési Kédőív a Meridon programja"),
        QStringLiteral("A vizsgálat kódja : AB12"),
        QStringLiteral("A vizsgált személy neve : Őry Ű. Čaba"),
        QStringLiteral("születési ideje : 1980. máj. 2."),
        QStringLiteral("iskolai végzettsége : g: gimnázium"),
        QStringLiteral("A vizsgálatot végezte : Dr. Űrhegyi Ágnes"),
        QStringLiteral("A vizsgálat időpontja : 2024.05.06"),
        QStringLiteral("Érdeklődési körök választása... ...és elutasítása"),
        QStringLiteral("nyp. oszt. (te) (ke) (el) (ga) (kö) (ve) (hu) (ad) (mi)"),
        QStringLiteral("A vizsgálatvezető véleménye:"),
        // Lines without an empty line between them run together into one paragraph.
        QStringLiteral("Első bekezdés, két sorban folytatva."),
        QStringLiteral("Második <bekezdés> & vége, &lt; ahogy írták."),
        QStringLiteral("Dr. Űrhegyi Ágnes"),
    };
    for (const QString& expected : expectedLines)
        EXPECT_TRUE(HasLine(lines, expected)) << expected.toStdString();
    for (int row = 0; row < kAreaCount; ++row)
        EXPECT_TRUE(HasLine(lines, RowText(kRowLabels[row], row, record.Scores))) << kRowLabels[row];

    EXPECT_EQ(PdfImageSizes(pdf).join(QStringLiteral(", ")).toStdString(), HeaderPictureSize().toStdString())
        << "the header picture, and nothing else";
    if (HasFailure())
        std::cerr << lines.join('\n').toStdString() << '\n';
}

TEST_F(ReportInBrowserTest, TheArchiveToolsProfileReportPrintsItsChartBelowTheResults)
{
    // A male subject with secondary education: te chosen three times, kö and
    // mi once each. Classes by the norms of that group: te 3 and kö 1 are
    // class 1, mi 1 is class 2; the six areas never chosen have no class.
    ExaminationRecord record;
    record.CurrentItem = 6;
    record.SubjectCode = "AB12";
    record.SubjectName = Cp1250("Kőszegi Ödön");
    record.BirthDate = "1980.05.02";
    record.Examiner = Cp1250("Dr. Űrhegyi Ágnes");
    record.Education = Cp1250("g: gimnázium");
    record.IsMale = true;
    for (const char* line : {"1:te:ke,ga,ad", "2:te:ke,el,mi", "3:kö:te,hu,mi", "4:mi:ve,hu,ad", "5:te:hu,ve,ad"})
        record.Answers.append(Cp1250(line));
    const Path file = paths::ArchiveDir() / "AB12.plr";
    WriteExaminationFile(file, record);
    const Path report = paths::HtmlDir() / "AB12-profil.htm";
    RunTool(QStringLiteral(VORTAKA_ARCHIVE_TOOL),
            {QStringLiteral("report"), QStringLiteral("--profile"), file.shown(), QStringLiteral("-o"),
             report.shown()});
    const QString pdf = PrintToPdf(report);

    EXPECT_EQ(PdfTitle(pdf).toStdString(), "AB12,Kőszegi Ödön, 1980.05.02");
    const QStringList lines = PdfLines(pdf);
    const QStringList rows = {
        QStringLiteral("Terchnikai (te) 3 1 0 2 1 1 0 1 1 2 1"),
        QStringLiteral("Kereskedelmi (ke) 0 0 0 0 0 0 0 0 0 0 0"),
        QStringLiteral("Elméleti (el) 0 0 0 0 0 0 0 0 0 0 0"),
        QStringLiteral("Mezőgazdasági (ga) 0 0 0 0 0 0 0 0 0 0 0"),
        QStringLiteral("Közlekedési (kö) 1 1 1 0 0 0 0 0 1 0 1"),
        QStringLiteral("Vezetői (ve) 0 0 0 0 0 0 0 0 0 0 0"),
        QStringLiteral("Humán (hu) 0 0 0 0 0 0 0 0 0 0 0"),
        QStringLiteral("Adminisztratív (ad) 0 0 0 0 0 0 0 0 0 0 0"),
        QStringLiteral("Minimalista (mi) 1 2 0 0 0 0 0 1 1 1 0"),
    };
    for (const QString& row : rows)
        EXPECT_TRUE(HasLine(lines, row)) << row.toStdString();
    // The chart: its scale, one column per area named in scoring order, and a
    // dash for every area without a class.
    const qsizetype rowsEnd = lines.indexOf(rows.last());
    const qsizetype scale = lines.indexOf(QStringLiteral("oszt."));
    const qsizetype names = lines.indexOf(QStringLiteral(
        "Technikai Kereskedelmi Elméleti Mezőgazdasági Közlekedési Vezetői Humán Adminisztratív Minimalista"));
    // Below the chart the validity figures; these answers have no times.
    const qsizetype validity = lines.indexOf(QStringLiteral("Érvényességi mutatók"));
    const qsizetype opinion = lines.indexOf(QStringLiteral("A vizsgálatvezető véleménye:"));
    EXPECT_TRUE(rowsEnd >= 0 && rowsEnd < scale && scale < names && names < validity && validity < opinion)
        << "rows " << rowsEnd << ", scale " << scale << ", names " << names << ", validity " << validity
        << ", opinion " << opinion;
    EXPECT_EQ(lines.mid(0, validity).join(QLatin1Char('\n')).count(QStringLiteral("\u2013")), 6);
    EXPECT_TRUE(HasLine(lines, QStringLiteral("Válaszidők: – (ehhez a vizsgálathoz nincsenek rögzítve).")));
    EXPECT_EQ(PdfImageSizes(pdf).join(QStringLiteral(", ")).toStdString(), HeaderPictureSize().toStdString())
        << "the header picture; the chart is drawn, not a picture";
    if (HasFailure())
        std::cerr << lines.join('\n').toStdString() << '\n';
}

}
