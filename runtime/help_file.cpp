/*
 * Holds the help window's current file and converts help texts between files with CR LF line ends
 * and memo text separated by "\n".
 */
#include "runtime/help_file.h"

#include "runtime/textfile.h"

Path& HelpFilePath()
{
    static Path path;
    return path;
}

std::string ReadHelpText(const Path& path)
{
    const std::string bytes = LoadFileText(path);
    std::string text;
    text.reserve(bytes.size());
    // A CR followed by LF counts as one line end, so "a\r\nb\rc" reads as "a\nb\nc".
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r') {
            text += bytes[i];
            continue;
        }
        text += '\n';
        if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
    }
    return text;
}

void WriteHelpText(const Path& path, const std::string& text)
{
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            bytes += '\r';
        bytes += c;
    }
    SaveFileText(path, bytes);
}
