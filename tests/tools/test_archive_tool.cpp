/*
 * Runs the archive tool's command line in-process through RunArchiveTool, with string streams
 * standing in for output and error. It checks the report command, which must reproduce the
 * program's own HTML report byte for byte or, with --profile, add a chart and a validity block. It
 * also checks the export command, which writes one CSV header and one row per examination file.
 * Each test gets a temporary home set as XDG_DATA_HOME, so the report folder and side files lie
 * inside it. ProgramReport builds the reference report through the same read and write the program
 * uses, and writeExamination puts examination and time files in place.
 */
#include "tools/archive/archive_tool.h"

#include "examination/answer_times.h"
#include "examination/examination_file.h"
#include "questionnaire/areas.h"
#include "reports/html_report.h"
#include "runtime/cp1250.h"
#include "runtime/paths.h"
#include "simulated_subjects.h"
#include "tools/archive/profile_report.h"
#include "test_path.h"

#include <QDir>
#include <QDomDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <sys/stat.h>
#include <string>
#include <vector>

namespace {

// The examination fixture; its expected export row is kFixtureRow further down.
const QString kFixture = QStringLiteral(ARCHIVE_FIXTURES "/kovacs.plr");

std::string ReadBytes(const QString& path)
{
    QFile file(path);
    // EXPECT rather than ASSERT, which cannot be used in a function returning a value; on failure
    // an empty string comes back and the comparisons that follow fail.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll().toStdString();
}

void WriteBytes(const QString& path, const std::string& bytes)
{
    QFile file(path);
    // A failed open leaves only this helper early; the calling test carries on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line.ends_with('\r') ? line.substr(0, line.size() - 1) : line);
    return lines;
}

class ArchiveToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every path the tests use lies inside this folder, so the test stops if the folder could
        // not be made.
        ASSERT_TRUE(home.isValid());
        // The report folder and the other data paths follow XDG_DATA_HOME, so pointing it here
        // keeps every file the tool writes inside the temporary folder.
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
        // The report folder must exist before a report can be written into it.
        QDir().mkpath(paths::HtmlDir().shown());
    }

    struct Run {
        int status;
        std::string out;
        std::string err;
    };

    // The two flags tell the tool whether its error and output streams count as a terminal, which
    // decides whether it draws the progress line.
    Run run(const std::vector<std::string>& args, bool errorIsTerminal = false, bool outputIsTerminal = false)
    {
        std::ostringstream out, err;
        // ToolConsole takes the output flag before the error flag, the reverse of run's own
        // parameter order.
        ToolConsole console{out, err, outputIsTerminal, errorIsTerminal};
        const int status = RunArchiveTool(args, console);
        return {status, out.str(), err.str()};
    }

    // Encoded in the local file name encoding, as a command line would carry it.
    std::string path(const QString& name) const { return QFile::encodeName(home.filePath(name)).toStdString(); }

    // An examination file, with its answer times beside it when it has any.
    QString writeExamination(const QString& name, const ExaminationRecord& record) const
    {
        const QString file = home.filePath(name);
        WriteBytes(file, ExaminationFileBytes(record));
        // Only a record with times gets a time file, so an untimed record leaves no side file.
        if (!record.Times.empty())
            WriteBytes(AnswerTimesPathFor(Path::FromQString(file)).shown(), AnswerTimesFileBytes(record.Times));
        return file;
    }

    // The report the program's save writes for the examination of a file:
    // read as a load reads it, the code field holding the file's code.
    std::string ProgramReport(const QString& file) const
    {
        const ExaminationRecord record = ReadExaminationFile(Path::FromQString(file));
        // The reference report goes to a separate file so that it cannot collide with the files
        // the tool writes.
        const QString saved = home.filePath(QStringLiteral("saved.htm"));
        WriteHtmlReport(Path::FromQString(saved), record, record.SubjectCode);
        return ReadBytes(saved);
    }

    // Removed with its contents when the test ends, taking every file the test wrote.
    QTemporaryDir home;
};

