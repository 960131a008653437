#include "runtime/whole_file.h"

#include "runtime/errors.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <mutex>
#include <utility>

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
    const QString name = path.shown();
    const QFileInfo target(name);
    if (IsReadOnly(target))
        ThrowCannotCreate(report, path, iocode::AccessDenied);
    const bool created = !target.exists();
    QSaveFile file(name);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        ThrowCannotCreate(report, path, CreateFailureCode(target, errno));
    // A new file is for the user alone, whatever the umask: it may hold a
    // subject's data. A file replaced keeps its mode (QSaveFile copies it).
    if (created)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A write that does not get every byte out is the runtime's "Disk full".
    // An uncommitted temporary file is removed with its QSaveFile.
    if (!CurrentWriter()(file, bytes))
        throw InOutError(iocode::DiskFull);
    errno = 0;
    if (!file.commit())
        throw InOutError(errno == 0 ? iocode::DiskFull : InOutCodeFromErrno(errno));
}
