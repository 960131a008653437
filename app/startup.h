#pragma once
// The program's start, from a constructed QApplication to the locked main
// window shown: fonts, translation, error messages, the first start's
// installation, every window, the access password and the command line.
// The arguments are main's, after QApplication took its own options out.
// False when the program is to end at once (the first start was cancelled).
bool StartUp(int argc, char* argv[]);
