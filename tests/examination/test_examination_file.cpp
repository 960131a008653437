/*
 * Tests the examination file format: ExaminationFileBytes turns a record into CRLF lines, and
 * ReadExaminationFile parses such bytes back and scores the answers again. The lines are the item
 * counter, the seven subject lines, the sex flag, the answer lines, a marker line and the opinion
 * paragraphs. The fixture points XDG_DATA_HOME at a temporary folder, so data-relative paths such
 * as the report folder and the answers side file fall inside it, and it writes and reads raw bytes
 * through QFile. Other cases cover the lenient counter on line one, other line endings, Ctrl-Z,
 * cut and random files, and the answer-line stripping helpers. The report path, the proposed file
 * name and the side file are tested too.
 */
#include "examination/examination_file.h"
#include "examination/examination_record.h"
#include "questionnaire/areas.h"
#include "questionnaire/item_rule.h"
#include "questionnaire/statement_bank.h"
#include "runtime/cp1250.h"
#include "runtime/errors.h"
#include "runtime/whole_file.h"
#include "sample_subject.h"
#include "test_path.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

const std::string kKo = "k\xF6";  // "kö"

// Maps an area code to its index; value() throws if the code names no area, so a mistyped code in
// a test fails at once instead of indexing a table with an unknown number.
int Index(const char* code)
{
    return AreaIndex(Cp1250(code)).value();
}

// Lines 1 to 8 of a female subject with education "g", as a file holds them.
const std::string kHeadLines =
    "163\r\nAB12\r\nKov\xE1" "cs \xC9va\r\n1990.01.02\r\n2024.05.06\r\nDr. Sz\xF5ke\r\ng: gimn\xE1zium\r\n0\r\n";

class ExaminationFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Every data-relative path the code derives, such as the report path expected as
        // path("meridon/pulmar/html/...") below, resolves under this temporary folder.
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path()));
    }

    std::string path(const std::string& name) const { return dir.path().toStdString() + "/" + name; }

    std::string write(const std::string& name, const std::string& bytes) const
    {
        // section('/', 0, -2) drops the last path component, so "archivum/AB12.plr" first makes
        // the "archivum" folder.
        QDir().mkpath(QString::fromStdString(path(name)).section('/', 0, -2));
        QFile file(QString::fromStdString(path(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The explicit size keeps embedded NUL bytes, which the random-bytes test produces.
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path(name);
    }

    std::string read(const std::string& name) const
    {
        QFile file(QString::fromStdString(path(name)));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        return file.readAll().toStdString();
    }

    ExaminationRecord load(const std::string& bytes) const
    {
        // Every call overwrites the same exam.plr, so each case reads only its own bytes.
        return ReadExaminationFile(P(write("exam.plr", bytes)));
    }

    // The message of a load that fails, or "loads".
    std::string loadFailure(const std::string& bytes) const
    {
        // Only InOutError is caught here; any other exception escapes and fails the test, so a
        // parse failure must arrive as that type.
        try {
            load(bytes);
        } catch (const InOutError& error) {
            return error.message();
        }
        return "loads";
    }

    static std::string failure(const std::string& filePath)
    {
        // Catches the wider RuntimeError, since a missing file, missing folder or directory need
        // not be reported as InOutError.
        try {
            ReadExaminationFile(P(filePath));
        } catch (const RuntimeError& error) {
            return error.message();
        }
        return "loads";
    }

    QTemporaryDir dir;
};

// A finished examination of a female subject with education "g".
ExaminationRecord FinishedExamination()
{
    ExaminationRecord record;
    // 163 is the value the round-trip in test_nyit expects after the last item is answered.
    record.CurrentItem = 163;
    SetSampleSubject(record);
    record.Answers.append("1:te:ke,ga,ad");
    record.Answers.append(Cp1250("2:el:te,kö,hu"));
    // The empty middle paragraph and a paragraph equal to the marker text check that neither ends
    // or shifts the opinion when read back.
    record.Opinion = {Cp1250("Műszaki érdeklődés."), "", "<velemeny>"};
    return record;
}

TEST_F(ExaminationFileTest, WriterPutsTheFieldsTheAnswersTheMarkerAndTheOpinionOnCrLfLines)
{
    const std::string expected = kHeadLines +
                                 "1:te:ke,ga,ad\r\n2:el:te,k\xF6,hu\r\n"
                                 "<velemeny>\r\n"
                                 "M\xFBszaki \xE9rdekl\xF5" "d\xE9s.\r\n\r\n<velemeny>\r\n";
    EXPECT_EQ(ExaminationFileBytes(FinishedExamination()), expected);

    ExaminationRecord male;
    male.IsMale = true;
    // A default record writes counter 0, seven empty lines, "1" for the male flag and the marker,
    // and no opinion lines at all.
    EXPECT_EQ(ExaminationFileBytes(male), "0\r\n\r\n\r\n\r\n\r\n\r\n\r\n1\r\n<velemeny>\r\n");
}

TEST_F(ExaminationFileTest, SavedLoadedAndSavedAgainGivesTheSameBytes)
{
    WriteExaminationFile(P(path("AB12.plr")), FinishedExamination());
    const std::string saved = read("AB12.plr");

    const ExaminationRecord loaded = ReadExaminationFile(P(path("AB12.plr")));
    // Writing the loaded record again must give identical bytes, so nothing is lost or normalised
    // between reader and writer.
    WriteExaminationFile(P(path("AB12.plr")), loaded);

    EXPECT_EQ(read("AB12.plr"), saved);
    EXPECT_EQ(loaded.Opinion, FinishedExamination().Opinion);
    EXPECT_EQ(loaded.Answers.lines(), FinishedExamination().Answers.lines());
}

// A pasted line break or Ctrl-Z in a single-line field would shift every
// later line of the file, or end it: such a record is not written at all, and
// the file it would replace stays as it was.
TEST_F(ExaminationFileTest, ARecordWithAControlCharacterInASingleLineFieldIsNotWritten)
{
    // Each case breaks one field, and said names that field as it appears inside the expected
    // error message.
    struct Case {
        std::function<void(ExaminationRecord&)> change;
        const char* said;
    };
    const Case cases[] = {
        {[](ExaminationRecord& r) { r.SubjectCode += "\r\n"; }, "a kód"},
        {[](ExaminationRecord& r) { r.SubjectName = Cp1250("Kovács Béla\n"); }, "a név"},
        {[](ExaminationRecord& r) { r.SubjectName = Cp1250("Kovács\x1a" "Béla"); }, "a név"},
        {[](ExaminationRecord& r) { r.BirthDate += "\x01"; }, "a születési dátum"},
        {[](ExaminationRecord& r) { r.ExamDate += "\t"; }, "a vizsgálat dátuma"},
        {[](ExaminationRecord& r) { r.Examiner += "\x1f"; }, "a vizsgálatvezető"},
        {[](ExaminationRecord& r) { r.Education = "\rg"; }, "az iskolázottság"},
        {[](ExaminationRecord& r) { r.Answers.append("3:te:ke,ga,ad\r"); }, "egy válaszsor"},
        {[](ExaminationRecord& r) { r.Opinion.push_back("vége\x1a"); }, "a vélemény"},
        {[](ExaminationRecord& r) { r.Opinion.push_back("egy\rkét"); }, "a vélemény"},
        {[](ExaminationRecord& r) { r.Opinion.push_back("egy\nkét"); }, "a vélemény"},
    };
    // Returns the writer's message, or "written" when no error came, so a missing refusal shows up
    // as a plain mismatch.
    const auto refused = [](const std::string& to, const ExaminationRecord& record) {
        try {
            WriteExaminationFile(P(to), record);
        } catch (const RuntimeError& error) {
            return error.message();
        }
        return std::string("written");
    };
    // A valid file is saved first so each refused write can be checked to leave it byte for byte
    // intact.
    WriteExaminationFile(P(path("AB12.plr")), FinishedExamination());
    const std::string saved = read("AB12.plr");
    for (const Case& c : cases) {
        ExaminationRecord record = FinishedExamination();
        c.change(record);
        // The message is built from CP1250 pieces, the same encoding the writer uses for its
        // texts, with the field name between the fixed parts.
        const std::string message = Cp1250("A vizsgálat nem menthető: ") + Cp1250(c.said) +
                                    Cp1250(" sortörést vagy más vezérlőkaraktert tartalmaz.");
        EXPECT_EQ(refused(path("AB12.plr"), record), message) << c.said;
        // A refused write to a name that does not exist yet must fail the same way.
        EXPECT_EQ(refused(path("new.plr"), record), message) << c.said;
        EXPECT_EQ(read("AB12.plr"), saved);
    }
    // The refused writes to new.plr left no file behind, and no other leftover file is present in
    // the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"AB12.plr"});

    // A tab inside an opinion paragraph is text like any other.
    ExaminationRecord tabbed = FinishedExamination();
    // The same tab that is refused in the exam date is stored and read back here unchanged.
    tabbed.Opinion = {"a\tb"};
    WriteExaminationFile(P(path("AB12.plr")), tabbed);
    EXPECT_EQ(ReadExaminationFile(P(path("AB12.plr"))).Opinion, tabbed.Opinion);
}

TEST_F(ExaminationFileTest, ReaderFillsEveryFieldAndTheReportPathOfTheFile)
{
    const std::string file = write("archivum/AB12.plr", ExaminationFileBytes(FinishedExamination()));
    const ExaminationRecord record = ReadExaminationFile(P(file));
    const ExaminationRecord expected = FinishedExamination();
    EXPECT_EQ(record.CurrentItem, 163);
    EXPECT_EQ(record.SubjectCode, expected.SubjectCode);
    EXPECT_EQ(record.SubjectName, expected.SubjectName);
    EXPECT_EQ(record.BirthDate, expected.BirthDate);
    EXPECT_EQ(record.ExamDate, expected.ExamDate);
    EXPECT_EQ(record.Examiner, expected.Examiner);
    EXPECT_EQ(record.Education, expected.Education);
    EXPECT_FALSE(record.IsMale);
    EXPECT_FALSE(record.QuestionnaireDone);
    EXPECT_EQ(record.ReportPath, path("meridon/pulmar/html/AB12.htm"));
}

TEST_F(ExaminationFileTest, EveryAnswerIsScoredAgainWithTheFilesOwnSexAndEducation)
{
    // The current examination is a male "a" subject: the file's female "g"
    // norms must count, and the current examination must stay untouched.
    ExaminationRecord& current = Examination();
    // The global record is set up as a male "a" subject so that using its norms instead of the
    // file's would change the expected classes.
    current = ExaminationRecord();
    current.SubjectName = Cp1250("Név Nélkül");
    current.Education = Cp1250("a: 8 általános");
    current.IsMale = true;
    const ExaminationRecord record =
        load(kHeadLines + "1:mi:te,ke,el\r\n2:mi:ve,hu,ad\r\n3:te:mi,ke,ga\r\n<velemeny>\r\n");

    ScoreTables expected;
    // Items 1 and 2 both chose "mi", item 3 chose "te", giving counts 2 and 1.
    expected.ChosenCount[Index("mi")] = 2;
    expected.AreaClass[Index("mi")] = 3;  // female "g": bounds 1 and 2 reached
    expected.ChosenCount[Index("te")] = 1;
    expected.AreaClass[Index("te")] = 1;
    // Each answer line adds 1 to ChoiceMatrix[chosen][other] for its three other codes; the two
    // "mi" lines together name six different areas.
    for (const char* other : {"te", "ke", "el", "ve", "hu", "ad"})
        expected.ChoiceMatrix[Index("mi")][Index(other)] = 1;
    for (const char* other : {"mi", "ke", "ga"})
        expected.ChoiceMatrix[Index("te")][Index(other)] = 1;
    EXPECT_EQ(record.Scores, expected);
    // Loading scores only the returned record; the global examination keeps zero scores and its
    // own name.
    EXPECT_EQ(Examination().Scores, ScoreTables{});
    EXPECT_EQ(Examination().SubjectName, Cp1250("Név Nélkül"));
}

TEST_F(ExaminationFileTest, AWholeExaminationLoadsWithTheScoresItWasAnsweredWith)
{
    // Every item answered, scored as the answer window scores it,
    // in each norm group and in none: loading must give the same tables,
    // the classes up to the top one included.
    LoadStatementBank();
    // "a: 8" and "g: gimn" begin with a normed letter, while "x" and "" fall in no norm group.
    for (const char* education : {"a: 8", "g: gimn", "x", ""})
        for (const bool isMale : {true, false}) {
            ExaminationRecord answered;
            answered.Education = education;
            answered.IsMale = isMale;
            for (int item = 1; item <= kItemCount; ++item) {
                // For each item, the four area codes shown in Left to Right order are read from
                // the statement bank.
                const auto entries = ItemEntries(*ItemBase(static_cast<std::uint8_t>(item)));
                std::array<std::string, 4> shown;
                for (int p = Left; p <= Right; ++p)
                    shown[p] = BankEntry(entries[p]).areaCode;
                // The area first in scoring order wins, so counts spread from
                // the top class down.
                const auto chosen = std::min_element(shown.begin(), shown.end(), [](const auto& a, const auto& b) {
                    return AreaIndex(a) < AreaIndex(b);
                });
                // The chosen position is the offset of the code with the lowest AreaIndex, turned
                // into answer codes as the answer window does.
                const AnswerCodes codes = ChoiceCodes(shown, static_cast<int>(chosen - shown.begin()));
                answered.Answers.append(BuildAnswerLine(item, codes));
                // Scores build up one answer at a time, which is the reference the loader's
                // rescoring must match.
                ScoreAnswer(answered, codes);
            }
            // For the empty education, education[0] is the terminating '\0', so it counts as not
            // normed.
            const bool normed = education[0] == 'a' || education[0] == 'g';
            const auto& classes = answered.Scores.AreaClass;
            // Class 5, the top class, must be reached exactly when a norm group applies; ASSERT
            // stops the run before the load check if the setup itself is wrong.
            ASSERT_EQ(std::count(classes.begin(), classes.end(), 5) > 0, normed);
            EXPECT_EQ(load(ExaminationFileBytes(answered)).Scores, answered.Scores) << education << isMale;
        }
}

struct CounterCase {
    const char* line1;
    // An empty optional marks a line one that must make the load fail with that message.
    std::optional<int> item;  // none: "Invalid numeric input"
};

TEST_F(ExaminationFileTest, LineOneIsDigitsAfterOptionalBlanksKeptModulo256)
{
    // "300" gives 300 mod 256 = 44 and "256" gives 0. Blanks before the digits are skipped and
    // anything after a blank is ignored, while text directly after the digits, a sign or a decimal
    // point fails. The expected 255 for twenty nines equals (10^20 − 1) mod 256, because 10^20 is
    // a multiple of 256.
    const CounterCase cases[] = {
        {"163", 163},  {"0", 0},   {"255", 255}, {"256", 0},   {"300", 44},
        {" 7", 7},     {"\t7", 7}, {"7 x", 7},   {"7 ", 7},    {"007", 7},
        {"99999999999999999999", 255},
        {"abc", {}},   {"", {}},   {"7abc", {}}, {"-7", {}},   {"+7", {}},
        {" ", {}},     {"x 7", {}}, {"7.5", {}},
    };
    for (const auto& c : cases) {
        const std::string lines2To8 = kHeadLines.substr(kHeadLines.find('\n') + 1);
        const std::string bytes = std::string(c.line1) + "\r\n" + lines2To8 + "<velemeny>\r\n";
        if (c.item)
            EXPECT_EQ(load(bytes).CurrentItem, *c.item) << '"' << c.line1 << '"';
        else
            EXPECT_EQ(loadFailure(bytes), "Invalid numeric input") << '"' << c.line1 << '"';
    }
}

struct SexCase {
    const char* line8;
    bool isMale;
};

TEST_F(ExaminationFileTest, LineEightBeginningWithOneIsAMaleSubject)
{
    // Only a first byte of '1' makes a male subject: "10" and "1x" count, while " 1" and "x1" do
    // not.
    const SexCase cases[] = {{"1", true}, {"1x", true}, {"10", true}, {"0", false},
                             {"", false}, {"2", false}, {" 1", false}, {"x1", false}};
    for (const auto& c : cases) {
        const std::string bytes = "1\r\n\r\n\r\n\r\n\r\n\r\n\r\n" + std::string(c.line8) + "\r\n<velemeny>\r\n";
        EXPECT_EQ(load(bytes).IsMale, c.isMale) << '"' << c.line8 << '"';
    }
}

struct LayoutCase {
    const char* what;
    std::string bytes;
    std::string education;  // line 7
    std::vector<std::string> answers;
    std::vector<std::string> opinion;
};

TEST_F(ExaminationFileTest, AnswersRunToTheMarkerAndTheOpinionToTheEndWhateverTheLineEnds)
{
    const std::string head = "5\r\nc\r\nn\r\nb\r\nd\r\nv\r\ng: x\r\n1\r\n";
    // Only the first exact "<velemeny>" line ends the answers, and lines differing in case or
    // spaces stay answers. Later marker lines are opinion text, and a final line end adds no empty
    // paragraph. LF, CR and CRLF all end lines, and Ctrl-Z ends the data wherever it stands, even
    // inside a line.
    const LayoutCase cases[] = {
        {"no answers", head + "<velemeny>\r\nfine\r\n", "g: x", {}, {"fine"}},
        {"no answers, no opinion", head + "<velemeny>\r\n", "g: x", {}, {}},
        {"no marker", head + "1:te:ke,ga,ad\r\n2:el:te,ke,hu", "g: x", {"1:te:ke,ga,ad", "2:el:te,ke,hu"}, {}},
        {"ends after line 8", head, "g: x", {}, {}},
        {"ends before line 8", "5\r\nc\r\nn\r\nb", "", {}, {}},
        {"final line end adds no opinion line", head + "<velemeny>\r\na\r\n\r\n", "g: x", {}, {"a", ""}},
        {"opinion line reading the marker", head + "1:te:ke,ga,ad\r\n<velemeny>\r\n<velemeny>\r\nz", "g: x",
         {"1:te:ke,ga,ad"}, {"<velemeny>", "z"}},
        {"marker is exact", head + "<Velemeny>\r\n <velemeny>\r\n<velemeny> \r\n<velemeny>\r\n", "g: x",
         {"<Velemeny>", " <velemeny>", "<velemeny> "}, {}},
        {"lone LF", "5\nc\nn\nb\nd\nv\ng: x\n1\n1:te:ke,ga,ad\n<velemeny>\nok\n", "g: x", {"1:te:ke,ga,ad"}, {"ok"}},
        {"lone CR", "5\rc\rn\rb\rd\rv\rg: x\r1\r1:te:ke,ga,ad\r<velemeny>\rok", "g: x", {"1:te:ke,ga,ad"}, {"ok"}},
        {"Ctrl-Z ends the file", head + "1:te:ke,ga,ad\r\n<velemeny>\r\nok\x1a" "lost\r\n", "g: x",
         {"1:te:ke,ga,ad"}, {"ok"}},
        {"Ctrl-Z before the marker", head + "1:te:ke,ga,ad\x1a<velemeny>\r\n", "g: x", {"1:te:ke,ga,ad"}, {}},
    };
    for (const auto& c : cases) {
        const ExaminationRecord record = load(c.bytes);
        EXPECT_EQ(record.Education, c.education) << c.what;
        EXPECT_EQ(record.Answers.lines(), c.answers) << c.what;
        EXPECT_EQ(record.Opinion, c.opinion) << c.what;
    }
}

TEST_F(ExaminationFileTest, MissingLinesBeforeLineEightReadAsEmptyTexts)
{
    const ExaminationRecord record = load("7 items\r\nAB12\r\nKiss");
    EXPECT_EQ(record.CurrentItem, 7);
    EXPECT_EQ(record.SubjectCode, "AB12");
    EXPECT_EQ(record.SubjectName, "Kiss");
    for (const std::string* text : {&record.BirthDate, &record.ExamDate, &record.Examiner, &record.Education})
        EXPECT_EQ(*text, "");
    EXPECT_FALSE(record.IsMale);
    EXPECT_EQ(record.Answers.size(), 0u);
    EXPECT_EQ(record.Scores, ScoreTables{});
}

struct StripCase {
    std::string line;
    std::string stripped;
    AnswerCodes codes;
};

TEST_F(ExaminationFileTest, StoredLinesLoseCommasDigitsAndColonsAndShortOnesGiveShortCodes)
{
    // Stripping drops digits, colons and commas but keeps spaces and letters. The stripped text is
    // then cut into two-character codes, one chosen and three others. " tekegaad" gives " t",
    // "ek", "eg", "aa", and the ninth character is dropped. Characters past the eighth are
    // ignored, and a short text leaves short or empty codes.
    const StripCase cases[] = {
        {"10:ke:hu," + kKo + ",te", "kehu" + kKo + "te", {"ke", {"hu", kKo, "te"}}},
        {"162:mi:ad,hu,ve", "miadhuve", {"mi", {"ad", "hu", "ve"}}},
        {"1: te:ke,ga,ad", " tekegaad", {" t", {"ek", "eg", "aa"}}},
        {"1:te:ke,ga,adxy", "tekegaadxy", {"te", {"ke", "ga", "ad"}}},
        {"1:te:ke,ga", "tekega", {"te", {"ke", "ga", ""}}},
        {"1:te:ke,g", "tekeg", {"te", {"ke", "g", ""}}},
        {"1:t", "t", {"t", {"", "", ""}}},
        {"12:", "", {"", {"", "", ""}}},
        {"", "", {"", {"", "", ""}}},
        {"5:xy:te,ke,el", "xytekeel", {"xy", {"te", "ke", "el"}}},
        {"7:te:k1,ga,ad,mi", "tekgaadmi", {"te", {"kg", "aa", "dm"}}},
        {"7:te:ke:ga,ad", "tekegaad", {"te", {"ke", "ga", "ad"}}},
        {"x7:te:ke,ga,ad", "xtekegaad", {"xt", {"ek", "eg", "aa"}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StripAnswerLine(c.line), c.stripped) << c.line;
        const AnswerCodes codes = StoredAnswerCodes(c.line);
        EXPECT_EQ(codes.chosen, c.codes.chosen) << c.line;
        EXPECT_EQ(codes.others, c.codes.others) << c.line;
        // What the loader scores: the areas that these codes name.
        const AnswerAreas areas = StoredAnswerAreas(c.line);
        EXPECT_EQ(areas.chosen, AreaIndex(c.codes.chosen).value_or(kNoArea)) << c.line;
        for (std::size_t i = 0; i < areas.others.size(); ++i)
            EXPECT_EQ(areas.others[i], AreaIndex(c.codes.others[i]).value_or(kNoArea)) << c.line;
    }
}

TEST_F(ExaminationFileTest, ShortOrMalformedAnswerLinesLoadAndScoreOnlyWhatTheirCodesName)
{
    // The lines give: te with ke and ga; hu with the unknown "x"; the unknown "z"; empty codes
    // twice; and the unknown chosen code "xy".
    const ExaminationRecord record =
        load(kHeadLines + "1:te:ke,ga\r\n2:hu:x\r\n3:z\r\n4:\r\n\r\n5:xy:te,ke,el\r\n<velemeny>\r\n");

    ScoreTables expected;
    expected.ChosenCount[Index("te")] = 1;
    expected.AreaClass[Index("te")] = 1;
    expected.ChoiceMatrix[Index("te")][Index("ke")] = 1;
    expected.ChoiceMatrix[Index("te")][Index("ga")] = 1;
    // "hu" is counted as chosen, but its others name no area, so its matrix row stays zero; the
    // "xy" line scores nothing, not even its three known others.
    expected.ChosenCount[Index("hu")] = 1;
    expected.AreaClass[Index("hu")] = 1;
    EXPECT_EQ(record.Scores, expected);
    // All six lines are kept as answers, the empty one included, even where they score nothing.
    EXPECT_EQ(record.Answers.size(), 6u);
}

TEST_F(ExaminationFileTest, EveryCutOfAFileLoadsAndOnlyAnEmptyOneFails)
{
    const std::string whole = ExaminationFileBytes(FinishedExamination());
    // Every prefix from one byte up to the whole file loads, whatever line it stops in.
    for (std::size_t size = 1; size <= whole.size(); ++size)
        EXPECT_EQ(loadFailure(whole.substr(0, size)), "loads") << size;
    EXPECT_EQ(loadFailure(""), "Invalid numeric input");
    // A leading Ctrl-Z ends the data at once, so the file reads like an empty one and line one has
    // no digits.
    EXPECT_EQ(loadFailure("\x1a" "163\r\n"), "Invalid numeric input");
}

TEST_F(ExaminationFileTest, RandomBytesAfterAValidCounterAlwaysLoad)
{
    // The fixed seed makes every round reproducible; after the valid counter any bytes, such as
    // NUL, Ctrl-Z or lone CRs, must still load.
    std::mt19937 random(1250);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 400);
    for (int round = 0; round < 200; ++round) {
        std::string bytes = "12\r\n";
        for (int i = length(random); i > 0; --i)
            bytes += static_cast<char>(byte(random));
        EXPECT_EQ(loadFailure(bytes), "loads") << round;
    }
}

TEST_F(ExaminationFileTest, FilesThatCannotBeReadGiveTheRuntimeMessages)
{
    QDir(dir.path()).mkdir("folder");
    // Each unreadable case has its own message: missing file, missing parent folder, and a
    // directory given as the file.
    EXPECT_EQ(failure(path("missing.plr")), "File not found");
    EXPECT_EQ(failure(path("nofolder/exam.plr")), "Invalid filename");
    EXPECT_EQ(failure(path("folder")), "Cannot open file " + path("folder") + ": not a regular file");
}

struct ReportPathCase {
    std::string examination;
    std::string report;  // in the report folder
};

TEST_F(ExaminationFileTest, ReportIsTheFilesNameWithHtmInTheReportFolder)
{
    // The name is the last path component with its last suffix dropped, whatever its case, and
    // ".htm" added. "a.b.plr" gives "a.b.htm", while a dot in a folder name is ignored. A bare or
    // relative name still lands in the report folder.
    const ReportPathCase cases[] = {
        {"/x/archivum/AB12.plr", "AB12.htm"},
        {"KOVACS", "KOVACS.htm"},
        {"/x/a.b.plr", "a.b.htm"},
        {"/x/dir.d/name", "name.htm"},
        {"rel/x.PLR", "x.htm"},
        {"/x/K\xF5szeg.plr", "K\xF5szeg.htm"},
        {"/x/.plr", ".htm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReportPathFor(P(c.examination)), path("meridon/pulmar/html/") + c.report) << c.examination;
}

struct ProposalCase {
    std::string code;
    bool codeIsFileName;
    std::string proposal;
};

TEST_F(ExaminationFileTest, SaveProposesTheCodeOnlyWhenItIsChosenAndNotEmpty)
{
    // The code becomes the proposal only when the flag says so and the code is not empty; every
    // other case falls back to the fixed default name.
    const ProposalCase cases[] = {
        {"AB12", true, "AB12.plr"},
        {"AB12", false, "Nevtelen.plr"},
        {"", true, "Nevtelen.plr"},
        {"", false, "Nevtelen.plr"},
        {"K\xD5" "1", true, "K\xD5" "1.plr"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProposedFileName(c.code, c.codeIsFileName), c.proposal) << c.code << " " << c.codeIsFileName;
}

TEST_F(ExaminationFileTest, AnswersSideFileHoldsTheAnswerLinesOnly)
{
    // The side file is written into this folder, made here beforehand.
    QDir().mkpath(QString::fromStdString(path("meridon/pulmar")));
    const ExaminationRecord record = load(kHeadLines + "5:te:mi,ve,ga\r\n6:" + kKo + ":te,ke,el\r\n<velemeny>\r\nx\r\n");
    WriteAnswersSideFile(record);
    // Only the answer lines are written, each ending in CRLF; the head and the opinion line "x"
    // are left out.
    EXPECT_EQ(read("meridon/pulmar/felelet.txt"), "5:te:mi,ve,ga\r\n6:k\xF6:te,ke,el\r\n");

    WriteAnswersSideFile(load(kHeadLines + "<velemeny>\r\n"));
    // A record without answers leaves an empty side file, replacing the earlier content.
    EXPECT_EQ(read("meridon/pulmar/felelet.txt"), "");
}

}
