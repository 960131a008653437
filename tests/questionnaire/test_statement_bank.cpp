/*
 * Checks the statement bank that LoadStatementBank fills once per suite. Entries 1 to 200 form a
 * grid of 20 rows of 10, in which column 10 and row 9 only repeat other cells, and entries past
 * 200 close the questionnaire. Row and Column turn a 1-based entry number into its grid cell, and
 * every grid test walks the entries through them. The word helpers lowercase a text through
 * FromCp1250 and split it into words, so that negations and grammatical frames can be counted per
 * area over what a subject is shown.
 */
#include <gtest/gtest.h>

#include "questionnaire/areas.h"
#include "questionnaire/item_rule.h"
#include "questionnaire/statement_bank.h"
#include "questionnaire/statement_texts.h"
#include "runtime/cp1250.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// 20 rows of 10 cells give the 200 grid entries; any entry above kGridEntries, up to kBankSize, is
// a closing entry.
constexpr int kGridRows = 20;
constexpr int kGridEntries = 200;

class StatementBankTest : public ::testing::Test {
protected:
    // The tests only read the bank, so one load serves the whole suite.
    static void SetUpTestSuite() { LoadStatementBank(); }
};

int Row(int entry)
{
    // Entries 1 to 10 fall in row 0; entry 95 gives (95 - 1) / 10 = 9.
    return (entry - 1) / 10;
}

int Column(int entry)
{
    // Columns are 1-based: entry 10 gives 9 % 10 + 1 = 10, and entry 11 gives column 1 of the next
    // row.
    return (entry - 1) % 10 + 1;
}

// Column 10 and row 9 only repeat other cells.
bool IsRepetition(int entry)
{
    // Entry 20 is caught by its column and entry 93 by its row; counted this way, 20 + 9 = 29
    // cells repeat and 171 cells hold statements of their own.
    return Column(entry) == 10 || Row(entry) == 9;
}

void ExpectSameEntry(int entry, int original)
{
    // A repetition must match its original in both the text and the area code.
    EXPECT_EQ(BankEntry(entry).text, BankEntry(original).text) << "entry " << entry;
    EXPECT_EQ(BankEntry(entry).areaCode, BankEntry(original).areaCode) << "entry " << entry;
}

TEST_F(StatementBankTest, ColumnTenRepeatsColumnOneInEveryRow)
{
    // 10 * row + 10 is the last cell of a row and 10 * row + 1 the first; for row 0 that is entry
    // 10 against entry 1.
    for (int row = 0; row < kGridRows; ++row)
        ExpectSameEntry(10 * row + 10, 10 * row + 1);
}

TEST_F(StatementBankTest, RowNineRepeatsRowZero)
{
    // Entries 91 to 100 are checked against entries 1 to 10.
    for (int column = 1; column <= 10; ++column)
        ExpectSameEntry(90 + column, column);
}

TEST_F(StatementBankTest, AreaCodesFollowTheRowPatterns)
{
    // Each pattern lists the codes of the ten columns of a row; the tenth always equals the first,
    // as the column 10 repetition needs.
    const std::map<char, std::vector<std::string>> patterns = {
        {'A', {"te", "ke", "el", "hu", "ad", "ve", "ga", "kö", "mi", "te"}},
        {'B', {"ga", "ad", "mi", "ga", "ke", "mi", "hu", "ke", "ve", "ga"}},
        {'C', {"hu", "kö", "ve", "te", "kö", "el", "te", "ad", "el", "hu"}},
    };
    // Row r takes the pattern letter at index r. The letters cycle A, B, C, but row 9 is A like
    // row 0, because it repeats row 0, and the cycle starts again at row 10.
    const std::string patternOfRow = "ABCABCABCAABCABCABCA";
    for (int entry = 1; entry <= kGridEntries; ++entry) {
        const auto& codes = patterns.at(patternOfRow[Row(entry)]);
        // Entry 23 lies in row 2, which uses pattern C, and in column 3, so its code must be "ve".
        // The expected code is converted with Cp1250 because the bank holds code page 1250
        // strings.
        EXPECT_EQ(BankEntry(entry).areaCode, Cp1250(codes[Column(entry) - 1].c_str())) << "entry " << entry;
    }
}

TEST_F(StatementBankTest, ClosingEntriesEndTheQuestionnaire)
{
    // Every entry after the grid must carry the closing text and kClosingCode.
    for (int entry = kGridEntries + 1; entry <= kBankSize; ++entry) {
        EXPECT_EQ(BankEntry(entry).text, Cp1250("Vége a vizsgálatnak.")) << "entry " << entry;
        EXPECT_EQ(BankEntry(entry).areaCode, kClosingCode) << "entry " << entry;
    }
}

