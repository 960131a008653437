// The password file on any bytes. Reading gives at most nine characters of
// the 20th line or one of the runtime's failures. Setting a password (the
// first bytes of the input) into the rest of the input as a file gives a file
// that reads back exactly that password, with every other line as it was.
#include "fuzz_check.h"
#include "runtime/cp1250.h"
#include "runtime/errors.h"
#include "runtime/password_file.h"
#include "runtime/textfile.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::size_t kPasswordLine = 20;

std::vector<std::string> Lines(const std::string& content)
{
    TextFileReader reader = TextFileReader::FromContent(content);
    std::vector<std::string> lines;
    std::string line;
    while (reader.readLine(line))
        lines.push_back(line);
    return lines;
}

void CheckReading(const std::string& content)
{
    std::string password;
    try {
        TextFileReader reader = TextFileReader::FromContent(content);
        password = ReadAccessPassword(reader);
    } catch (const RuntimeError&) {
        return;
    }
    const std::vector<std::string> lines = Lines(content);
    Require(lines.size() >= kPasswordLine, "a password comes from a 20th line");
    Require(password.size() <= 9, "a password has one digit's length");
    Require(lines[kPasswordLine - 1].compare(21, password.size(), password) == 0, "the password stands at 22");
}

void CheckSetting(const std::string& password, const std::string& content)
{
    if (!AccessPasswordProblem(FromCp1250(password)).isEmpty())
        return;
    const std::string written = WithAccessPassword(content, password);
    TextFileReader reader = TextFileReader::FromContent(written);
    Require(ReadAccessPassword(reader) == password, "the file holds the password set");

    const std::vector<std::string> before = Lines(content);
    const std::vector<std::string> after = Lines(written);
    Require(after.size() == std::max(before.size(), kPasswordLine), "no line is lost or added beyond the 20th");
    for (std::size_t i = 0; i < after.size(); ++i) {
        const std::string old = i < before.size() ? before[i] : std::string();
        if (i == kPasswordLine - 1)
            Require(after[i].substr(0, 20) == (old.substr(0, 20) + std::string(20, ' ')).substr(0, 20),
                    "the 20th line keeps its first 20 characters");
        else
            Require(after[i] == old, "every other line stays");
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input = InputBytes(data, size);
    CheckReading(input);
    if (input.empty())
        return 0;
    const std::size_t length = 1 + static_cast<unsigned char>(input[0]) % 9;
    if (input.size() > length)
        CheckSetting(input.substr(1, length), input.substr(1 + length));
    return 0;
}
