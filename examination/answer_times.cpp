/*
 * Reads and writes the companion file of answer times and supplies the clock that times answers.
 * Reading keeps only well-formed "item;milliseconds" lines whose item has an answer line, and
 * parses both numbers by hand with bounded digit counts. Writing renders the record's times and
 * replaces the whole file. A missing companion file means no times, and tests can swap the clock
 * through the same static slot that the default reads from.
 */
#include "examination/answer_times.h"

#include "questionnaire/item_rule.h"
#include "runtime/errors.h"
#include "runtime/textfile.h"
#include "runtime/whole_file.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <utility>

namespace {

const std::string kExtension = ".ido";
// Twelve digits are years of milliseconds; more could overflow.
constexpr std::size_t kMaxMillisecondDigits = 12;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsAllDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

// Callers bound the length first: at most 3 digits for an item and 12 for milliseconds. The
// largest value is therefore 999999999999, far inside int64.
std::int64_t DigitsValue(std::string_view digits)
{
    std::int64_t value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

// Whether a file name ends in ".ido" in any letter case, as Windows compares names.
// An item number as written: 1 to 162 without leading zeros.
std::optional<int> ItemNumber(std::string_view digits)
{
    // Rejects "0", "017" and "1000" before converting; "163" converts but fails the range check
    // below.
    if (!IsAllDigits(digits) || digits.size() > 3 || digits[0] == '0')
        return std::nullopt;
    const int item = static_cast<int>(DigitsValue(digits));
    if (item > kItemCount)
        return std::nullopt;
    return item;
}

// One line "item;milliseconds"; none for anything else.
std::optional<std::pair<int, std::int64_t>> TimeLine(std::string_view line)
{
    // The first ";" splits the line: "12;3400" gives item 12 and 3400 ms, while "12;34;5" fails
    // because its tail holds a ";".
    const std::size_t separator = line.find(';');
    if (separator == std::string_view::npos)
        return std::nullopt;
    const std::optional<int> item = ItemNumber(line.substr(0, separator));
    const std::string_view milliseconds = line.substr(separator + 1);
    if (!item || !IsAllDigits(milliseconds) || milliseconds.size() > kMaxMillisecondDigits)
        return std::nullopt;
    return std::pair(*item, DigitsValue(milliseconds));
}

AnswerClock& Clock()
{
    // The default clock gives the steady clock's milliseconds since its epoch, so only differences
    // between readings mean anything.
    static AnswerClock clock = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
    return clock;
}

}

Path AnswerTimesPathFor(const Path& examinationPath)
{
    std::filesystem::path times = examinationPath.fs();
    // An examination file that is itself named ".ido" never meets its companion.
    if (Path(times.extension()).shown().compare(QString::fromStdString(kExtension), Qt::CaseInsensitive) == 0)
        times += kExtension;
    else
        times.replace_extension(kExtension);
    return Path(times);
}

std::optional<int> AnswerLineItem(std::string_view line)
{
    // Without a ":" the whole line is taken as the item number, so a line holding just "17" counts
    // as item 17.
    return ItemNumber(line.substr(0, line.find(':')));
}

std::string AnswerTimesFileBytes(const AnswerTimes& times)
{
    std::string bytes;
    for (const auto& [item, milliseconds] : times)
        bytes += std::to_string(item) + ";" + std::to_string(milliseconds) + "\r\n";
    return bytes;
}

AnswerTimes ReadAnswerTimes(TextFileReader& reader, const AnswerList& answers)
{
    std::set<int> answered;
    for (const std::string& line : answers.lines())
        if (const std::optional<int> item = AnswerLineItem(line))
            answered.insert(*item);
    AnswerTimes times;
    std::string_view line;
    while (reader.readLine(line))
        if (const auto time = TimeLine(line); time && answered.contains(time->first))
            times[time->first] = time->second;
    return times;
}

void ReadAnswerTimesBeside(const Path& examinationPath, ExaminationRecord& record)
{
    std::optional<TextFileReader> reader;
    // Only opening is guarded. A missing file clears the times; any other open error, and any
    // error while reading, propagates.
    try {
        reader.emplace(AnswerTimesPathFor(examinationPath));
    } catch (const InOutError& error) {
        if (error.code() != iocode::FileNotFound)
            throw;
        record.Times.clear();
        return;
    }
    record.Times = ReadAnswerTimes(*reader, record.Answers);
}

void WriteAnswerTimesBeside(const Path& examinationPath, const ExaminationRecord& record)
{
    WriteWholeFile(AnswerTimesPathFor(examinationPath), AnswerTimesFileBytes(record.Times));
}

AnswerClock SetAnswerClock(AnswerClock clock)
{
    return std::exchange(Clock(), std::move(clock));
}

std::int64_t AnswerClockMilliseconds()
{
    return Clock()();
}
