#pragma once
// The access password, kept on the 20th line of the password file: character
// 21 is its length n (one decimal digit), characters 22 to 21 + n the password.
#include <string>

// Throws RuntimeError: the file's input/output error, "Read beyond end of file"
// for fewer than 20 lines or a 20th line too short for its password, and
// "'x' is not a valid integer value" for a length that is no digit.
std::string ReadAccessPassword(const std::string& path);
