#pragma once
// The windows are laid out in pixels for the classic Windows faces ("System",
// "MS Sans Serif", "MS Serif", Arial ...). Where a face is missing, a face with
// the same character widths takes its place, so texts fit where they were
// placed. Called once at start-up, after the application object exists.
// Waits for the reading of the font configuration, if it was started.
void InstallFonts();

// Starts reading the system's font configuration on another core while the
// application object connects to the window system, so that the first text
// measured does not wait for it. Called first thing in main.
void StartReadingFontConfiguration();
