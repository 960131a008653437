/*
 * Reads the twentieth line and cuts the password out by the one-digit length that precedes it. It
 * throws on a short file, a short line or a length that is not a digit.
 */
#include "app/password_file.h"

#include "runtime/errors.h"
#include "runtime/textfile.h"

namespace {

constexpr int kPasswordLine = 20;
constexpr std::size_t kLengthPosition = 20;  // character 21, counted from 0

std::string ReadPasswordLine(const std::string& path)
{
    TextFileReader reader(path);
    std::string line;
    for (int i = 0; i < kPasswordLine; ++i)
        if (!reader.readLine(line))
            throw InOutError(iocode::ReadBeyondEnd);
    return line;
}

}

std::string ReadAccessPassword(const std::string& path)
{
    const std::string line = ReadPasswordLine(path);
    if (line.size() <= kLengthPosition)
        throw InOutError(iocode::ReadBeyondEnd);
    const char digit = line[kLengthPosition];
    if (digit < '0' || digit > '9')
        throw ConvertError(std::string(1, digit));
    // For example, a '4' at index 20 needs a line of at least 25 characters, and the password is
    // indices 21 to 24.
    const std::size_t length = static_cast<std::size_t>(digit - '0');
    if (line.size() < kLengthPosition + 1 + length)
        throw InOutError(iocode::ReadBeyondEnd);
    return line.substr(kLengthPosition + 1, length);
}
