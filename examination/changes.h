#pragma once
// Whether the examination on screen holds work that no file holds: answers,
// personal data or opinion changed since it was last saved, loaded or begun.
// The examination counts as changed when the file that saving it now would
// write differs from the file of that moment, so typing a letter and taking
// it back again changes nothing.
#include "examination/examination_record.h"

// The record as it stands is the examination's saved or loaded state.
void MarkExaminationUnchanged();
// The record just emptied by the new-examination command is the new
// examination's state, as the emptied personal-data window will hand it back
// ("férfi" checked), so closing that window untouched changes nothing.
void MarkNewExaminationUnchanged();
bool ExaminationChanged();

// The recovery copy (examination/autosave.h) of a changed examination. An
// examination that a file already holds leaves the last copy alone, so a
// look at a window after a crash does not overwrite the copy it left.
void AutosaveChanges();