TEST_F(ArchiveToolTest, ReportIsTheProgramsReportByteForByte)
{
    // -o - sends the report to standard output instead of a file.
    const Run toStdout = run({"report", kFixture.toStdString(), "-o", "-"});
    EXPECT_EQ(toStdout.status, 0) << toStdout.err;
    EXPECT_EQ(toStdout.out, ProgramReport(kFixture));
    // The fixture's code, coded name and numbers are all in it.
    EXPECT_NE(toStdout.out.find("<TITLE>\r\nAB12,Kov&aacute;cs"), std::string::npos);
    // The mi row shows raw points 1 and class 2, the same figures kFixtureRow has for mi.
    EXPECT_NE(toStdout.out.find("<TD>Minimalista (mi)</TD>\r\n<TD>1</TD>\r\n<TD>2</TD>\r\n"), std::string::npos);

    // Into the report folder under a name of its own.
    const QString inReportFolder = paths::HtmlDir().shown() + QStringLiteral("out.htm");
    const Run toFile = run({"report", kFixture.toStdString(), "-o", QFile::encodeName(inReportFolder).toStdString()});
    EXPECT_EQ(toFile.status, 0) << toFile.err;
    // Writing to a file prints nothing, unlike a report without -o, which prints the path it
    // chose.
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(ReadBytes(inReportFolder), ProgramReport(kFixture));
}

// The file that the header picture's link names, resolved against the
// report's own location as a browser resolves it.
QString LinkedFile(const QString& report)
{
    const std::string bytes = ReadBytes(report);
    const std::string lead = "<IMG ALIGN=Center SRC=\"";
    // Expects the report to hold the picture tag; the link runs up to the next quote.
    const std::size_t from = bytes.find(lead) + lead.size();
    const QUrl link = QUrl::fromEncoded(QByteArray::fromStdString(bytes.substr(from, bytes.find('"', from) - from)));
    // Resolving against the report's own file URL reads the link relative to the report's folder.
    return QUrl::fromLocalFile(report).resolved(link).toLocalFile();
}

std::string WithoutPictureLink(std::string report)
{
    // 5 is the length of SRC=" . Only the first link is cut out, leaving an empty SRC so that the
    // rest can be compared.
    const std::size_t from = report.find("SRC=\"") + 5;
    return report.erase(from, report.find('"', from) - from);
}

// Written outside the report folder, the report still shows the header
// picture: its link leads there from where the report is, escaped for a
// link, and nothing else in it changes.
TEST_F(ArchiveToolTest, ReportWrittenElsewhereLinksTheHeaderPictureFromWhereItIs)
{
    // A data folder name with a space, a non-ASCII letter and a # forces the link to be
    // percent-escaped.
    const QString data = home.filePath(QStringLiteral("adat ő#1"));
    // Set again, so for this test the data paths move under the new folder.
    qputenv("XDG_DATA_HOME", QFile::encodeName(data));
    const QString picture = paths::HeaderPicture().shown();
    ASSERT_TRUE(QDir().mkpath(paths::HtmlDir().shown()));
    // Only the file's path is compared, so a bare GIF signature serves as the picture.
    WriteBytes(picture, "GIF89a");
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("jelentések/2024"))));
    const std::string program = ProgramReport(kFixture);

    // The report folder, the install folder, the temporary folder, and a nested folder with a
    // non-ASCII name.
    const QString reports[] = {
        paths::HtmlDir().shown() + QStringLiteral("kovacs.htm"),
        paths::InstallDir().shown() + QStringLiteral("kovacs.htm"),
        home.filePath(QStringLiteral("kovacs.htm")),
        home.filePath(QStringLiteral("jelentések/2024/kovacs.htm")),
    };
    for (const QString& report : reports) {
        const Run result = run({"report", kFixture.toStdString(), "-o", QFile::encodeName(report).toStdString()});
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(LinkedFile(report), picture) << report.toStdString();
        // Apart from the picture link, each report matches the program's report byte for byte.
        EXPECT_EQ(WithoutPictureLink(ReadBytes(report)), WithoutPictureLink(program)) << report.toStdString();
    }
    // From the temporary folder the link descends into the data folder, with the space, ő and #
    // escaped as %20, %C5%91 and %23.
    EXPECT_NE(ReadBytes(reports[2]).find("SRC=\"adat%20%C5%91%231/meridon/fejlec.gif\""), std::string::npos);
}

TEST_F(ArchiveToolTest, ReportWithoutOutputGoesWhereASaveWouldPutItAndWritesNoSideFile)
{
    // Without -o the report goes to the report folder under the examination's base name, and the
    // tool prints that path with native separators.
    const Run result = run({"report", kFixture.toStdString()});
    EXPECT_EQ(result.status, 0) << result.err;
    const QString expected = paths::HtmlDir().shown() + QStringLiteral("kovacs.htm");
    EXPECT_EQ(result.out, QFile::encodeName(QDir::toNativeSeparators(expected)).toStdString() + "\n");
    EXPECT_EQ(ReadBytes(expected), ProgramReport(kFixture));
    // A report must leave no answers side file behind.
    EXPECT_FALSE(QFileInfo::exists(paths::AnswersSideFile().shown()));
}

