/*
 * Turns the words after the program's name into an ArchiveCommand or a UsageError. A help word
 * anywhere before "--" wins over everything else, even an unknown command or a wrong count of
 * paths. Otherwise the first word picks the command and ReadRest takes the options and paths after
 * it. CheckPaths judges the paths only when ReadRest found nothing wrong, so the first problem met
 * is the one reported.
 */
#include "tools/archive/arguments.h"

namespace {

using Kind = ArchiveCommand::Kind;

// Any other first word is no command, an option such as "-o" standing first included.
std::optional<Kind> CommandKind(const std::string& word)
{
    if (word == "report")
        return Kind::Report;
    if (word == "export")
        return Kind::Export;
    return std::nullopt;
}

// Options and paths after the command word; "" when all is well.
std::string ReadRest(ArchiveCommand& command, const std::vector<std::string>& args)
{
    // Index 0 is the command word, so the loop starts at 1. After "--" every word is a path, and a
    // lone "-" or an empty word is always a path, never an option.
    bool optionsEnded = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg == "-" || arg.empty() || arg.front() != '-') {
            command.paths.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "-o") {
            if (command.output)
                return "-o given twice";
            // The word after -o is taken whatever it looks like, so "-o -" names standard output
            // and "-o --" names a file called "--". A second -o fails before its own file name is
            // looked at.
            if (++i == args.size())
                return "-o needs a file name";
            command.output = args[i];
        } else if (arg == "--profile" && command.kind == Kind::Report) {
            command.profile = true;
        } else if (arg == "--excel" && command.kind == Kind::Export) {
            command.excel = true;
        } else {
            return "unknown option " + arg;
        }
    }
    return "";
}

std::string CheckPaths(const ArchiveCommand& command)
{
    if (command.kind == Kind::Report && command.paths.size() != 1)
        return "report takes exactly one examination file";
    if (command.kind == Kind::Export && command.paths.empty())
        return "export needs at least one file or folder";
    return "";
}

// Runs over every word, the command word included, and stops at "--": "report -- -h" asks for no
// help and keeps "-h" as a path.
bool AsksForHelp(const std::vector<std::string>& args)
{
    for (const std::string& arg : args) {
        if (arg == "--")
            return false;
        if (arg == "--help" || arg == "-h")
            return true;
    }
    return false;
}

}

std::variant<ArchiveCommand, UsageError> ParseArguments(const std::vector<std::string>& args)
{
    // ArchiveCommand{} keeps its default kind, Help, so RunArchiveTool prints the usage text and
    // exits with status 0.
    if (AsksForHelp(args))
        return ArchiveCommand{};
    if (args.empty())
        return UsageError{"no command given"};
    const std::optional<Kind> kind = CommandKind(args.front());
    if (!kind)
        return UsageError{"unknown command " + args.front()};
    ArchiveCommand command;
    command.kind = *kind;
    std::string problem = ReadRest(command, args);
    if (problem.empty())
        problem = CheckPaths(command);
    if (!problem.empty())
        return UsageError{problem};
    return command;
}

std::string UsageText()
{
    return "usage: vortaka-archive report [--profile] FILE.plr [-o OUT.htm]\n"
           "       vortaka-archive export [--excel] [-o OUT.csv] PATH...\n"
           "       vortaka-archive --help | --version\n"
           "\n"
           "report   writes the HTML report of an examination file exactly as the program\n"
           "         writes it; without -o into the report folder (its path is printed),\n"
           "         with -o - to standard output. Written elsewhere, it names the header\n"
           "         picture by a path that leads there from the report's own folder.\n"
           "         --profile adds a profile chart.\n"
           "export   writes one CSV row per examination file; a folder stands for its\n"
           "         .plr files (its recovery copy _automentes.plr is skipped). Without -o\n"
           "         to standard output. --excel: byte-order mark, \";\" and decimal comma.\n"
           "\n"
           "Exit status: 0 done, 1 a file could not be read or written, 2 usage error.\n";
}
