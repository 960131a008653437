#pragma once
// Writing a whole file without ever losing the one it replaces: the bytes go
// to a temporary file in the same folder, which takes the old file's place
// only once every byte is on the disk (a full disk is found before, not after,
// the old file is gone). On any failure the old file stands unchanged and
// InOutError is thrown with the runtime code. A symbolic link in the file's
// place is replaced, never written through; a folder, device or pipe of the
// name is never replaced. Copies left in the folder by a writer that died
// are removed before the next write there.
#include "runtime/path.h"

#include <functional>
#include <string>

class QIODevice;

// Creates or replaces the file with the bytes. A file
// marked read-only is never replaced ("File access denied"), as on the
// original platform, also for an administrator. A new file is readable and
// writable by its owner only; a file replaced keeps its mode.
// A file that cannot be created (a missing folder, a read-only file, a folder
// in its place) is reported by its runtime code, or, for the whole-file save of
// a control's text, as "Cannot create file %s". Bytes that do not all get to
// disk are reported by their runtime code either way.
enum class CreateFailure { RuntimeCode, CannotCreateFile };
void WriteWholeFile(const Path& path, const std::string& bytes,
                    CreateFailure report = CreateFailure::RuntimeCode);

// How the bytes reach the open temporary file; false when they did not all
// get there. Tests install a writer that fails (a full disk) and get back the
// one it replaces. It also runs on the autosave's writer thread.
using WholeFileWriter = std::function<bool(QIODevice& file, const std::string& bytes)>;
WholeFileWriter SetWholeFileWriter(WholeFileWriter writer);