// A male subject with education "a" whose raw points give every class from
// 1 to 5: te 13 (2), ke 25 (5), el 8 (2), ga 19 (4), kö 14 (3), ve 1 (1),
// hu 11 (2), ad 5 (2), mi 30 (5), by the norm table of that group.
TEST_F(ArchiveToolTest, ProfileReportAddsAChartOfTheClassesAndLeavesTheRestAsIs)
{
    const int counts[kAreaCount] = {13, 25, 8, 19, 14, 1, 11, 5, 30};
    const int classes[kAreaCount] = {2, 5, 2, 4, 3, 1, 2, 2, 5};
    // The examination file is written by hand in its line format, with single bytes for the
    // accented letters, ahead of the answer lines.
    std::string file = "126\r\nPR01\r\nProfil P\xE9ter\r\n1980.01.01\r\n2024.01.01\r\nDr. Kiss\r\na: 8 \xE1ltal\xE1nos\r\n1\r\n";
    int item = 1;
    // Each area gets as many answer lines as its count, each time chosen over the next three areas
    // in order, so its raw points equal the count.
    for (int area = 0; area < kAreaCount; ++area)
        for (int i = 0; i < counts[area]; ++i)
            file += std::to_string(item++) + ":" + Area(area).code + ":" + Area((area + 1) % kAreaCount).code + "," +
                    Area((area + 2) % kAreaCount).code + "," + Area((area + 3) % kAreaCount).code + "\r\n";
    // A tagged text section after the answers completes the file.
    file += "<velemeny>\r\nEgyenletes.\r\n";
    const QString exam = home.filePath(QStringLiteral("profil.plr"));
    WriteBytes(exam, file);

    const Run result = run({"report", "--profile", exam.toStdString(), "-o", "-"});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string plain = ProgramReport(exam);
    const std::size_t start = result.out.find("<svg");
    const std::size_t end = result.out.find("</svg>\r\n");
    ASSERT_NE(start, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    // 8 is the length of </svg>\r\n, so afterChart points just past the chart.
    const std::size_t afterChart = end + 8;
    const std::string validityStart = "<P>\r\n<B>&#201;rv&#233;nyess&#233;gi mutat&#243;k</B><BR>\r\n";
    // The validity block must start immediately after the chart.
    ASSERT_EQ(result.out.substr(afterChart, validityStart.size()), validityStart);
    // The block ends at the next <HR><B>, where the plain report resumes.
    const std::size_t afterBlock = result.out.find("<HR><B>", afterChart);

    // Around the chart and its centred paragraph: the plain report, split
    // after the results table.
    const std::string before = result.out.substr(0, start);
    const std::string chartLead = "<P ALIGN=Center>\r\n";
    // The chart sits in a centred paragraph opened right after the results table.
    ASSERT_TRUE(before.ends_with("</TABLE><P>\r\n" + chartLead));
    // With that paragraph's opening, the chart and the validity block cut out, exactly the
    // program's plain report must remain.
    EXPECT_EQ(before.substr(0, before.size() - chartLead.size()) + result.out.substr(afterBlock), plain);

    // Parsed as XML, which both proves the chart is well formed and reads out its bars.
    QXmlStreamReader svg(QByteArray::fromStdString(result.out.substr(start, afterChart - start)));
    std::vector<double> heights;
    double band = 0;
    while (!svg.atEnd()) {
        if (svg.readNext() != QXmlStreamReader::StartElement || svg.name() != QLatin1String("rect"))
            continue;
        const double height = svg.attributes().value(QLatin1String("height")).toDouble();
        // Rects of class bar are the nine area bars; any other rect is taken as the band, whose
        // height is one class step.
        if (svg.attributes().value(QLatin1String("class")) == QLatin1String("bar"))
            heights.push_back(height);
        else
            band = height;
    }
    ASSERT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    ASSERT_EQ(heights.size(), 9u);
    for (int area = 0; area < kAreaCount; ++area)
        EXPECT_EQ(heights[area], classes[area] * band) << area;

    // Without --profile the report stays the program's.
    EXPECT_EQ(run({"report", exam.toStdString(), "-o", "-"}).out, plain);
}

TEST_F(ArchiveToolTest, ReportOfAnUnreadableFileNamesItAndWritesNothing)
{
    // A first line that is no number makes the file unreadable.
    WriteBytes(home.filePath(QStringLiteral("bad.plr")), "abc\r\nX\r\n");
    const Run bad = run({"report", path(QStringLiteral("bad.plr")), "-o", path(QStringLiteral("bad.htm"))});
    // Status 1 for a file that cannot be processed, against 2 for the usage errors further down.
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, "vortaka-archive: " + path(QStringLiteral("bad.plr")) + ": Invalid numeric input\n");
    // No output file is created when the input fails.
    EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("bad.htm"))));

    const Run missing = run({"report", path(QStringLiteral("none.plr"))});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "vortaka-archive: " + path(QStringLiteral("none.plr")) + ": File not found\n");
}

