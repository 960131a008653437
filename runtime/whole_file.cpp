#include "runtime/whole_file.h"

#include "runtime/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <mutex>
#include <utility>

#ifdef _WIN32
#include <QSaveFile>
#else
#include <QRandomGenerator>
#include <algorithm>
#include <iterator>
#include <string_view>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Whole files are also written off the user-interface thread (the answer
// autosave), so the writer is swapped and taken under a lock.
std::mutex writerMutex;

WholeFileWriter& Writer()
{
    static WholeFileWriter writer = [](QIODevice& file, const std::string& bytes) {
        const auto size = static_cast<qint64>(bytes.size());
        return file.write(bytes.data(), size) == size;
    };
    return writer;
}

WholeFileWriter CurrentWriter()
{
    std::lock_guard lock(writerMutex);
    return Writer();
}

bool IsReadOnly(const QFileInfo& target)
{
    return target.exists() && !(target.permissions() & QFileDevice::WriteOwner);
}

// The runtime code of a file that cannot be created: a folder that does not
// exist is an invalid file name; otherwise the system's reason, and access
// denied when it gave none (a folder or a read-only file in the way).
int CreateFailureCode(const QFileInfo& target, int osError)
{
    if (!target.absoluteDir().exists())
        return iocode::InvalidFilename;
    if (target.isDir() || osError == 0)
        return iocode::AccessDenied;
    return InOutCodeFromErrno(osError);
}

[[noreturn]] void ThrowCannotCreate(CreateFailure report, const Path& path, int code)
{
    if (report == CreateFailure::CannotCreateFile)
        throw CannotCreateFile(path);
    throw InOutError(code);
}

#ifndef _WIN32

bool IsLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The temporary copy of a file is its name followed by "." and six letters or
// digits, in the same folder. A copy whose writer died (a crash, a kill, a
// power cut) before it took the file's place holds a full copy of what it was
// writing; it is removed before the next write in its folder. A writer holds
// an exclusive lock on its copy for as long as it writes, and the system
// drops the lock when the writer dies: a locked copy is another writer's,
// still at work. Only names NAME.EXT.XXXXXX count, EXT being one of the
// files written whole.
bool IsTemporaryCopyName(std::string_view name)
{
    constexpr std::size_t kSuffix = 7;  // ".XXXXXX"
    if (name.size() <= kSuffix || name[name.size() - kSuffix] != '.' ||
        !std::all_of(name.end() - kSuffix + 1, name.end(), IsLetterOrDigit))
        return false;
    const QString file = QFile::decodeName(QByteArray(name.data(), static_cast<qsizetype>(name.size() - kSuffix)));
    static const char* const kExtensions[] = {".plr", ".htm", ".txt", ".dat", ".csv"};
    return std::any_of(std::begin(kExtensions), std::end(kExtensions), [&](const char* extension) {
        return file.size() > 4 && file.endsWith(QLatin1String(extension), Qt::CaseInsensitive);
    });
}

void RemoveIfAbandoned(int folder, const char* name)
{
    const int copy = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (copy < 0)
        return;
    struct stat status {};
    if (::fstat(copy, &status) == 0 && S_ISREG(status.st_mode) && ::flock(copy, LOCK_EX | LOCK_NB) == 0)
        ::unlinkat(folder, name, 0);
    ::close(copy);
}

void RemoveAbandonedCopies(int folder)
{
    const int listing = ::dup(folder);
    DIR* entries = listing < 0 ? nullptr : ::fdopendir(listing);
    if (!entries) {
        if (listing >= 0)
            ::close(listing);
        return;
    }
    while (const dirent* entry = ::readdir(entries))
        if (IsTemporaryCopyName(entry->d_name))
            RemoveIfAbandoned(folder, entry->d_name);
    ::closedir(entries);
}

QByteArray RandomSuffix()
{
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray suffix(".");
    for (int i = 0; i < 6; ++i)
        suffix += kLetters[QRandomGenerator::system()->bounded(int(sizeof kLetters - 1))];
    return suffix;
}

// A file descriptor closed with its owner.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

private:
    int fd_;
};

