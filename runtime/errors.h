#pragma once
// Failures carry the runtime's standard messages. Every failing operation
// throws one of these; the handler that started the operation reports it
// (runtime/report.h) and the program goes on.
#include <stdexcept>
#include <string>

class Path;

class RuntimeError : public std::runtime_error {
public:
    explicit RuntimeError(const std::string& message) : std::runtime_error(message) {}
    std::string message() const { return what(); }
};

// Input/output error of a text file, by its runtime code.
class InOutError : public RuntimeError {
public:
    explicit InOutError(int code);
    int code() const { return code_; }

private:
    int code_;
};

namespace iocode {
constexpr int FileNotFound = 2;
constexpr int InvalidFilename = 3;
constexpr int TooManyOpenFiles = 4;
constexpr int AccessDenied = 5;
constexpr int ReadBeyondEnd = 100;
constexpr int DiskFull = 101;
constexpr int InvalidNumericInput = 106;
}

// "File not found" for 2 ... "I/O error %d" for a code without a text.
std::string InOutErrorMessage(int code);
// The runtime code of an operating system error number.
int InOutCodeFromErrno(int osError);

// A number that does not convert.
RuntimeError ConvertError(const std::string& text);
// Whole-file loads and saves of a control's text.
RuntimeError CannotOpenFile(const Path& path);
RuntimeError CannotCreateFile(const Path& path);
// A path that names no regular file (a device, a pipe, a socket), and a file
// larger than any the program reads.
RuntimeError NotARegularFile(const Path& path);
RuntimeError FileTooLarge(const Path& path);