// The fixture's row: four answers of a male subject with education "g",
// worked out by hand from the norm table and the matrix.
const std::string kFixtureRow =
    "kovacs.plr,AB12,\"Kovács, \"\"Öcsi\"\" Ödön <ifj.> & Tsa\",1990.05.01,2024.03.02,Dr. Szőke Űrsula-,"
    "g: gimnázium,1,5,4,"
    "2,0,0,0,1,0,0,0,1,"
    "1,0,0,0,1,0,0,0,2,"
    "0,2,1,1,0,0,0,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"
    "1,0,0,0,0,0,1,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,1,1,1,0,"
    "1.000,0.1967,te-ko-mi,2,,,1,1.000";

TEST_F(ArchiveToolTest, ExportWritesAHeaderAndOneRowPerFile)
{
    // Without -o the CSV goes to standard output.
    const Run result = run({"export", kFixture.toStdString()});
    EXPECT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].starts_with("file,code,name,birth_date,exam_date,examiner,education,male,current_item,"
                                     "answers,te_nyp,ke_nyp,el_nyp,ga_nyp,ko_nyp,"));
    EXPECT_TRUE(lines[0].ends_with(",m_mi_ad,m_mi_mi,consistency,random_p,top3,differentiation,rt_median_ms,"
                                   "rt_fast,longest_run,position_max_share"));
    EXPECT_EQ(lines[1], kFixtureRow);
    // Every line, the last one included, ends in CRLF.
    EXPECT_TRUE(result.out.ends_with("\r\n"));
}

TEST_F(ArchiveToolTest, FolderExportSkipsTheRecoveryCopyAndReportsAnUnreadableFile)
{
    const QString folder = home.filePath(QStringLiteral("archivum"));
    QDir().mkpath(folder);
    const std::string fixture = ReadBytes(kFixture);
    // Four copies of the fixture are written out of name order, one of them a recovery copy and
    // one with an upper-case extension.
    for (const char* name : {"b.plr", "a.plr", "_automentes.plr", "c.PLR"})
        WriteBytes(folder + "/" + name, fixture);
    WriteBytes(folder + "/bad.plr", "7abc\r\n");
    // A .txt file and a folder named like an examination must both be ignored.
    WriteBytes(folder + "/notes.txt", fixture);
    QDir().mkpath(folder + "/sub.plr");
    // A recovery copy outside the folder, named directly on the command line, is exported.
    WriteBytes(home.filePath(QStringLiteral("_automentes.plr")), fixture);

    const Run result = run({"export", folder.toStdString(), path(QStringLiteral("_automentes.plr")),
                            path(QStringLiteral("missing.plr"))});
    // Status 1 for the unreadable and the missing file, yet the good files still give their rows.
    EXPECT_EQ(result.status, 1);
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 5u);
    std::vector<std::string> files;
    for (std::size_t i = 1; i < lines.size(); ++i)
        files.push_back(lines[i].substr(0, lines[i].find(',')));
    // In name order; the recovery copy only where it was named as a file.
    EXPECT_EQ(files, (std::vector<std::string>{"a.plr", "b.plr", "c.PLR", "_automentes.plr"}));
    // substr skips the file column and its comma, 6 characters for a.plr and 11 for kovacs.plr;
    // everything after them must be the fixture's row.
    EXPECT_EQ(lines[1].substr(6), kFixtureRow.substr(11));
    const std::string shownFolder = QFile::encodeName(folder).toStdString();
    // Messages come in the order the files are met: the folder's skipped copy and bad file, then
    // the missing file.
    EXPECT_EQ(result.err, "vortaka-archive: " + shownFolder +
                              "/_automentes.plr: skipped, a recovery copy and no examination of record\n"
                              "vortaka-archive: " + shownFolder + "/bad.plr: Invalid numeric input\n"
                              "vortaka-archive: " + path(QStringLiteral("missing.plr")) + ": File not found\n");
}

