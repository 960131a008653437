#pragma once
// Before another examination takes the place of a changed one: the examiner
// saves it, lets it go, or stays with it.
class QWidget;

// True when the examination on screen may be replaced: nothing has changed
// since it was last saved, loaded or begun, or the examiner has saved it or
// chosen not to. A cancelled question, a cancelled save dialog and a failed
// save (reported) all keep it.
bool MayReplaceExamination(QWidget* parent);
