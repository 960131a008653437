#pragma once
// A file's path as the system names it, from the dialogs, the command line and
// the data folder down to the system call. On Linux a name is bytes: usually
// UTF-8, yet any bytes may name a file, and letters beyond code page 1250 are
// common (a home folder "/home/søren"). On Windows a name is UTF-16, which
// std::filesystem::path holds as its wide native form. A path is never code
// page 1250 text: that is only what a record or a file holds.
#include <QString>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class Path {
public:
    Path() = default;
    explicit Path(std::filesystem::path path) : path_(std::move(path)) {}

    // A name Qt gives (a dialog, a listing, a standard folder), as the system
    // spells it.
    static Path FromQString(const QString& name);
    // A command-line argument as the process got it: its bytes on Linux, its
    // UTF-8 on Windows (where the arguments come as UTF-16).
    static Path FromArgument(const std::string& argument);

    const std::filesystem::path& fs() const { return path_; }
    bool empty() const { return path_.empty(); }

    // The path for Qt and for the user, in the platform's separators. A name
    // that is not valid UTF-8 shows its stray bytes as U+FFFD; such a text no
    // longer names the file (see QtFileName).
    QString shown() const;
    // The same for a message of the runtime, whose texts are code page 1250:
    // a letter the code page lacks shows as "?". For the eye only.
    std::string shownCp1250() const;
    // True when Qt's file classes reach this very file through shown().
    bool decodes() const;

    // The last part: the file's name without its folder.
    Path name() const { return Path(path_.filename()); }
    // A file or folder inside this folder.
    Path operator/(std::string_view name) const { return Path(path_ / name); }
    friend bool operator==(const Path&, const Path&) = default;

private:
    std::filesystem::path path_;
};

// The name for Qt's file classes. A path Qt cannot spell (not valid UTF-8) is
// refused as "Invalid filename" (InOutError): Qt would address another file.
QString QtFileName(const Path& path);

// The files of a folder whose names end with the extension (".plr", letter
// case aside), regular files and links to them, hidden files left out, in
// the order the system lists them. Read by the names' own bytes, so a name
// that is not valid UTF-8 is listed too. A folder that cannot be read has none.
std::vector<Path> FilesWithExtension(const Path& folder, std::string_view extension);

// Whether the folder the path lies in exists; a relative path lies in the
// working folder.
bool FolderOfPathExists(const Path& path);
