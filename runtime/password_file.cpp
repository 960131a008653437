/*
 * Reads and writes the access password held at a fixed place in the 20th line of a code page 1250
 * text file. Writing checks the password first, then splits the file's bytes into lines as the
 * readers would, rewrites only the 20th line and joins everything again. The other lines and any
 * bytes after an end-of-file byte come back unchanged.
 */
#include "runtime/password_file.h"

#include "runtime/cp1250.h"
#include "runtime/errors.h"
#include "runtime/textfile.h"
#include "runtime/whole_file.h"

#include <QList>
#include <algorithm>
#include <vector>

namespace {

constexpr int kPasswordLine = 20;
constexpr std::size_t kLengthPosition = 20;  // character 21, counted from 0
constexpr qsizetype kLongestPassword = 9;    // its length is one digit
const std::string kLineEnd = "\r\n";
constexpr char kEndOfFile = '\x1a';          // the readers stop at this byte

// Reads 20 lines and keeps only the last one; a file that ends before its 20th line throws
// ReadBeyondEnd.
std::string ReadPasswordLine(TextFileReader& reader)
{
    std::string line;
    for (int i = 0; i < kPasswordLine; ++i)
        if (!reader.readLine(line))
            throw InOutError(iocode::ReadBeyondEnd);
    return line;
}

bool InCodePage1250(char32_t character)
{
    // A character the code page lacks comes back from the round trip as another character, so the
    // comparison fails.
    const QString text = QString::fromUcs4(&character, 1);
    return FromCp1250(ToCp1250(text)) == text;
}

// The file's lines, each with its own end (CR LF, CR or LF; the last may have
// none), as the readers split them; `rest` is what follows an end-of-file byte.
struct Lines {
    std::vector<std::string> lines;
    std::string rest;
};

Lines SplitLines(const std::string& content)
{
    // min turns npos, when there is no end-of-file byte, into the content's size. For
    // "a\r\nb\rc\x1az" the lines are "a\r\n", "b\r" and "c", and rest is "\x1az".
    const std::size_t end = std::min(content.find(kEndOfFile), content.size());
    Lines file{{}, content.substr(end)};
    for (std::size_t start = 0; start < end;) {
        std::size_t next = std::min(content.find_first_of("\r\n", start), end);
        if (next < end)
            next += content.compare(next, 2, kLineEnd) == 0 ? 2 : 1;
        file.lines.push_back(content.substr(start, next - start));
        start = next;
    }
    return file;
}

std::string WithoutLineEnd(const std::string& line)
{
    return line.substr(0, line.find_first_of("\r\n"));
}

std::string PasswordLine(const std::string& oldLine, const std::string& password)
{
    // An old line "abc" with password "pw" becomes "abc", 17 blanks, "2pw" and CR LF, and anything
    // past the 20th character is dropped. The password must be 0 to 9 bytes so that its length
    // stays one digit.
    std::string own = WithoutLineEnd(oldLine).substr(0, kLengthPosition);
    own.resize(kLengthPosition, ' ');
    return own + static_cast<char>('0' + password.size()) + password + kLineEnd;
}

}

std::string WithAccessPassword(const std::string& content, const std::string& password)
{
    Lines file = SplitLines(content);
    // For content "x" the lines become "x\r\n", eighteen "\r\n" lines and an empty 20th line that
    // PasswordLine then fills.
    if (file.lines.size() < kPasswordLine) {
        // The lines added after the last one need it to end first.
        if (!file.lines.empty() && WithoutLineEnd(file.lines.back()) == file.lines.back())
            file.lines.back() += kLineEnd;
        file.lines.resize(kPasswordLine, kLineEnd);
        file.lines.back().clear();
    }
    std::string& line = file.lines[kPasswordLine - 1];
    line = PasswordLine(line, password);
    std::string result;
    for (const std::string& each : file.lines)
        result += each;
    return result + file.rest;
}

std::string ReadAccessPassword(const Path& path)
{
    TextFileReader reader(path);
    return ReadAccessPassword(reader);
}

std::string ReadAccessPassword(TextFileReader& reader)
{
    const std::string line = ReadPasswordLine(reader);
    // A line of 20 characters followed by "3abc" yields "abc"; a digit 0 yields an empty password.
    if (line.size() <= kLengthPosition)
        throw InOutError(iocode::ReadBeyondEnd);
    const char digit = line[kLengthPosition];
    if (digit < '0' || digit > '9')
        throw ConvertError(std::string(1, digit));
    const std::size_t length = static_cast<std::size_t>(digit - '0');
    if (line.size() < kLengthPosition + 1 + length)
        throw InOutError(iocode::ReadBeyondEnd);
    return line.substr(kLengthPosition + 1, length);
}

QString AccessPasswordProblem(const QString& password)
{
    if (password.isEmpty())
        return QStringLiteral("A jelszó nem lehet üres.");
    const QList<uint> characters = password.toUcs4();
    // Each character is checked before the length, so an over-long password with a bad character
    // reports the character, at its 1-based position counted in Unicode characters.
    for (qsizetype i = 0; i < characters.size(); ++i) {
        if (characters[i] < 0x20)
            return QStringLiteral("A jelszóban nem lehet vezérlőkarakter (például sorvége vagy tabulátor).");
        if (!InCodePage1250(characters[i]))
            return QStringLiteral("A jelszó %1. karaktere nem lehet benne: a jelszófájl csak az 1250-es "
                                  "(közép-európai) kódlap betűit és jeleit tudja tárolni.")
                .arg(i + 1);
    }
    // Code page 1250 has one byte per character, so nine characters are nine bytes, the most that
    // one length digit can describe.
    if (characters.size() > kLongestPassword)
        return QStringLiteral("A jelszó legfeljebb %1 karakter lehet.").arg(kLongestPassword);
    return QString();
}

void WriteAccessPassword(const Path& path, const QString& password)
{
    // The password is checked before the file is read or touched.
    const QString problem = AccessPasswordProblem(password);
    if (!problem.isEmpty())
        throw RuntimeError(ToCp1250(problem));
    const std::string content = FileExists(path) ? LoadFileText(path) : std::string();
    WriteWholeFile(path, WithAccessPassword(content, ToCp1250(password)));
}
