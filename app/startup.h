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
// The arguments are main's, after QApplication took its own options out.
// False when the program is to end at once (the first start was cancelled, or
// another copy runs on this installation). The command line is the one the
// QApplication was made with: a password on it is overwritten once read.
bool StartUp(int argc, char* argv[]);

// Takes the installation's lock for the whole run. False, after saying so,
// while another copy of the program holds it; a lock left by a copy that is
// no longer running is taken over. Two copies would share the recovery copy
// of the answers, and one's crash would leave the other's examination in it.
bool LockInstallation();
