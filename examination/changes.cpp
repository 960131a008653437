#include "examination/changes.h"

#include "examination/autosave.h"
#include "examination/examination_file.h"

#include <string>

namespace {
// The file of the examination when it was last saved, loaded or begun.
std::string& Baseline()
{
    static std::string bytes;  // no file is empty: changed until first marked
    return bytes;
}
}

void MarkExaminationUnchanged()
{
    Baseline() = ExaminationFileBytes(Examination());
}

void MarkNewExaminationUnchanged()
{
    ExaminationRecord blank = Examination();
    blank.IsMale = true;
    Baseline() = ExaminationFileBytes(blank);
}

bool ExaminationChanged()
{
    return ExaminationFileBytes(Examination()) != Baseline();
}

void AutosaveChanges()
{
    if (ExaminationChanged())
        QueueAutosave(Examination());
}
