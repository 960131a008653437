#pragma once
// The demo installation, for trying the program out: the installation with
// the access password that the README gives. Failures throw RuntimeError.

void LayOutDemoInstallation();
