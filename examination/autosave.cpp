#include "examination/autosave.h"

#include "examination/answer_times.h"
#include "examination/examination_file.h"
#include "runtime/errors.h"
#include "runtime/paths.h"
#include "runtime/whole_file.h"

#include <QCoreApplication>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace {

// The examination's file and the companion file of its answer times.
struct Copy {
    Path path;
    std::string bytes;
    Path timesPath;
    std::string timesBytes;
};

// Only the newest copy waits: a newer one replaces it, as it holds every
// answer the older one holds.
class AutosaveWriter {
public:
    AutosaveWriter() : thread_([this] { run(); })
    {
        // The last copy lands before the program's windows and codecs go.
        qAddPostRoutine(FlushAutosave);
    }

    ~AutosaveWriter()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }

    void queue(Copy copy)
    {
        {
            std::lock_guard lock(mutex_);
            waiting_ = std::move(copy);
            ++queued_;
        }
        changed_.notify_all();
    }

    void flush()
    {
        std::unique_lock lock(mutex_);
        const std::uint64_t target = queued_;
        changed_.wait(lock, [&] { return done_ >= target; });
    }

private:
    void run()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [&] { return waiting_ || stopping_; });
            if (!waiting_)
                return;  // stopping, with nothing left to write
            const Copy copy = std::move(*waiting_);
            waiting_.reset();
            const std::uint64_t taken = queued_;
            lock.unlock();
            write(copy);
            lock.lock();
            done_ = taken;
            changed_.notify_all();
        }
    }

    static void write(const Copy& copy)
    {
        try {
            WriteWholeFile(copy.path, copy.bytes);
            WriteWholeFile(copy.timesPath, copy.timesBytes);
        } catch (const RuntimeError&) {
            // The subject goes on answering; the next answer tries again.
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Copy> waiting_;
    std::uint64_t queued_ = 0;  // copies handed over so far
    std::uint64_t done_ = 0;    // of those, the ones written or failed
    bool stopping_ = false;
    std::thread thread_;  // last: it starts once the state above exists
};

// Started by the first copy; at the end of the run it writes what waits and stops.
std::optional<AutosaveWriter>& Writer()
{
    static std::optional<AutosaveWriter> writer;
    return writer;
}

}

void QueueAutosave(const ExaminationRecord& record)
{
    // A record whose file would not read back as it is (a control character
    // in a field) is not copied: the last good copy stays.
    try {
        CheckWritableRecord(record);
    } catch (const RuntimeError&) {
        return;
    }
    if (!Writer())
        Writer().emplace();
    // The path too is taken now: it names this run's installation.
    const Path path = paths::AutosaveFile();
    Writer()->queue({path, ExaminationFileBytes(record), AnswerTimesPathFor(path), AnswerTimesFileBytes(record.Times)});
}

void FlushAutosave()
{
    if (Writer())
        Writer()->flush();
}
