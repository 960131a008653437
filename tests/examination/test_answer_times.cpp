#include "examination/answer_times.h"

#include "runtime/errors.h"
#include "temp_folder.h"
#include "test_path.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

TEST(AnswerTimes, CompanionFileStandsBesideTheExaminationFile)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/a/archivum/AB12.plr", "/a/archivum/AB12.ido"},
        {"/a/archivum/AB12", "/a/archivum/AB12.ido"},
        {"/a/arch.ivum/AB12", "/a/arch.ivum/AB12.ido"},
        {"/a/archivum/x.y.plr", "/a/archivum/x.y.ido"},
        {"/a/archivum/_automentes.plr", "/a/archivum/_automentes.ido"},
        // An examination file that is itself named .ido never meets its companion.
        {"/a/archivum/x.ido", "/a/archivum/x.ido.ido"},
        {"/a/archivum/x.IDO", "/a/archivum/x.IDO.ido"},
    };
    for (const auto& [examination, times] : cases)
        EXPECT_EQ(AnswerTimesPathFor(P(examination)), times) << examination;
}

TEST(AnswerTimes, OneLinePerAnsweredItemInItemOrder)
{
    EXPECT_EQ(AnswerTimesFileBytes({}), "");
    EXPECT_EQ(AnswerTimesFileBytes({{12, 3456}, {2, 0}, {162, 1234567}}), "2;0\r\n12;3456\r\n162;1234567\r\n");
}

TEST(AnswerTimes, ReadsOnlyWellFormedTimesOfAnsweredItems)
{
    AnswerList answers;
    for (const char* line : {"1:te:ke,ga,ad", "2:ke:te,el,mi", "3:el:te,hu,mi", "162:mi:ve,hu,ad"})
        answers.append(line);
    TextFileReader reader = TextFileReader::FromContent(
        "1;1500\r\n"
        "2;800\n"         // a lone LF ends a line too
        "3; 900\r\n"      // a blank
        "4;1000\r\n"      // no answer for item 4
        "01;5\r\n"        // a leading zero
        "162;x\r\n"
        ";7\r\n"
        "163;100\r\n"
        "162;1234567890123\r\n"  // more digits than any time
        "162;2000\r\n"
        "2;850\r\n");     // of two lines for one item the later counts
    EXPECT_EQ(ReadAnswerTimes(reader, answers), (AnswerTimes{{1, 1500}, {2, 850}, {162, 2000}}));
}

TEST(AnswerTimes, ItemOfAnAnswerLine)
{
    EXPECT_EQ(AnswerLineItem("1:te:ke,ga,ad"), 1);
    EXPECT_EQ(AnswerLineItem("162:mi:ve,hu,ad"), 162);
    for (const char* line : {"0:te:ke,ga,ad", "163:te:ke,ga,ad", "01:te:ke,ga,ad", ":te", "", "x1:te", "1 :te"})
        EXPECT_FALSE(AnswerLineItem(line)) << line;
}

class AnswerTimesFileTest : public TempFolderTest {};

TEST_F(AnswerTimesFileTest, WrittenForTheUserAloneAndReadBack)
{
    ExaminationRecord record;
    record.Answers.append("1:te:ke,ga,ad");
    record.Answers.append("2:ke:te,el,mi");
    record.Times = {{1, 4321}, {2, 987}};
    WriteAnswerTimesBeside(path("AB12.plr"), record);
    EXPECT_EQ(read("AB12.ido"), "1;4321\r\n2;987\r\n");
    EXPECT_EQ(QFileInfo(path("AB12.ido").shown()).permissions() & 0x0777,
              QFileDevice::ReadUser | QFileDevice::WriteUser);

    ExaminationRecord loaded;
    loaded.Answers = record.Answers;
    ReadAnswerTimesBeside(path("AB12.plr"), loaded);
    EXPECT_EQ(loaded.Times, record.Times);
}

TEST_F(AnswerTimesFileTest, NoCompanionFileNoTimesAndOtherFailuresAreReported)
{
    ExaminationRecord record;
    record.Answers.append("1:te:ke,ga,ad");
    record.Times = {{1, 5}};
    ReadAnswerTimesBeside(path("none.plr"), record);
    EXPECT_TRUE(record.Times.empty());
    // A folder in the companion file's place cannot be read.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.ido")));
    EXPECT_NE(failure([&] { ReadAnswerTimesBeside(path("folder.plr"), record); }), "no failure");
    // An examination without times still writes its companion file, empty,
    // so that no older one stays beside it.
    write("old.ido", "1;300\r\n");
    WriteAnswerTimesBeside(path("old.plr"), ExaminationRecord());
    EXPECT_EQ(read("old.ido"), "");
}

}
