/*
 * Builds the runtime's failure messages. Input/output codes get their standard text, operating
 * system error numbers are mapped to those codes, and failed whole-file loads and saves get a
 * sentence that names the path in code page 1250.
 */
#include "runtime/errors.h"

#include "runtime/path.h"

#include <cerrno>
#include <utility>

namespace {

const std::pair<int, const char*> kMessages[] = {
    {iocode::FileNotFound, "File not found"},
    {iocode::InvalidFilename, "Invalid filename"},
    {iocode::TooManyOpenFiles, "Too many open files"},
    {iocode::AccessDenied, "File access denied"},
    {iocode::ReadBeyondEnd, "Read beyond end of file"},
    {iocode::DiskFull, "Disk full"},
    {iocode::InvalidNumericInput, "Invalid numeric input"},
};

// Operating system error numbers and the runtime codes they are reported by;
// a number not listed is reported as itself ("I/O error %d").
const std::pair<int, int> kErrnoCodes[] = {
    {ENOENT, iocode::FileNotFound},
    {ENOTDIR, iocode::InvalidFilename},
    {ENAMETOOLONG, iocode::InvalidFilename},
    {EINVAL, iocode::InvalidFilename},
    {EMFILE, iocode::TooManyOpenFiles},
    {ENFILE, iocode::TooManyOpenFiles},
    {EACCES, iocode::AccessDenied},
    {EPERM, iocode::AccessDenied},
    {EISDIR, iocode::AccessDenied},
    {EROFS, iocode::AccessDenied},
    {ENOSPC, iocode::DiskFull},
    {EFBIG, iocode::DiskFull},
#ifdef EDQUOT
    {EDQUOT, iocode::DiskFull},
#endif
};

}

// The message is fixed from the code at construction, and code_ never changes, so what() and
// code() agree.
InOutError::InOutError(int code) : RuntimeError(InOutErrorMessage(code)), code_(code) {}

std::string InOutErrorMessage(int code)
{
    // Linear search over the table; a code without a row, say 42, becomes "I/O error 42".
    for (const auto& [known, text] : kMessages)
        if (known == code)
            return text;
    return "I/O error " + std::to_string(code);
}

int InOutCodeFromErrno(int osError)
{
    for (const auto& [number, code] : kErrnoCodes)
        if (number == osError)
            return code;
    // An unlisted number passes through unchanged, so its message is built by InOutErrorMessage
    // like any runtime code.
    return osError;
}

RuntimeError ConvertError(const std::string& text)
{
    return RuntimeError("'" + text + "' is not a valid integer value");
}

RuntimeError CannotOpenFile(const Path& path)
{
    // shownCp1250 keeps the path in the code page that the rest of the program's texts use.
    return RuntimeError("Cannot open file " + path.shownCp1250());
}

RuntimeError CannotCreateFile(const Path& path)
{
    return RuntimeError("Cannot create file " + path.shownCp1250());
}

RuntimeError NotARegularFile(const Path& path)
{
    return RuntimeError("Cannot open file " + path.shownCp1250() + ": not a regular file");
}

RuntimeError FileTooLarge(const Path& path)
{
    return RuntimeError("Cannot open file " + path.shownCp1250() + ": larger than 16 MiB");
}
