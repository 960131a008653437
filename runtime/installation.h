#pragma once
// The installation: the folders the program works in, the help texts, the two
// reference lists, the password file and the reports' header picture. An
// existing file is never overwritten, so it can be laid out again over an
// installation in use.
#include <QString>

// The installation folder is there (whatever it holds).
bool InstallationExists();

// Lays out what is missing. A password file is written only where there is
// none, with `password` as the access password. Throws RuntimeError.
void LayOutInstallation(const QString& password);
