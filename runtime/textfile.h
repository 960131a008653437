#pragma once
// Text files of code page 1250 lines, as the runtime reads and writes them:
// a line ends at CR (one LF right after it is skipped) or at a lone LF, a byte
// 26 ends the file, and every line written ends with CR LF. Paths are the
// system's names (runtime/path.h). Every failure throws InOutError with the
// runtime code, except a path that is no regular file or a file above
// kLargestReadableFile, which are never read and have messages of their own.
// A file the writers create is readable and writable by its owner only (it
// may hold a subject's data); a file they replace keeps its mode.
#include "runtime/path.h"

#include <cstddef>
#include <string>
#include <string_view>

class TextFileReader {
public:
    explicit TextFileReader(const Path& path);
    // The same lines from a file's whole content already in memory.
    static TextFileReader FromContent(std::string content);

    // The next line without its end; false once the file is exhausted.
    bool readLine(std::string& line);
    // The same without a copy: the line stays valid while this reader lives.
    bool readLine(std::string_view& line);
    bool atEnd() const { return pos_ >= content_.size(); }

private:
    struct Content {};
    TextFileReader(Content, std::string content);

    std::string content_;
    std::size_t pos_ = 0;
};

// The lines are gathered and the file is written whole at close(), like any
// whole file: a file it replaces stays as it was unless every byte got to disk.
class TextFileWriter {
public:
    explicit TextFileWriter(const Path& path) : path_(path) {}

    void writeLine(const std::string& line);
    void write(const std::string& text);
    // Creates or replaces the file with what was written; failures throw here.
    void close();

private:
    Path path_;
    std::string bytes_;
};

// Every file is read whole, and only a regular file up to this size (real
// examinations, lists and help texts are a few kilobytes): a device or a pipe
// would never end, and a huge file would take the program's memory.
constexpr std::size_t kLargestReadableFile = 16 * 1024 * 1024;

// The first bytes of a regular file of any size, up to `size` of them, for a
// look at it; `cut` when more follow.
struct FileStart {
    std::string bytes;
    bool cut = false;
};
FileStart ReadFileStart(const Path& path, std::size_t size);

// Whole-file load and save of a control's text: the bytes unchanged.
// Failures: "Cannot open file %s" and "Cannot create file %s" (also for a
// read-only file); a save whose bytes do not all get to disk leaves the old
// file as it was and carries the runtime code.
std::string LoadFileText(const Path& path);
void SaveFileText(const Path& path, const std::string& text);

// Whether the path names a regular file (a link to one included).
bool FileExists(const Path& path);
