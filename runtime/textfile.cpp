#include "runtime/textfile.h"

#include "runtime/cp1250.h"
#include "runtime/errors.h"
#include "runtime/whole_file.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <utility>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

std::FILE* OpenNative(const std::string& path, const char* mode)
{
    const QString name = FromCp1250(path);
#ifdef _WIN32
    return _wfopen(reinterpret_cast<const wchar_t*>(name.utf16()), QString::fromLatin1(mode).toStdWString().c_str());
#else
    return std::fopen(QFile::encodeName(name).constData(), mode);
#endif
}

// The runtime code for the error that the last call left in errno. A file in a
// folder that does not exist is an invalid file name, not a missing file.
int LastErrorCode(const std::string& path)
{
    const int osError = errno;
    const int code = InOutCodeFromErrno(osError);
    if (code == iocode::FileNotFound && !QFileInfo(FromCp1250(path)).absoluteDir().exists())
        return iocode::InvalidFilename;
    return code;
}

// Opens the file for writing, emptied. A file it creates is for the user
// alone (read and write for its owner only, whatever the umask): it may hold a
// subject's data. A file that exists keeps its mode.
std::FILE* CreateNative(const std::string& path)
{
#ifdef _WIN32
    return OpenNative(path, "wb");
#else
    const QByteArray name = QFile::encodeName(FromCp1250(path));
    constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;
    int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kOwnerOnly);
    if (fd >= 0)
        ::fchmod(fd, kOwnerOnly);
    else if (errno == EEXIST)
        fd = ::open(name.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file)
        ::close(fd);
    return file;
#endif
}

std::FILE* OrThrow(std::FILE* file, const std::string& path)
{
    if (!file)
        throw InOutError(LastErrorCode(path));
    return file;
}

std::string ReadAll(std::FILE* file, const std::string& path)
{
    // Unbuffered, each read goes straight into the text: an examination file
    // comes in with one read and is copied nowhere else.
    std::setvbuf(file, nullptr, _IONBF, 0);
    constexpr std::size_t kChunk = 16384;
    std::string content;
    std::size_t size = 0;
    std::size_t n;
    // A short read is the end of the file (or an error): no further read to learn it.
    do {
        content.resize(size + kChunk);
        n = std::fread(content.data() + size, 1, kChunk, file);
        size += n;
    } while (n == kChunk);
    content.resize(size);
    const bool failed = std::ferror(file);
    const int code = failed ? LastErrorCode(path) : 0;
    std::fclose(file);
    if (failed)
        throw InOutError(code);
    return content;
}

}

TextFileReader::TextFileReader(const std::string& path)
    : TextFileReader(Content{}, ReadAll(OrThrow(OpenNative(path, "rb"), path), path))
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

bool TextFileReader::atEnd() const
{
    return pos_ >= content_.size();
}

bool TextFileReader::readLine(std::string& line)
{
    if (atEnd())
        return false;
    // One pass over the bytes: find_first_of would search the set for each byte.
    const auto lineEnd = std::find_if(content_.begin() + static_cast<std::ptrdiff_t>(pos_), content_.end(),
                                      [](char c) { return c == '\r' || c == '\n'; });
    if (lineEnd == content_.end()) {
        line.assign(content_, pos_);
        pos_ = content_.size();
        return true;
    }
    const auto end = static_cast<std::size_t>(lineEnd - content_.begin());
    line.assign(content_, pos_, end - pos_);
    pos_ = end + 1;
    if (content_[end] == '\r' && pos_ < content_.size() && content_[pos_] == '\n')
        ++pos_;
    return true;
}

TextFileWriter::TextFileWriter(const std::string& path) : file_(OrThrow(CreateNative(path), path)) {}

TextFileWriter::~TextFileWriter()
{
    if (file_)
        std::fclose(file_);
}

void TextFileWriter::write(const std::string& text)
{
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size())
        throw InOutError(InOutCodeFromErrno(errno));
}

void TextFileWriter::writeLine(const std::string& line)
{
    write(line);
    write("\r\n");
}

void TextFileWriter::close()
{
    const bool failed = std::fflush(file_) != 0;
    const int osError = errno;
    const bool closeFailed = std::fclose(file_) != 0;
    file_ = nullptr;
    if (failed || closeFailed)
        throw InOutError(InOutCodeFromErrno(failed ? osError : errno));
}

std::string LoadFileText(const std::string& path)
{
    std::FILE* file = OpenNative(path, "rb");
    if (!file)
        throw CannotOpenFile(path);
    try {
        return ReadAll(file, path);
    } catch (const InOutError&) {
        throw CannotOpenFile(path);
    }
}

// Through the whole-file writer: a save that fails half-way never loses the
// list, help text or opinion that was there.
void SaveFileText(const std::string& path, const std::string& text)
{
    WriteWholeFile(path, text, CreateFailure::CannotCreateFile);
}

bool FileExists(const std::string& path)
{
    return QFileInfo(FromCp1250(path)).isFile();
}