struct GivenStatement {
    int entry;
    const char* text;
    const char* areaCode;
};

TEST_F(StatementBankTest, HoldsTheGivenStatementsAtTheirEntries)
{
    // Spot checks of fixed cells, given as UTF-8 and converted before they are compared.
    const GivenStatement given[] = {
        {1, "Szerszámokkal, műszerekkel kell dolgozni.", "te"},
        {2, "Üzleti érzékre van szükség.", "ke"},
        {3, "A munka lényegét elvi megállapítások teszik.", "el"},
        {8, "Sok múlik a lélekjelenléten.", "kö"},
        {9, "Nem kíván nagyobb figyelemösszpontosítást.", "mi"},
    };
    for (const auto& statement : given) {
        EXPECT_EQ(BankEntry(statement.entry).text, Cp1250(statement.text)) << "entry " << statement.entry;
        EXPECT_EQ(BankEntry(statement.entry).areaCode, Cp1250(statement.areaCode)) << "entry " << statement.entry;
    }
}

TEST_F(StatementBankTest, EveryTextIsShownWholeAndFitsItsField)
{
    // Size counts code page 1250 bytes, which is one byte per character.
    for (int entry = 1; entry <= kBankSize; ++entry) {
        EXPECT_FALSE(BankEntry(entry).text.empty()) << "entry " << entry;
        EXPECT_LE(BankEntry(entry).text.size(), static_cast<std::size_t>(kMaxStatementLength)) << "entry " << entry;
    }
    // Nothing lost on the way to code page 1250: no character outside it, nothing cut.
    for (std::size_t i = 0; i < kStatementTextCount; ++i)
        EXPECT_EQ(FromCp1250(BankEntry(kStatementTexts[i].entry).text).toStdString(), kStatementTexts[i].text)
            << "entry " << kStatementTexts[i].entry;
}

TEST(StatementTextsTest, ListEveryCellOfItsOwnOnceInEntryOrder)
{
    // The expected list holds the 171 non-repeating cells in ascending order. Comparing whole
    // vectors checks the count, the order and the absence of duplicates in one step.
    std::vector<int> expected;
    for (int entry = 1; entry <= kGridEntries; ++entry)
        if (!IsRepetition(entry))
            expected.push_back(entry);
    std::vector<int> listed;
    for (std::size_t i = 0; i < kStatementTextCount; ++i)
        listed.push_back(kStatementTexts[i].entry);
    EXPECT_EQ(listed, expected);
}

TEST_F(StatementBankTest, HoldsOneHundredSixtyFiveDifferentTexts)
{
    // The 171 own cells minus the six recurring pairs counted below give 165 distinct texts.
    std::set<std::string> texts;
    for (int entry = 1; entry <= kGridEntries; ++entry)
        texts.insert(BankEntry(entry).text);
    EXPECT_EQ(texts.size(), 165u);
}

