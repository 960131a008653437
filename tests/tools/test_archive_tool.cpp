#include "tools/archive/archive_tool.h"

#include "examination/examination_file.h"
#include "questionnaire/areas.h"
#include "reports/html_report.h"
#include "runtime/cp1250.h"
#include "runtime/paths.h"
#include "test_path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

const QString kFixture = QStringLiteral(ARCHIVE_FIXTURES "/kovacs.plr");

std::string ReadBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll().toStdString();
}

void WriteBytes(const QString& path, const std::string& bytes)
{
    QFile file(path);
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
        ASSERT_TRUE(home.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
        QDir().mkpath(paths::HtmlDir().shown());
    }

    struct Run {
        int status;
        std::string out;
        std::string err;
    };

    Run run(const std::vector<std::string>& args, bool errorIsTerminal = false, bool outputIsTerminal = false)
    {
        std::ostringstream out, err;
        ToolConsole console{out, err, outputIsTerminal, errorIsTerminal};
        const int status = RunArchiveTool(args, console);
        return {status, out.str(), err.str()};
    }

    std::string path(const QString& name) const { return QFile::encodeName(home.filePath(name)).toStdString(); }

    // The report the program's save writes for the examination of a file:
    // read as a load reads it, the code field holding the file's code.
    std::string ProgramReport(const QString& file) const
    {
        const ExaminationRecord record = ReadExaminationFile(Path::FromQString(file));
        const QString saved = home.filePath(QStringLiteral("saved.htm"));
        WriteHtmlReport(Path::FromQString(saved), record, record.SubjectCode);
        return ReadBytes(saved);
    }

    QTemporaryDir home;
};

TEST_F(ArchiveToolTest, ReportIsTheProgramsReportByteForByte)
{
    const Run toStdout = run({"report", kFixture.toStdString(), "-o", "-"});
    EXPECT_EQ(toStdout.status, 0) << toStdout.err;
    EXPECT_EQ(toStdout.out, ProgramReport(kFixture));
    // The fixture's code, coded name and numbers are all in it.
    EXPECT_NE(toStdout.out.find("<TITLE>\r\nAB12,Kov&aacute;cs"), std::string::npos);
    EXPECT_NE(toStdout.out.find("<TD>Minimalista (mi)</TD>\r\n<TD>1</TD>\r\n<TD>2</TD>\r\n"), std::string::npos);

    const Run toFile = run({"report", kFixture.toStdString(), "-o", path("out.htm")});
    EXPECT_EQ(toFile.status, 0) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(ReadBytes(home.filePath("out.htm")), ProgramReport(kFixture));
}

TEST_F(ArchiveToolTest, ReportWithoutOutputGoesWhereASaveWouldPutItAndWritesNoSideFile)
{
    const Run result = run({"report", kFixture.toStdString()});
    EXPECT_EQ(result.status, 0) << result.err;
    const QString expected = paths::HtmlDir().shown() + QStringLiteral("kovacs.htm");
    EXPECT_EQ(result.out, QFile::encodeName(QDir::toNativeSeparators(expected)).toStdString() + "\n");
    EXPECT_EQ(ReadBytes(expected), ProgramReport(kFixture));
    EXPECT_FALSE(QFileInfo::exists(paths::AnswersSideFile().shown()));
}

// A male subject with education "a" whose raw points give every class from
// 1 to 5: te 13 (2), ke 25 (5), el 8 (2), ga 19 (4), kö 14 (3), ve 1 (1),
// hu 11 (2), ad 5 (2), mi 30 (5), by the norm table of that group.
TEST_F(ArchiveToolTest, ProfileReportAddsAChartOfTheClassesAndLeavesTheRestAsIs)
{
    const int counts[kAreaCount] = {13, 25, 8, 19, 14, 1, 11, 5, 30};
    const int classes[kAreaCount] = {2, 5, 2, 4, 3, 1, 2, 2, 5};
    std::string file = "126\r\nPR01\r\nProfil P\xE9ter\r\n1980.01.01\r\n2024.01.01\r\nDr. Kiss\r\na: 8 \xE1ltal\xE1nos\r\n1\r\n";
    int item = 1;
    for (int area = 0; area < kAreaCount; ++area)
        for (int i = 0; i < counts[area]; ++i)
            file += std::to_string(item++) + ":" + Area(area).code + ":" + Area((area + 1) % kAreaCount).code + "," +
                    Area((area + 2) % kAreaCount).code + "," + Area((area + 3) % kAreaCount).code + "\r\n";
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
    const std::size_t afterChart = end + 8;

    // Around the chart and its centred paragraph: the plain report, split
    // after the results table.
    const std::string before = result.out.substr(0, start);
    const std::string chartLead = "<P ALIGN=Center>\r\n";
    ASSERT_TRUE(before.ends_with("</TABLE><P>\r\n" + chartLead));
    EXPECT_EQ(before.substr(0, before.size() - chartLead.size()) + result.out.substr(afterChart), plain);

    QXmlStreamReader svg(QByteArray::fromStdString(result.out.substr(start, afterChart - start)));
    std::vector<double> heights;
    double band = 0;
    while (!svg.atEnd()) {
        if (svg.readNext() != QXmlStreamReader::StartElement || svg.name() != QLatin1String("rect"))
            continue;
        const double height = svg.attributes().value(QLatin1String("height")).toDouble();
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
    WriteBytes(home.filePath(QStringLiteral("bad.plr")), "abc\r\nX\r\n");
    const Run bad = run({"report", path(QStringLiteral("bad.plr")), "-o", path(QStringLiteral("bad.htm"))});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, "vortaka-archive: " + path(QStringLiteral("bad.plr")) + ": Invalid numeric input\n");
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
    "25.25,0.158,te-ko-mi,2";

TEST_F(ArchiveToolTest, ExportWritesAHeaderAndOneRowPerFile)
{
    const Run result = run({"export", kFixture.toStdString()});
    EXPECT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].starts_with("file,code,name,birth_date,exam_date,examiner,education,male,current_item,"
                                     "answers,te_nyp,ke_nyp,el_nyp,ga_nyp,ko_nyp,"));
    EXPECT_TRUE(lines[0].ends_with(",m_mi_ad,m_mi_mi,circular_triads,consistency,top3,differentiation"));
    EXPECT_EQ(lines[1], kFixtureRow);
    EXPECT_TRUE(result.out.ends_with("\r\n"));
}

