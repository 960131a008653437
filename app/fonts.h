#pragma once
// The windows are laid out in pixels for the classic Windows faces ("System",
// "MS Sans Serif", "MS Serif", Arial ...). Where a face is missing, a face with
// the same character widths takes its place, so texts fit where they were
// placed. Called once at start-up, after the application object exists.
void InstallFonts();
