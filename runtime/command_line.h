#pragma once
// The command line: one argument names an examination file to open once the
// access password has been accepted; two arguments are "_ass=PASSWORD;" and
// the examination file. Arguments are kept as the process got them: the
// system's bytes on Linux, UTF-8 on Windows (where they come as UTF-16).
#include <QString>
#include <optional>
#include <string>
#include <vector>

// The characters before the first "="; empty when there is none or it comes first.
std::string ArgumentKey(const std::string& argument);
// The characters after the first "=" up to, not including, the last ";";
// empty when there is no ";" after the "=".
std::string ArgumentValue(const std::string& argument);

// An argument's text for the user and the windows.
QString ArgumentText(const std::string& argument);

// The password the command line carries, if any (an empty one counts as none).
std::optional<std::string> CommandLinePassword(const std::vector<std::string>& arguments);
// The examination file the command line names, if any.
std::optional<std::string> CommandLineExaminationFile(const std::vector<std::string>& arguments);

// Overwrites the password of a "_ass=PASSWORD;" argument in the process's own
// command line, which every local user can read (/proc/PID/cmdline on Linux),
// with asterisks. Arguments read after this read the asterisks.
void OverwriteCommandLinePassword(int argc, char* argv[]);

// Every program of the package answers "--help" and "--version", given as its
// only argument, with a text on standard output, and then ends touching
// nothing. The text asked for, if any: `usage` for "--help", the program's
// name and version for "--version".
std::optional<std::string> HelpOrVersion(const std::vector<std::string>& arguments, const std::string& program,
                                         const std::string& usage);
// Prints that text (UTF-8, in the console's encoding); true when it was
// asked for, and the program should end with status 0.
bool AnswerHelpOrVersion(int argc, char* argv[], const std::string& program, const std::string& usage);