// Names as an archive holds them: letters beyond code page 1250, two names
// one letter apart, and Latin-2 bytes from an old Windows machine.
TEST_F(ArchiveToolTest, FolderExportLabelsEachRowWithItsOwnFileWhateverItsName)
{
    const std::string folder = path(QStringLiteral("archivum"));
    std::filesystem::create_directory(folder);
    const std::string fixture = ReadBytes(kFixture);
    const std::pair<const char*, const char*> files[] = {
        {"Søren Ștefan.plr", "S1"}, {"Såren Ștefan.plr", "S2"}, {"K\xF5szeg.plr", "K3"}};
    for (const auto& [name, code] : files) {
        std::string bytes = fixture;
        // Each copy gets its own subject code, so each label pairs a file name with the code that
        // shows which file the row came from.
        bytes.replace(bytes.find("\r\nAB12\r\n"), 8, std::string("\r\n") + code + "\r\n");
        // Written through std::ofstream with the raw byte names, so the names reach the disk
        // exactly as given.
        std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
    }

    const Run result = run({"export", folder});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 4u);
    std::vector<std::string> labels;
    for (std::size_t i = 1; i < lines.size(); ++i)
        labels.push_back(lines[i].substr(0, lines[i].find(',', lines[i].find(',') + 1)));
    // The invalid byte is shown as U+FFFD, and the rows follow name order.
    EXPECT_EQ(labels, (std::vector<std::string>{"K\uFFFDszeg.plr,K3", "Såren Ștefan.plr,S2", "Søren Ștefan.plr,S1"}));

    // Its report would go to a name Qt cannot write: refused by name, counted.
    const Run report = run({"report", folder + "/K\xF5szeg.plr"});
    EXPECT_EQ(report.status, 1);
    // The error names the report path the tool derived from the file, with the replacement
    // character in place of the byte.
    EXPECT_EQ(report.err, "vortaka-archive: " + Bytes(paths::HtmlDir()) + "K\uFFFDszeg.htm: Invalid filename\n");
    std::filesystem::remove_all(folder);
}

TEST_F(ArchiveToolTest, ProgressLineOnlyForSomeoneWatchingATerminal)
{
    const std::string out = path(QStringLiteral("out.csv"));
    // Both streams are terminals: each file rewrites the count in place with \r, and spaces then
    // clear the line.
    const Run watched = run({"export", "-o", out, kFixture.toStdString(), kFixture.toStdString()}, true, true);
    EXPECT_EQ(watched.err, "\r1 of 2 files\r2 of 2 files\r            \r");
    // A failure takes the line's place and the count carries on below it.
    WriteBytes(home.filePath(QStringLiteral("bad.plr")), "");
    const std::string bad = path(QStringLiteral("bad.plr"));
    // The error stream alone is a terminal, which is enough for the progress line to show.
    EXPECT_EQ(run({"export", "-o", out, kFixture.toStdString(), bad}, true, false).err,
              "\r1 of 2 files\r            \rvortaka-archive: " + bad + ": Invalid numeric input\n"
              "\r2 of 2 files\r            \r");
    // With no terminal for errors there is no progress line.
    EXPECT_EQ(run({"export", "-o", out, kFixture.toStdString()}, false, false).err, "");
    // Without -o the CSV goes to standard output, and then no progress line is drawn even on a
    // terminal.
    EXPECT_EQ(run({"export", kFixture.toStdString()}, true, true).err, "");
}

TEST_F(ArchiveToolTest, UsageErrorsAndHelp)
{
    // No command, a command without a file, an unknown option and an unknown command all give
    // status 2, nothing on standard output and the usage on the error stream.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"report"}, {"export", "--bogus", "x"}, {"list", "x"}}) {
        const Run result = run(args);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("usage: vortaka-archive"), std::string::npos);
    }
    // --help is no error: the usage goes to standard output with status 0.
    const Run help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("usage: vortaka-archive"));
    EXPECT_EQ(help.err, "");
}

TEST_F(ArchiveToolTest, OutputThatCannotBeCreatedFailsWithoutReadingOn)
{
    const std::string target = path(QStringLiteral("missing/out.csv"));
    // The target's folder does not exist.
    const Run result = run({"export", "-o", target, kFixture.toStdString()});
    EXPECT_EQ(result.status, 1);
    // Nothing reaches standard output either, not even the header.
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "vortaka-archive: Cannot create file " + target + "\n");
}


// Fields of a row by column name.
std::map<std::string, std::string> RowByColumn(const std::string& header, const std::string& row)
{
    // Fields are split on every comma with no quote handling, so a row must have no comma inside a
    // field.
    std::map<std::string, std::string> fields;
    std::istringstream names(header), values(row);
    for (std::string name, value; std::getline(names, name, ',');) {
        std::getline(values, value, ',');
        fields[name] = value;
    }
    return fields;
}