// The temporary copy being written. It has a name in the folder only while
// it is locked, and loses it again unless it has taken the file's place.
// Where the file system can, it is written without a name and named only
// once its bytes are on the disk, right before the rename: a writer killed
// while writing leaves nothing behind.
class TemporaryCopy {
public:
    TemporaryCopy(int folder, const QByteArray& name, mode_t mode) : folder_(folder), name_(name)
    {
        if (::access("/proc/self/fd", X_OK) == 0) {
            file_ = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
            if (file_ >= 0 && ::flock(file_, LOCK_EX) != 0)
                closeFile();
            unnamed_ = file_ >= 0;
        }
        for (int attempt = 0; file_ < 0 && attempt < 100; ++attempt) {
            temporaryName_ = name_ + RandomSuffix();
            file_ = ::openat(folder, temporaryName_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (file_ < 0) {
                temporaryName_.clear();  // not ours
                if (errno != EEXIST)
                    return;
            }
        }
        if (file_ >= 0) {
            ::flock(file_, LOCK_EX);
            // A new file is for the user alone whatever the umask; a file
            // replaced keeps its mode.
            ::fchmod(file_, mode);
        }
    }

    ~TemporaryCopy()
    {
        if (!temporaryName_.isEmpty())
            ::unlinkat(folder_, temporaryName_.constData(), 0);
        closeFile();
    }

    TemporaryCopy(const TemporaryCopy&) = delete;
    TemporaryCopy& operator=(const TemporaryCopy&) = delete;

    int file() const { return file_; }

    // Gets every byte to the disk and then puts the copy in the file's place,
    // which replaces a symbolic link there rather than the file it points to.
    // The system's error number on failure, 0 on success.
    int commit()
    {
        if (::fdatasync(file_) != 0 || (unnamed_ && !link()))
            return errno;
        if (::renameat(folder_, temporaryName_.constData(), folder_, name_.constData()) != 0)
            return errno;
        temporaryName_.clear();
        const int failed = ::close(std::exchange(file_, -1)) != 0 ? errno : 0;
        ::fsync(folder_);
        return failed == EINTR ? 0 : failed;
    }

private:
    bool link()
    {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(file_);
        for (int attempt = 0; attempt < 100; ++attempt) {
            temporaryName_ = name_ + RandomSuffix();
            if (::linkat(AT_FDCWD, self.constData(), folder_, temporaryName_.constData(), AT_SYMLINK_FOLLOW) == 0)
                return true;
            if (errno != EEXIST)
                break;
        }
        const int osError = errno;
        temporaryName_.clear();
        errno = osError;
        return false;
    }

    void closeFile()
    {
        if (file_ >= 0)
            ::close(std::exchange(file_, -1));
    }

    int folder_;
    QByteArray name_;
    QByteArray temporaryName_;
    int file_ = -1;
    bool unnamed_ = false;
};

// The temporary copy as the writer sees it: a file of the name being written.
class CopyOfFile : public QFile {
public:
    explicit CopyOfFile(const QString& name) : name_(name) {}
    QString fileName() const override { return name_; }

private:
    QString name_;
};

// The mode of the file that the new one replaces, or the owner's read and
// write for a new file.
mode_t ModeOfReplaced(int folder, const QByteArray& name)
{
    struct stat status {};
    if (::fstatat(folder, name.constData(), &status, 0) == 0 && S_ISREG(status.st_mode))
        return status.st_mode & 07777;
    return S_IRUSR | S_IWUSR;
}

void WriteThroughTemporaryCopy(const Path& path, const std::string& bytes, CreateFailure report)
{
    const QString name = path.shown();
    const QFileInfo target(name);
    // Only a regular file or a symbolic link is ever replaced: never a
    // folder, a device or a pipe.
    if (IsReadOnly(target) || (target.exists() && !target.isFile() && !target.isSymLink()))
        ThrowCannotCreate(report, path, iocode::AccessDenied);
    const Descriptor folder(::open(QFile::encodeName(target.absolutePath()).constData(),
                                   O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid())
        ThrowCannotCreate(report, path, CreateFailureCode(target, errno));
    RemoveAbandonedCopies(folder.get());
    const QByteArray fileName = QFile::encodeName(target.fileName());
    TemporaryCopy copy(folder.get(), fileName, ModeOfReplaced(folder.get(), fileName));
    if (copy.file() < 0)
        ThrowCannotCreate(report, path, CreateFailureCode(target, errno));

    // Unbuffered: every write reaches the system at once, and a write the
    // disk refuses fails at once. A write that does not get every byte out
    // is the runtime's "Disk full".
    CopyOfFile file(name);
    if (!file.open(copy.file(), QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
        throw InOutError(InOutCodeFromErrno(errno));
    if (!CurrentWriter()(file, bytes))
        throw InOutError(iocode::DiskFull);
    file.close();
    if (const int osError = copy.commit())
        throw InOutError(InOutCodeFromErrno(osError));
}

#else

// QSaveFile's own commit() does not check that its buffer reached the disk:
// the buffer is flushed and checked first.
void WriteThroughTemporaryCopy(const Path& path, const std::string& bytes, CreateFailure report)
{
    const QString name = path.shown();
    const QFileInfo target(name);
    if (IsReadOnly(target))
        ThrowCannotCreate(report, path, iocode::AccessDenied);
    QSaveFile file(name);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        ThrowCannotCreate(report, path, CreateFailureCode(target, errno));
    if (!CurrentWriter()(file, bytes) || !file.flush() || file.error() != QFileDevice::NoError)
        throw InOutError(iocode::DiskFull);
    errno = 0;
    if (!file.commit())
        throw InOutError(errno == 0 ? iocode::DiskFull : InOutCodeFromErrno(errno));
}

#endif

}

WholeFileWriter SetWholeFileWriter(WholeFileWriter writer)
{
    std::lock_guard lock(writerMutex);
    return std::exchange(Writer(), std::move(writer));
}

void WriteWholeFile(const Path& path, const std::string& bytes, CreateFailure report)
{
    // Qt names files in Unicode: a name that is not UTF-8 would be another file.
    if (!path.decodes())
        ThrowCannotCreate(report, path, iocode::InvalidFilename);
    WriteThroughTemporaryCopy(path, bytes, report);
}
