#pragma once
// The demo installation: the folders the program works in, the help texts,
// the two reference lists, the password file and the reports' header picture.
// An existing file is never overwritten, so it can be laid out again over an
// installation in use. Failures throw RuntimeError.

void LayOutDemoInstallation();