TEST_F(ArchiveToolTest, FolderMixingExaminationsWithAndWithoutTimes)
{
    // A fixed seed keeps the simulated files the same on every run.
    std::mt19937 random(11);
    QDir().mkpath(home.filePath(QStringLiteral("archivum")));
    writeExamination(QStringLiteral("archivum/a_fast.plr"), Simulate(TooFastChooser(), random));
    ExaminationRecord untimed = Simulate(FixedOrderChooser(random), random);
    // With its times cleared, the record gets no time file from writeExamination.
    untimed.Times.clear();
    writeExamination(QStringLiteral("archivum/b_untimed.plr"), untimed);
    // A companion file with a line that is no time and one for an item never answered.
    ExaminationRecord partly = Simulate(RandomChooser(), random);
    writeExamination(QStringLiteral("archivum/c_partly.plr"), partly);
    // The median 1500 and the one fast answer checked below come from the times 1500, 2500 and
    // 400; the line x;7 gives no time.
    WriteBytes(home.filePath(QStringLiteral("archivum/c_partly.ido")), "1;1500\r\nx;7\r\n2;2500\r\n3;400\r\n");

    const Run result = run({"export", path(QStringLiteral("archivum"))});
    EXPECT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 4u);
    const auto fast = RowByColumn(lines[0], lines[1]);
    const auto untimedRow = RowByColumn(lines[0], lines[2]);
    const auto partlyRow = RowByColumn(lines[0], lines[3]);
    EXPECT_EQ(fast.at("file"), "a_fast.plr");
    // Every one of the 162 answers is fast.
    EXPECT_EQ(fast.at("rt_fast"), "162");
    EXPECT_LT(std::stoi(fast.at("rt_median_ms")), 1000);
    EXPECT_EQ(untimedRow.at("rt_median_ms"), "");
    EXPECT_EQ(untimedRow.at("rt_fast"), "");
    // Even without times, the answers alone give the fixed-order subject a high consistency.
    EXPECT_GE(std::stod(untimedRow.at("consistency")), 0.99);
    EXPECT_EQ(partlyRow.at("rt_median_ms"), "1500");
    EXPECT_EQ(partlyRow.at("rt_fast"), "1");
    // Every row has its answers' figures, times or not.
    for (const auto* row : {&fast, &untimedRow, &partlyRow}) {
        // Each simulated examination holds 162 answers.
        EXPECT_EQ(row->at("answers"), "162");
        EXPECT_NE(row->at("longest_run"), "");
        EXPECT_NE(row->at("random_p"), "");
    }
}

