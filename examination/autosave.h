#pragma once
// The recovery copy after every recorded answer: the examination's file,
// exactly as saving it at that moment would write it, as _automentes.plr in
// the archive folder, with its answer times beside it in _automentes.ido. A
// crash then costs no answer whose copy has landed.
//
// One writer in the background writes the copies, so the subject never waits
// for the disk: handing a copy over takes its bytes and returns at once. The
// writer always writes the newest copy handed over, whole and atomically as
// any whole file, one after the other, so an older copy never lands after a
// newer one. Silent: a copy that cannot be written leaves the last one whole
// and stops nothing; the next answer tries again. A record that could not be
// written as it reads back (a control character in a single-line field) is
// not copied, so the copy never becomes such a file. Both calls belong to the
// user-interface thread.
#include "examination/examination_record.h"

// Hands the record's file, as it is now, to the writer.
void QueueAutosave(const ExaminationRecord& record);

// Returns once the copy last handed over has been written or has failed.
// Whatever reads or replaces the copy, or ends the run, flushes first.
void FlushAutosave();
