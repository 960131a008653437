#pragma once
// The access password, kept on the 20th line of the password file: character
// 21 is its length n (one decimal digit), characters 22 to 21 + n the password.
#include "runtime/textfile.h"

#include <QString>
#include <string>

// Throws RuntimeError: the file's input/output error, "Read beyond end of file"
// for fewer than 20 lines or a 20th line too short for its password, and
// "'x' is not a valid integer value" for a length that is no digit.
std::string ReadAccessPassword(const Path& path);
// The same from the lines of a reader.
std::string ReadAccessPassword(TextFileReader& reader);

// Why the password file cannot hold this password, said to the examiner in
// Hungarian; empty when it can. It holds one to nine characters of code page
// 1250, none of them a control character (a line end would split the line).
QString AccessPasswordProblem(const QString& password);

// Makes `password` the access password. The 20th line becomes its first 20
// characters as they stood (padded with blanks), the length digit and the
// password, and nothing after it; every other line stays byte for byte. A
// missing file, or one of fewer lines, gets empty lines before the 20th. The
// file is replaced whole or not at all. Throws RuntimeError: the reason the
// password cannot be held, or the file's input/output error.
void WriteAccessPassword(const Path& path, const QString& password);
// The content of a password file with `password` (code page 1250 bytes that
// AccessPasswordProblem accepts) made its access password, as above.
std::string WithAccessPassword(const std::string& content, const std::string& password);
