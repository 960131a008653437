#pragma once
#include <string>
#include <vector>

// Start-up: the windows in their order, then the access password and the
// command line (code page 1250 arguments). The main window is not shown yet.
void CreateForms(const std::vector<std::string>& arguments = {});
// Destroys every window (the end of the process, and between tests).
void DestroyForms();

// The program's start, from a constructed QApplication to the locked main
// window shown: fonts, translation, error messages, the first start's
// installation, every window, the access password and the command line.
// False when the program is to end at once (the first start was cancelled).
bool StartUp();
