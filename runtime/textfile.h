#pragma once
// Text files of code page 1250 lines, as the runtime reads and writes them:
// a line ends at CR (one LF right after it is skipped) or at a lone LF, a byte
// 26 ends the file, and every line written ends with CR LF. Paths are the
// system's names (runtime/path.h). Every failure throws InOutError with the
// runtime code.
// A file the writers create is readable and writable by its owner only (it
// may hold a subject's data); a file they replace keeps its mode.
#include "runtime/path.h"

#include <cstdio>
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

class TextFileWriter {
public:
    // Creates the file, replacing any content.
    explicit TextFileWriter(const Path& path);
    ~TextFileWriter();
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    void writeLine(const std::string& line);
    void write(const std::string& text);
    // Flushes and closes; a failure to get the bytes to disk throws here.
    void close();

private:
    std::FILE* file_;
};

// Whole-file load and save of a control's text: the bytes unchanged.
// Failures: "Cannot open file %s" and "Cannot create file %s" (also for a
// read-only file); a save whose bytes do not all get to disk leaves the old
// file as it was and carries the runtime code.
std::string LoadFileText(const Path& path);
void SaveFileText(const Path& path, const std::string& text);

// Whether the path names a regular file (a link to one included).
bool FileExists(const Path& path);
