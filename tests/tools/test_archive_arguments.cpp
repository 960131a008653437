/*
 * Tests the archive tool's command line and its progress line. ParseArguments returns either an
 * ArchiveCommand or a UsageError; the tables check where options may stand, what "--" does, that
 * help overrides a command, and which mixes are refused. ProgressLine is checked by the exact text
 * it writes to a stream: carriage-return redraws, the clearing of the line, and how often it
 * redraws.
 */
#include "tools/archive/arguments.h"
#include "tools/archive/progress.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using Kind = ArchiveCommand::Kind;

struct ParseCase {
    std::vector<std::string> args;
    Kind kind;
    bool profile;
    bool excel;
    std::optional<std::string> output;
    std::vector<std::string> paths;
};

TEST(ArchiveArguments, ReadsCommandsOptionsAndPaths)
{
    // Options may come before or after paths, "-o -" keeps "-" as the output, everything after
    // "--" counts as a path even when it looks like an option, and "-h" anywhere turns the command
    // into Help with no paths.
    const ParseCase cases[] = {
        {{"report", "a.plr"}, Kind::Report, false, false, std::nullopt, {"a.plr"}},
        {{"report", "--profile", "a.plr", "-o", "x.htm"}, Kind::Report, true, false, "x.htm", {"a.plr"}},
        {{"report", "a.plr", "-o", "-"}, Kind::Report, false, false, "-", {"a.plr"}},
        {{"report", "-o", "x.htm", "a.plr", "--profile"}, Kind::Report, true, false, "x.htm", {"a.plr"}},
        {{"export", "dir"}, Kind::Export, false, false, std::nullopt, {"dir"}},
        {{"export", "-o", "out.csv", "a.plr", "dir", "b.plr"}, Kind::Export, false, false, "out.csv",
         {"a.plr", "dir", "b.plr"}},
        {{"export", "--excel", "dir"}, Kind::Export, false, true, std::nullopt, {"dir"}},
        {{"export", "--", "-x.plr", "--excel"}, Kind::Export, false, false, std::nullopt, {"-x.plr", "--excel"}},
        {{"--help"}, Kind::Help, false, false, std::nullopt, {}},
        {{"export", "dir", "-h"}, Kind::Help, false, false, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const auto parsed = ParseArguments(c.args);
        // On a failed parse, the usage message is printed alongside the failure.
        ASSERT_TRUE(std::holds_alternative<ArchiveCommand>(parsed)) << std::get<UsageError>(parsed).message;
        const auto& command = std::get<ArchiveCommand>(parsed);
        EXPECT_EQ(command.kind, c.kind);
        EXPECT_EQ(command.profile, c.profile);
        EXPECT_EQ(command.excel, c.excel);
        EXPECT_EQ(command.output, c.output);
        EXPECT_EQ(command.paths, c.paths);
    }
}

TEST(ArchiveArguments, RejectsWhatIsNoCommand)
{
    // Refused: nothing at all, a misspelled command, report with zero or two paths, --excel with
    // report, --profile with export, export without a path, -o with no value or given twice, an
    // unknown option, and an option before the command.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"reprot", "a.plr"},
        {"report"},
        {"report", "a.plr", "b.plr"},
        {"report", "--excel", "a.plr"},
        {"export"},
        {"export", "-o", "out.csv"},
        {"export", "--profile", "dir"},
        {"export", "dir", "-o"},
        {"export", "-o", "a.csv", "-o", "b.csv", "dir"},
        {"export", "-x", "dir"},
        {"-o", "x", "export", "dir"},
    };
    for (const auto& args : cases) {
        const auto parsed = ParseArguments(args);
        ASSERT_TRUE(std::holds_alternative<UsageError>(parsed)) << testing::PrintToString(args);
        EXPECT_FALSE(std::get<UsageError>(parsed).message.empty());
    }
    // rfind from position 0 only checks that the usage text starts with this line.
    EXPECT_EQ(UsageText().rfind("usage: vortaka-archive report", 0), 0u);
}

TEST(ArchiveProgress, ShownOnlyToATerminalThatDoesNotReceiveTheCsv)
{
    // Only this combination of arguments turns progress on, as the test name describes.
    EXPECT_TRUE(ShowsProgress(true, false));
    EXPECT_FALSE(ShowsProgress(true, true));
    EXPECT_FALSE(ShowsProgress(false, false));
    EXPECT_FALSE(ShowsProgress(false, true));
}

TEST(ArchiveProgress, CountsFilesInPlaceAndClearsTheLine)
{
    std::ostringstream out;
    ProgressLine progress(out, 3, true);
    progress.fileDone();
    progress.fileDone();
    progress.clear();
    progress.fileDone();
    progress.clear();
    // Each fileDone writes a carriage return and the count; clear writes a carriage return, twelve
    // spaces (as long as "2 of 3 files") and another carriage return, and the next count starts
    // with one more.
    EXPECT_EQ(out.str(), "\r1 of 3 files\r2 of 3 files\r            \r\r3 of 3 files\r            \r");

    std::ostringstream hidden;
    // A disabled line writes nothing, neither counts nor clearing.
    ProgressLine off(hidden, 3, false);
    off.fileDone();
    off.clear();
    EXPECT_EQ(hidden.str(), "");
}

TEST(ArchiveProgress, RedrawsAtMostOncePerHundredth)
{
    std::ostringstream out;
    ProgressLine progress(out, 10000, true);
    for (int i = 0; i < 10000; ++i)
        progress.fileDone();
    const std::string text = out.str();
    // 101 carriage returns for 10000 files means 101 redraws, about one per hundredth plus one,
    // and the text ends on the final count with nothing cleared after it.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 101);
    EXPECT_TRUE(text.ends_with("\r10000 of 10000 files"));
}

}
