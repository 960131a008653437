#pragma once
// Failures shown as the runtime shows them: an error box with one OK button.

void InstallMessageBoxReporter();
