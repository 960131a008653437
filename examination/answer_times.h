#pragma once
// How long each answer took, kept beside the examination file in a companion
// file of the same name with the extension ".ido": code page 1250, one line
// "item;milliseconds" per answered item in item order, each ending with CR
// LF. The examination file itself does not change, so files saved before
// times were recorded, and other programs that read them, are untouched; an
// examination without a companion file simply has no times.
#include "examination/examination_record.h"
#include "runtime/textfile.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The companion file of an examination file: the same folder and name with
// the extension (from the last ".") replaced by ".ido", or ".ido" appended
// to a name without one. An examination file that is itself named ".ido"
// keeps its whole name and gains another ".ido", so the two never meet.
Path AnswerTimesPathFor(const Path& examinationPath);

// The item number before the first ":" of an answer line; none unless it is
// 1 to 162 written without leading zeros.
std::optional<int> AnswerLineItem(std::string_view line);

std::string AnswerTimesFileBytes(const AnswerTimes& times);
// The times of a companion file that belong to the answers: a line that is
// not "item;milliseconds" (digits only), or names an item without an answer
// line, is left out; of two lines for one item the later counts.
AnswerTimes ReadAnswerTimes(TextFileReader& reader, const AnswerList& answers);

// The record's times from the companion file of its examination file; no
// times when there is no such file. Other failures throw InOutError.
void ReadAnswerTimesBeside(const Path& examinationPath, ExaminationRecord& record);
// Writes the companion file of an examination file, also when the record has
// no times, so that no older file stays beside it. Failures throw InOutError.
void WriteAnswerTimesBeside(const Path& examinationPath, const ExaminationRecord& record);

// The clock of the answer window: monotonic milliseconds from an arbitrary
// start. Tests install their own and get back the one it replaces.
using AnswerClock = std::function<std::int64_t()>;
AnswerClock SetAnswerClock(AnswerClock clock);
std::int64_t AnswerClockMilliseconds();
