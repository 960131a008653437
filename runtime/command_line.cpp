/*
 * Reads the program's arguments. A lone argument is the examination file, while "_ass=VALUE;"
 * followed by a file carries a password and that file. Values lie between the first "=" and the
 * last ";". The password can be blanked with asterisks in the process's own argv, and "--help" or
 * "--version" given alone gets a printed answer.
 */
#include "runtime/command_line.h"

#include <QFile>
#include <QString>
#include <algorithm>
#include <cstring>
#include <iostream>

namespace {
const std::string kPasswordKey = "_ass";

// Only the two-argument form can carry it, and the value may still be empty, which
// CommandLinePassword treats as none.
bool CarriesPassword(const std::vector<std::string>& arguments)
{
    return arguments.size() == 2 && ArgumentKey(arguments[0]) == kPasswordKey;
}
}

std::string ArgumentKey(const std::string& argument)
{
    const auto equals = argument.find('=');
    return equals == std::string::npos ? std::string() : argument.substr(0, equals);
}

std::string ArgumentValue(const std::string& argument)
{
    const auto equals = argument.find('=');
    // The last ";" bounds the value, so "_ass=a;b;" yields "a;b": "=" is at 4 and the last ";" at
    // 8, giving substr(5, 3).
    const auto semicolon = argument.rfind(';');
    if (equals == std::string::npos || semicolon == std::string::npos || semicolon <= equals)
        return {};
    return argument.substr(equals + 1, semicolon - equals - 1);
}

QString ArgumentText(const std::string& argument)
{
#ifdef _WIN32
    return QString::fromStdString(argument);
#else
    return QFile::decodeName(QByteArray::fromStdString(argument));
#endif
}

std::optional<std::string> CommandLinePassword(const std::vector<std::string>& arguments)
{
    if (!CarriesPassword(arguments))
        return std::nullopt;
    std::string value = ArgumentValue(arguments[0]);
    if (value.empty())
        return std::nullopt;
    return value;
}

std::optional<std::string> CommandLineExaminationFile(const std::vector<std::string>& arguments)
{
    // A lone argument is the file whatever it holds, even one that starts with "_ass=".
    if (arguments.size() == 1)
        return arguments[0];
    if (CarriesPassword(arguments))
        return arguments[1];
    return std::nullopt;
}

void OverwriteCommandLinePassword(int argc, char* argv[])
{
    if (argc < 2)
        return;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (!CommandLinePassword(arguments))
        return;
    // CommandLinePassword succeeded, so argv[1] holds an "=" with a ";" after it and a non-empty
    // value between them. The two searches match ArgumentValue's first "=" and last ";", so
    // "_ass=abc;" becomes "_ass=***;".
    char* first = argv[1];
    char* value = std::strchr(first, '=') + 1;
    char* end = std::strrchr(first, ';');
    std::fill(value, end, '*');
}

std::optional<std::string> HelpOrVersion(const std::vector<std::string>& arguments, const std::string& program,
                                         const std::string& usage)
{
    if (arguments.size() != 1)
        return std::nullopt;
    if (arguments[0] == "--help")
        return usage;
    if (arguments[0] == "--version")
        return program + " " VORTAKA_VERSION "\n";
    return std::nullopt;
}

bool AnswerHelpOrVersion(int argc, char* argv[], const std::string& program, const std::string& usage)
{
    const std::optional<std::string> text = HelpOrVersion({argv + 1, argv + argc}, program, usage);
    if (text)
        std::cout << QString::fromStdString(*text).toLocal8Bit().toStdString() << std::flush;
    return text.has_value();
}
