// The command line on any bytes: arguments separated by NUL bytes (none for
// no bytes at all), taken as the system gives them (UTF-8) and turned into
// code page 1250 as the program does. The key is what stands before the first
// "=", the value what stands between it and the last ";", and the password
// and the file come only from the two forms the program knows.
#include "runtime/command_line.h"
#include "fuzz_check.h"
#include "runtime/cp1250.h"

namespace {

std::vector<std::string> Arguments(const std::string& input)
{
    std::vector<std::string> arguments;
    if (input.empty())
        return arguments;
    std::size_t start = 0;
    for (std::size_t end; (end = input.find('\0', start)) != std::string::npos; start = end + 1)
        arguments.push_back(ToCp1250(QString::fromUtf8(input.substr(start, end - start))));
    arguments.push_back(ToCp1250(QString::fromUtf8(input.substr(start))));
    return arguments;
}

void CheckKeyAndValue(const std::string& argument)
{
    const std::string key = ArgumentKey(argument);
    const std::string value = ArgumentValue(argument);
    const std::size_t equals = argument.find('=');
    if (equals == std::string::npos) {
        Require(key.empty() && value.empty(), "no \"=\", no key and no value");
        return;
    }
    Require(key == argument.substr(0, equals), "the key stands before the first \"=\"");
    if (value.empty())
        return;
    const std::size_t semicolon = equals + 1 + value.size();
    Require(argument.compare(equals + 1, value.size(), value) == 0, "the value follows the \"=\"");
    Require(semicolon == argument.rfind(';'), "the value ends at the last \";\"");
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string> arguments = Arguments(InputBytes(data, size));
    for (const std::string& argument : arguments)
        CheckKeyAndValue(argument);

    const bool passwordForm = arguments.size() == 2 && ArgumentKey(arguments[0]) == "_ass";
    const std::optional<std::string> password = CommandLinePassword(arguments);
    Require(password.has_value() == (passwordForm && !ArgumentValue(arguments[0]).empty()),
            "a password only from a first of two arguments with the key \"_ass\"");
    if (password)
        Require(*password == ArgumentValue(arguments[0]), "the password is the first argument's value");

    const std::optional<std::string> file = CommandLineExaminationFile(arguments);
    if (arguments.size() == 1)
        Require(file == arguments[0], "one argument is the file");
    else if (passwordForm)
        Require(file == arguments[1], "after the password comes the file");
    else
        Require(!file, "no other form names a file");
    return 0;
}