// The words of a statement, lower case, as UTF-8.
std::vector<std::string> WordsOf(const std::string& cp1250Text)
{
    // The text is converted to Unicode, lowercased and turned back into UTF-8, so the word lists
    // can be compared with UTF-8 literals.
    std::vector<std::string> words;
    std::string word;
    // The space appended at the end flushes the last word. For example, "Üzleti érzékre van
    // szükség." gives üzleti, érzékre, van and szükség.
    for (char c : FromCp1250(cp1250Text).toLower().toStdString() + " ") {
        // Only spaces, commas and periods split words, and runs of them produce no empty words;
        // any other punctuation stays inside the word.
        if (c == ' ' || c == ',' || c == '.') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

bool HasWord(const std::vector<std::string>& words, const std::string& wanted)
{
    return std::find(words.begin(), words.end(), wanted) != words.end();
}

bool HasNegation(const std::vector<std::string>& words)
{
    // Matching is on whole words, so "nem" is not found inside a longer word.
    for (const char* negation : {"nem", "nincs", "sincs", "sem", "se", "semmi"})
        if (HasWord(words, negation))
            return true;
    return false;
}

// A subject who could pick out the minimalist statement by its "Nem ..." or
// "Nincs ..." alone would not have to read the item: only the given statement
// of entry 9 (and its repetition at 99) may say what the work does not ask.
TEST_F(StatementBankTest, MinimalistStatementsDoNotStandOutByNegation)
{
    for (int entry = 1; entry <= kGridEntries; ++entry) {
        // Entries 9 and 99 are exempt, and statements of any area other than "mi" are not checked.
        if (entry == 9 || entry == 99 || BankEntry(entry).areaCode != Cp1250("mi"))
            continue;
        EXPECT_FALSE(HasNegation(WordsOf(BankEntry(entry).text)))
            << "entry " << entry << ": " << FromCp1250(BankEntry(entry).text).toStdString();
    }
}

bool LacksKell(const std::vector<std::string>& words)
{
    return !HasWord(words, "kell");
}

// "lehet", "-hat"/"-het" verbs ("járhat", "elvégezheti") and "-ható"/"-hető"
// adjectives: the work permits rather than asks.
bool IsPermissive(const std::vector<std::string>& words)
{
    // Suffixes are matched byte by byte on UTF-8, which still works for "ható" and "hető". "lehet"
    // itself ends in "het", and "elvégezheti" ends in "heti".
    static const char* const endings[] = {"hat", "het", "hatja", "heti", "hatják", "hetik", "hatnak", "hetnek",
                                          "ható", "hető", "hatók", "hetők"};
    for (const auto& word : words)
        for (const char* ending : endings)
            if (word.ends_with(ending))
                return true;
    return false;
}

bool AsksThroughKivan(const std::vector<std::string>& words)
{
    for (const auto& word : words)
        if (word.starts_with("kíván"))
            return true;
    return false;
}

bool SaysWhatIsNeeded(const std::vector<std::string>& words)
{
    return HasWord(words, "szükség");
}

bool SaysWhatMatters(const std::vector<std::string>& words)
{
    return HasWord(words, "fontos");
}

// A named test on the words of a statement; the name appears only in failure messages.
struct Frame {
    const char* name;
    bool (*matches)(const std::vector<std::string>& words);
};

// In a forced choice a statement that stands out by its form alone gives its
// area away. Each frame a reader can spot without reading the content is
// counted over the statements the subject sees in items 1 to 162; every area
// is shown equally often, so its share of a frame is a ninth, and no area may
// hold more than twice that.
TEST_F(StatementBankTest, NoGrammaticalFrameBelongsToOneArea)
{
    const Frame frames[] = {
        {"no \"kell\"", LacksKell},
        {"\"lehet\", -hat/-het", IsPermissive},
        {"\"... kíván.\"", AsksThroughKivan},
        {"\"... van szükség.\"", SaysWhatIsNeeded},
        {"\"Fontos ...\"", SaysWhatMatters},
    };
    for (const auto& frame : frames) {
        std::map<std::string, int> shownByArea;
        int shown = 0;
        // Each item's shown entries are counted every time the item is shown, so a cell that
        // appears in several items is counted once for each of them.
        for (int item = 1; item <= kItemCount; ++item)
            for (int entry : ItemEntries(*ItemBase(static_cast<std::uint8_t>(item))))
                if (frame.matches(WordsOf(BankEntry(entry).text))) {
                    ++shownByArea[BankEntry(entry).areaCode];
                    ++shown;
                }
        // The check kAreaCount * count <= 2 * shown is count / shown <= 2 / kAreaCount with no
        // division. With nine areas and 90 matching statements shown, an area may hold at most 20
        // of them.
        for (const auto& [areaCode, count] : shownByArea)
            EXPECT_LE(kAreaCount * count, 2 * shown) << "frame " << frame.name << ": area " << FromCp1250(areaCode).toStdString()
                                            << " shown " << count << " of " << shown << " times";
    }
}

TEST_F(StatementBankTest, RecurringTextsFormSixPairsEachUnderOneArea)
{
    // Entries are pushed in ascending order, so cells[0] is always the earlier cell of a pair.
    std::map<std::string, std::vector<int>> cellsOfText;
    for (int entry = 1; entry <= kGridEntries; ++entry)
        if (!IsRepetition(entry))
            cellsOfText[BankEntry(entry).text].push_back(entry);
    int pairs = 0;
    for (const auto& [text, cells] : cellsOfText) {
        if (cells.size() == 1)
            continue;
        // A text found in three or more cells stops the test, because the pair check below reads
        // only two cells.
        ASSERT_EQ(cells.size(), 2u) << "entry " << cells.front();
        EXPECT_EQ(BankEntry(cells[0]).areaCode, BankEntry(cells[1]).areaCode)
            << "entries " << cells[0] << " and " << cells[1];
        ++pairs;
    }
    EXPECT_EQ(pairs, 6);
}

}