TEST_F(ArchiveToolTest, ExportFileIsForTheUserAloneUnlessItWasSharedBefore)
{
    // A umask of 022 would leave new files readable by everyone, so the 0600 checked below must
    // come from the tool itself.
    const mode_t previous = umask(022);
    const Run created = run({"export", "--excel", "-o", path(QStringLiteral("new.csv")), kFixture.toStdString()});
    EXPECT_EQ(created.status, 0) << created.err;
    struct stat info {};
    ASSERT_EQ(stat(path(QStringLiteral("new.csv")).c_str(), &info), 0);
    // Only the permission bits are compared.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // A file shared on purpose stays shared.
    WriteBytes(home.filePath(QStringLiteral("shared.csv")), "old");
    // An existing file with wider permissions keeps them when the export overwrites it.
    chmod(path(QStringLiteral("shared.csv")).c_str(), 0644);
    EXPECT_EQ(run({"export", "-o", path(QStringLiteral("shared.csv")), kFixture.toStdString()}).status, 0);
    ASSERT_EQ(stat(path(QStringLiteral("shared.csv")).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
    // Restores the process umask for the tests that follow.
    umask(previous);
}

// The validity block of a profile report, as its lines without markup.
std::string ValidityText(const std::string& report)
{
    // The block runs from just after the chart to the next <HR><B>.
    const std::size_t start = report.find("</svg>\r\n");
    const std::size_t end = report.find("<HR><B>", start);
    QString text = QString::fromStdString(report.substr(start + 8, end - start - 8));
    QDomDocument document;
    // <BR> becomes a newline and <P> is dropped, and the block is wrapped in one element, so it
    // parses as XML and text() gives its words with the entities resolved.
    document.setContent(QStringLiteral("<x>") + text.replace(QStringLiteral("<BR>"), QStringLiteral("\n"))
                                                    .replace(QStringLiteral("<P>"), QString()) +
                        QStringLiteral("</x>"));
    return document.documentElement().text().toStdString();
}

TEST_F(ArchiveToolTest, ProfileReportStatesTheValidityFiguresInWordsAndWarns)
{
    std::mt19937 random(5);
    // Clicks through at one place without reading.
    const SimulatedSubject careless{PositionRunner(Right).choose, TooFastChooser().answerTime};
    const QString carelessFile = writeExamination(QStringLiteral("careless.plr"), Simulate(careless, random));
    const Run result = run({"report", "--profile", carelessFile.toStdString()});
    ASSERT_EQ(result.status, 0) << result.err;
    // Beside the examination's report, which stays as it was.
    const QString target = paths::HtmlDir().shown() + QStringLiteral("careless_profil.htm");
    EXPECT_EQ(result.out, QFile::encodeName(QDir::toNativeSeparators(target)).toStdString() + "\n");
    // The plain report is not written with it.
    EXPECT_FALSE(QFileInfo::exists(paths::HtmlDir().shown() + QStringLiteral("careless.htm")));
    const std::string text = ValidityText(ReadBytes(target));
    // Each figure appears in words: consistency 0,000, p 1,000, 162 fast answers and a run of 162
    // at one position, followed by one warning for each raised flag.
    for (const char* expected : {
             "Érvényességi mutatók\n",
             "Következetesség: 0,000. A választásokat 0%-ban egy állandó érdeklődési sorrend magyarázza",
             "Véletlenszerű válaszadás: p = 1,000.",
             "1 másodpercnél gyorsabb válasz: 162.",
             "Válaszhelyek: legfeljebb 162 egymást követő válasz esett ugyanarra a helyre (jobb); a leggyakoribb "
             "hely (jobb) a válaszok 100%-át kapta.",
             "Figyelem: A válaszok nem különböznek érdemben a véletlenszerű választástól (p = 1,000): az "
             "érdeklődési profil nem értelmezhető.",
             "Figyelem: 162 válasz 1 másodpercnél gyorsabb volt",
             "Figyelem: 162 egymást követő válasz esett ugyanarra a helyre (jobb)",
         })
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\nin:\n" << text;

    // A subject who follows an order and takes time raises no flag.
    const QString steadyFile = writeExamination(QStringLiteral("steady.plr"), Simulate(FixedOrderChooser(random), random));
    const std::string steady = ValidityText(run({"report", "--profile", steadyFile.toStdString(), "-o", "-"}).out);
    EXPECT_NE(steady.find("Következetesség: 1,000. A választásokat 100%-ban"), std::string::npos) << steady;
    // A p under 0.001 is written as a bound, not a number.
    EXPECT_NE(steady.find("Véletlenszerű válaszadás: p < 0,001."), std::string::npos) << steady;
    // This subject gets no warning at all.
    EXPECT_EQ(steady.find("Figyelem"), std::string::npos) << steady;

    // One answer and no times: dashes, never a figure.
    ExaminationRecord one;
    one.CurrentItem = 2;
    one.Answers.append("1:te:ke,ga,ad");
    const QString oneFile = writeExamination(QStringLiteral("one.plr"), one);
    // One answer and no times show dashes instead of figures, and no warning.
    const std::string few = ValidityText(run({"report", "--profile", oneFile.toStdString(), "-o", "-"}).out);
    for (const char* expected : {"Következetesség: – (két válasznál kevesebb).", "Véletlenszerű válaszadás: –.",
                                 "Válaszidők: – (ehhez a vizsgálathoz nincsenek rögzítve)."})
        EXPECT_NE(few.find(expected), std::string::npos) << expected << "\nin:\n" << few;
    EXPECT_EQ(few.find("Figyelem"), std::string::npos) << few;
}

// The Excel-style export opened by a real LibreOffice Calc with a Hungarian
// locale: numbers are numbers, the code "007", a date and a formula-like name
// are text as written, accents intact.
TEST_F(ArchiveToolTest, ExcelExportReadsBackInLibreOfficeCalcAsWritten)
{
    // Runs only where LibreOffice is installed; elsewhere the test is skipped with its reason.
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice Calc is not installed (Debian: libreoffice-calc-nogui): the spreadsheet check "
                        "of the --excel export did not run";
    const std::string name = "=HYPERLINK(\"http://example.invalid/\";\"Kattints\")";
    std::string file = ReadBytes(kFixture);
    // A code with leading zeros, which a spreadsheet would otherwise read as a number.
    file.replace(file.find("AB12"), 4, "007");
    // The line after the code is the name, and it is replaced by the formula.
    const std::size_t nameLine = file.find("\r\n", file.find("007")) + 2;
    file.replace(nameLine, file.find("\r\n", nameLine) - nameLine, name);
    WriteBytes(home.filePath(QStringLiteral("formula.plr")), file);
    const Run result = run({"export", "--excel", "-o", path(QStringLiteral("out.csv")), path(QStringLiteral("formula.plr"))});
    ASSERT_EQ(result.status, 0) << result.err;

    QProcess calc;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A home of its own keeps the office profile inside the temporary folder.
    environment.insert(QStringLiteral("HOME"), home.filePath(QStringLiteral("office")));
    // A Hungarian locale, where the comma is the decimal mark, as in the export's numbers.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("hu_HU.UTF-8"));
    calc.setProcessEnvironment(environment);
    // ";" between fields, '"' around them, UTF-8, from line 1, the Hungarian locale (1038).
    calc.start(soffice, {QStringLiteral("--headless"), QStringLiteral("--infilter=CSV:59,34,76,1,,1038"),
                         QStringLiteral("--convert-to"), QStringLiteral("fods"), QStringLiteral("--outdir"),
                         home.path(), home.filePath(QStringLiteral("out.csv"))});
    // Within the test's own time limit, so that a stuck office fails with its reason.
    ASSERT_TRUE(calc.waitForFinished(45000)) << "LibreOffice did not finish within 45 s";
    ASSERT_EQ(calc.exitCode(), 0) << calc.readAllStandardError().toStdString();

    QFile converted(home.filePath(QStringLiteral("out.fods")));
    ASSERT_TRUE(converted.open(QIODevice::ReadOnly));
    QDomDocument sheet;
    // Parsed with namespaces, so elements and attributes are looked up by namespace below.
    ASSERT_TRUE(sheet.setContent(&converted, true));
    const QString table = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
    const QString office = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
    // The first row is the header and the second the exported row.
    const QDomNodeList rows = sheet.elementsByTagNameNS(table, QStringLiteral("table-row"));
    ASSERT_GE(rows.size(), 2);
    // Cells by column name: their type and their text (a tab as "\t").
    std::map<std::string, std::pair<QString, QString>> cells;
    const auto cellsOf = [&](const QDomElement& row) {
        std::vector<std::pair<QString, QString>> result;
        for (QDomElement cell = row.firstChildElement(); !cell.isNull(); cell = cell.nextSiblingElement()) {
            QString text;
            // The text of the cell's first paragraph, with tab elements turned back into \t.
            for (QDomNode node = cell.firstChildElement().firstChild(); !node.isNull(); node = node.nextSibling())
                text += node.isText() ? node.toText().data() : node.localName() == QLatin1String("tab") ? "\t" : "";
            // A run of equal cells is stored once with a repeat count. It is expanded here, but
            // capped at 200 entries, which is enough for the 117 columns.
            const int repeated = std::max(1, cell.attributeNS(table, QStringLiteral("number-columns-repeated")).toInt());
            for (int i = 0; i < repeated && result.size() < 200; ++i)
                result.emplace_back(cell.attributeNS(office, QStringLiteral("value-type")), text);
        }
        return result;
    };
    const auto header = cellsOf(rows.at(0).toElement());
    const auto values = cellsOf(rows.at(1).toElement());
    // Header names are paired with the data row's cells by index.
    for (std::size_t i = 0; i < header.size() && i < values.size(); ++i)
        cells[header[i].second.toStdString()] = values[i];

    const auto text = [](const char* s) { return std::pair(QStringLiteral("string"), QString::fromUtf8(s)); };
    // The tab the export put in front keeps the code as text in the cell.
    EXPECT_EQ(cells["code"], text("\t007"));
    EXPECT_EQ(cells["name"], std::pair(QStringLiteral("string"), QStringLiteral("\t") + QString::fromStdString(name)));
    EXPECT_EQ(cells["birth_date"], text("\t1990.05.01"));
    EXPECT_EQ(cells["examiner"], text("Dr. Szőke Űrsula-"));
    EXPECT_EQ(cells["education"], text("g: gimnázium"));
    EXPECT_EQ(cells["top3"], text("te-ko-mi"));
    // The number columns must arrive as floats, the ones with decimal commas included.
    for (const char* number : {"male", "answers", "te_nyp", "mi_oszt", "m_te_ke", "consistency", "random_p",
                               "differentiation", "longest_run", "position_max_share"})
        EXPECT_EQ(cells[number].first, QStringLiteral("float")) << number;
    // No formula anywhere in the sheet.
    converted.seek(0);
    // The raw file is read again to make sure no cell holds a formula attribute.
    EXPECT_FALSE(converted.readAll().contains("table:formula"));
}

}
