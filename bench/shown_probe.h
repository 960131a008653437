#pragma once
// For the start-up benchmark's child processes: once the window has first
// been painted and put on the screen, writes the process's peak memory
// (VmHWM, KiB) to standard output and ends the process at once.
class QWidget;

void ExitWhenShown(QWidget* window);
