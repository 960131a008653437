/*
 * Converts paths between the native file-system form, Qt strings and code page 1250 display text,
 * and offers a filtered folder listing and a folder check. On Linux the bytes stay the name of
 * record, and a name that does not survive the trip to a QString and back is refused before Qt
 * sees it.
 */
#include "runtime/path.h"

#include "runtime/cp1250.h"
#include "runtime/errors.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <system_error>

// On Windows the native form is UTF-16 (wchar_t) and QString converts both
// ways without loss; on Linux it is the name's bytes, which QFile's name
// coding (UTF-8) turns into Unicode and back.
Path Path::FromQString(const QString& name)
{
#ifdef _WIN32
    return Path(std::filesystem::path(name.toStdWString()));
#else
    return Path(std::filesystem::path(QFile::encodeName(name).toStdString()));
#endif
}

Path Path::FromArgument(const std::string& argument)
{
#ifdef _WIN32
    return FromQString(QString::fromStdString(argument));
#else
    // On Linux the argument's bytes become the path as they are, with no decoding.
    return Path(std::filesystem::path(argument));
#endif
}

QString Path::shown() const
{
#ifdef _WIN32
    return QDir::toNativeSeparators(QString::fromStdWString(path_.native()));
#else
    return QFile::decodeName(QByteArray::fromStdString(path_.native()));
#endif
}

std::string Path::shownCp1250() const
{
    return ToCp1250(shown());
}

bool Path::decodes() const
{
#ifdef _WIN32
    return true;
#else
    // True only when the shown text converts back to the same bytes.
    return FromQString(shown()) == *this;
#endif
}

QString QtFileName(const Path& path)
{
    // A name that converts differently would make Qt work on another file, so such a name is
    // refused as InvalidFilename.
    if (!path.decodes())
        throw InOutError(iocode::InvalidFilename);
    return path.shown();
}

namespace {

template <typename Char>
Char LowerAscii(Char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<Char>(c - 'A' + 'a') : c;
}

// The name (bytes or UTF-16 units) ends with the ASCII extension, letter case aside.
template <typename Name>
bool HasExtension(const Name& name, std::string_view extension)
{
    // Compares the last extension.size() units and lowers only A–Z on both sides, so "REPORT.TXT"
    // ends with ".txt".
    return name.size() >= extension.size() &&
           std::equal(extension.begin(), extension.end(), name.end() - static_cast<std::ptrdiff_t>(extension.size()),
                      [](char wanted, auto c) { return LowerAscii(c) == static_cast<decltype(c)>(LowerAscii(wanted)); });
}

}

std::vector<Path> FilesWithExtension(const Path& folder, std::string_view extension)
{
    std::vector<Path> files;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder.fs(), error), end; !error && entry != end;
         entry.increment(error)) {
        const std::filesystem::path name = entry->path().filename();
        // Names starting with "." are skipped, and so are entries that are not regular files.
        if (name.native().front() != '.' && HasExtension(name.native(), extension) && entry->is_regular_file(error))
            files.emplace_back(entry->path());
        // The per-entry error is cleared so that one unreadable entry does not end the listing. A
        // failing open or step does end it, and the files found so far are returned.
        error.clear();
    }
    return files;
}

bool FolderOfPathExists(const Path& path)
{
    std::error_code error;
    // Any failure gives false instead of an exception.
    return std::filesystem::is_directory(std::filesystem::absolute(path.fs(), error).parent_path(), error);
}
