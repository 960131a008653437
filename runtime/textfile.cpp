#include "runtime/textfile.h"

#include "runtime/errors.h"
#include "runtime/whole_file.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <system_error>
#include <utility>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
// The wide name, as the system names the file.
std::FILE* OpenNative(const Path& path, const wchar_t* mode)
{
    return _wfopen(path.fs().c_str(), mode);
}
#else
// The name's own bytes, as the system names the file.
const char* NativeName(const Path& path)
{
    return path.fs().c_str();
}
#endif

// The runtime code for the error that the last call left in errno. A file in a
// folder that does not exist is an invalid file name, not a missing file.
int LastErrorCode(const Path& path)
{
    const int osError = errno;
    const int code = InOutCodeFromErrno(osError);
    if (code == iocode::FileNotFound && !FolderOfPathExists(path))
        return iocode::InvalidFilename;
    return code;
}

bool IsLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

// The first CR or LF from begin on, or end. Sixteen bytes are compared at a
// time where the processor can: an examination file's lines are scanned
// whole at every load.
const char* LineEnd(const char* begin, const char* end)
{
    const char* p = begin;
#if defined(__SSE2__) || defined(_M_X64)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; end - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int found = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
        if (found != 0)
            return p + std::countr_zero(static_cast<unsigned>(found));
    }
#endif
    return std::find_if(p, end, IsLineEnd);
}

// Up to `limit` bytes of a file, and whether more follow. Each read goes
// straight into the chunk, so that an examination file comes in with one
// read and one copy, and no byte is cleared beforehand. Only a regular file is
// read: a device, a pipe or a socket never is, and a pipe named on the command
// line does not block the open either. A file above the limit is refused
// before a byte of it is read, unless only its start is wanted. Failures throw
// InOutError with the runtime code.
enum class Beyond { Refuse, Cut };
std::string ReadRegularFile(const Path& path, std::size_t limit, Beyond beyond, bool& cut)
{
    std::string content;
    char chunk[16384];
#ifdef _WIN32
    std::FILE* file = OpenNative(path, L"rb");
    if (!file)
        throw InOutError(LastErrorCode(path));
    std::setvbuf(file, nullptr, _IONBF, 0);
    std::size_t n;
    do {
        n = std::fread(chunk, 1, std::min(sizeof chunk, limit + 1 - content.size()), file);
        content.append(chunk, n);
    } while (n != 0 && content.size() <= limit);
    const bool failed = std::ferror(file);
    const int code = failed ? LastErrorCode(path) : 0;
    std::fclose(file);
#else
    // The system's own calls: a C library stream costs more than the read.
    const int file = ::open(NativeName(path), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0)
        throw InOutError(LastErrorCode(path));
    struct stat status {};
    if (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(file);
        throw NotARegularFile(path);
    }
    if (beyond == Beyond::Refuse && static_cast<std::uintmax_t>(status.st_size) > limit) {
        ::close(file);
        throw FileTooLarge(path);
    }
    ssize_t n = 0;
    while (content.size() <= limit && (n = ::read(file, chunk, std::min(sizeof chunk, limit + 1 - content.size()))) != 0) {
        if (n > 0)
            content.append(chunk, static_cast<std::size_t>(n));
        else if (errno != EINTR)
            break;
    }
    const bool failed = n < 0;
    const int code = failed ? LastErrorCode(path) : 0;
    ::close(file);
#endif
    if (failed)
        throw InOutError(code);
    cut = content.size() > limit;
    if (cut && beyond == Beyond::Refuse)
        throw FileTooLarge(path);  // it grew while it was read
    content.resize(std::min(content.size(), limit));
    return content;
}

std::string ReadWholeFile(const Path& path)
{
    bool cut = false;
    return ReadRegularFile(path, kLargestReadableFile, Beyond::Refuse, cut);
}

}

TextFileReader::TextFileReader(const Path& path) : TextFileReader(Content{}, ReadWholeFile(path))
{
}

TextFileReader::TextFileReader(Content, std::string content) : content_(std::move(content))
{
    const auto eof = content_.find('\x1a');
    if (eof != std::string::npos)
        content_.resize(eof);
}

TextFileReader TextFileReader::FromContent(std::string content)
{
    return TextFileReader(Content{}, std::move(content));
}

bool TextFileReader::readLine(std::string_view& line)
{
    if (atEnd())
        return false;
    const char* begin = content_.data() + pos_;
    const char* contentEnd = content_.data() + content_.size();
    const char* end = LineEnd(begin, contentEnd);
    line = std::string_view(begin, static_cast<std::size_t>(end - begin));
    pos_ += line.size() + 1;
    if (end != contentEnd && *end == '\r' && pos_ < content_.size() && content_[pos_] == '\n')
        ++pos_;
    return true;
}

bool TextFileReader::readLine(std::string& line)
{
    std::string_view view;
    if (!readLine(view))
        return false;
    line.assign(view);
    return true;
}

void TextFileWriter::write(const std::string& text)
{
    bytes_ += text;
}

void TextFileWriter::writeLine(const std::string& line)
{
    write(line);
    write("\r\n");
}

void TextFileWriter::close()
{
    WriteWholeFile(path_, bytes_);
}

std::string LoadFileText(const Path& path)
{
    try {
        return ReadWholeFile(path);
    } catch (const InOutError&) {
        throw CannotOpenFile(path);
    }
}

// Through the whole-file writer: a save that fails half-way never loses the
// list, help text or opinion that was there.
void SaveFileText(const Path& path, const std::string& text)
{
    WriteWholeFile(path, text, CreateFailure::CannotCreateFile);
}

FileStart ReadFileStart(const Path& path, std::size_t size)
{
    FileStart start;
    start.bytes = ReadRegularFile(path, size, Beyond::Cut, start.cut);
    return start;
}

bool FileExists(const Path& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path.fs(), error);
}
