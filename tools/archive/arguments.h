#pragma once
// The command line of vortaka-archive.
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct ArchiveCommand {
    enum class Kind { Help, Report, Export };
    Kind kind = Kind::Help;
    bool profile = false;               // report: add the profile chart
    bool excel = false;                 // export: the Excel style of CSV
    std::optional<std::string> output;  // -o; "-" is standard output
    std::vector<std::string> paths;     // report: one file; export: files and folders
};

struct UsageError {
    std::string message;
};

// The arguments after the program's name. Options may stand anywhere; "--"
// ends them, so a path may begin with "-".
std::variant<ArchiveCommand, UsageError> ParseArguments(const std::vector<std::string>& args);

std::string UsageText();

// Exit statuses.
constexpr int kExitOk = 0;
constexpr int kExitFileFailed = 1;  // a file not read or an output not written
constexpr int kExitUsage = 2;
