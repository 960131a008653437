/*
 * Splits process arguments of the form key=value; and recognises two layouts: a lone examination
 * file, or a password argument followed by an examination file.
 */
#include "app/command_line.h"

#include <QFile>

namespace {
const std::string kPasswordKey = "_ass";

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
    // The value lies between the first '=' and the last ';'. For "k=abc;" it is "abc". With either
    // sign missing, or the ';' before the '=', it is empty.
    const auto equals = argument.find('=');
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

// One argument is taken as the file itself. Two count only when the first carries the password
// key, and then the second is the file.
std::optional<std::string> CommandLineExaminationFile(const std::vector<std::string>& arguments)
{
    if (arguments.size() == 1)
        return arguments[0];
    if (CarriesPassword(arguments))
        return arguments[1];
    return std::nullopt;
}