TEST_F(ArchiveToolTest, ExcelExportOpensInAHungarianSpreadsheet)
{
    const Run result = run({"export", "--excel", "-o", path(QStringLiteral("out.csv")), kFixture.toStdString()});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
    const std::string csv = ReadBytes(home.filePath(QStringLiteral("out.csv")));
    ASSERT_TRUE(csv.starts_with("\xEF\xBB\xBF" "file;code;name;"));
    std::string row = kFixtureRow;
    std::replace(row.begin(), row.end(), ',', ';');
    // Back to commas inside the quoted name; decimal commas in the two figures.
    const auto swap = [&row](const std::string& from, const std::string& to) { row.replace(row.find(from), from.size(), to); };
    swap("Kovács;", "Kovács,");
    swap("25.25;0.158", "25,25;0,158");
    EXPECT_EQ(Lines(csv).at(1), row);
}

TEST_F(ArchiveToolTest, FolderExportSkipsTheRecoveryCopyAndReportsAnUnreadableFile)
{
    const QString folder = home.filePath(QStringLiteral("archivum"));
    QDir().mkpath(folder);
    const std::string fixture = ReadBytes(kFixture);
    for (const char* name : {"b.plr", "a.plr", "_automentes.plr", "c.PLR"})
        WriteBytes(folder + "/" + name, fixture);
    WriteBytes(folder + "/bad.plr", "7abc\r\n");
    WriteBytes(folder + "/notes.txt", fixture);
    QDir().mkpath(folder + "/sub.plr");
    WriteBytes(home.filePath(QStringLiteral("_automentes.plr")), fixture);

    const Run result = run({"export", folder.toStdString(), path(QStringLiteral("_automentes.plr")),
                            path(QStringLiteral("missing.plr"))});
    EXPECT_EQ(result.status, 1);
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 5u);
    std::vector<std::string> files;
    for (std::size_t i = 1; i < lines.size(); ++i)
        files.push_back(lines[i].substr(0, lines[i].find(',')));
    // In name order; the recovery copy only where it was named as a file.
    EXPECT_EQ(files, (std::vector<std::string>{"a.plr", "b.plr", "c.PLR", "_automentes.plr"}));
    EXPECT_EQ(lines[1].substr(6), kFixtureRow.substr(11));
    const std::string shownFolder = QFile::encodeName(folder).toStdString();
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
        bytes.replace(bytes.find("\r\nAB12\r\n"), 8, std::string("\r\n") + code + "\r\n");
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
    EXPECT_EQ(labels, (std::vector<std::string>{"K\uFFFDszeg.plr,K3", "Såren Ștefan.plr,S2", "Søren Ștefan.plr,S1"}));

    // Its report would go to a name Qt cannot write: refused by name, counted.
    const Run report = run({"report", folder + "/K\xF5szeg.plr"});
    EXPECT_EQ(report.status, 1);
    EXPECT_EQ(report.err, "vortaka-archive: " + Bytes(paths::HtmlDir()) + "K\uFFFDszeg.htm: Invalid filename\n");
    std::filesystem::remove_all(folder);
}

TEST_F(ArchiveToolTest, ProgressLineOnlyForSomeoneWatchingATerminal)
{
    const std::string out = path(QStringLiteral("out.csv"));
    const Run watched = run({"export", "-o", out, kFixture.toStdString(), kFixture.toStdString()}, true, true);
    EXPECT_EQ(watched.err, "\r1 of 2 files\r2 of 2 files\r            \r");
    // A failure takes the line's place and the count carries on below it.
    WriteBytes(home.filePath(QStringLiteral("bad.plr")), "");
    const std::string bad = path(QStringLiteral("bad.plr"));
    EXPECT_EQ(run({"export", "-o", out, kFixture.toStdString(), bad}, true, false).err,
              "\r1 of 2 files\r            \rvortaka-archive: " + bad + ": Invalid numeric input\n"
              "\r2 of 2 files\r            \r");
    EXPECT_EQ(run({"export", "-o", out, kFixture.toStdString()}, false, false).err, "");
    EXPECT_EQ(run({"export", kFixture.toStdString()}, true, true).err, "");
}

TEST_F(ArchiveToolTest, UsageErrorsAndHelp)
{
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"report"}, {"export", "--bogus", "x"}, {"list", "x"}}) {
        const Run result = run(args);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("usage: vortaka-archive"), std::string::npos);
    }
    const Run help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("usage: vortaka-archive"));
    EXPECT_EQ(help.err, "");
}

TEST_F(ArchiveToolTest, OutputThatCannotBeCreatedFailsWithoutReadingOn)
{
    const std::string target = path(QStringLiteral("missing/out.csv"));
    const Run result = run({"export", "-o", target, kFixture.toStdString()});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "vortaka-archive: Cannot create file " + target + "\n");
}

}
