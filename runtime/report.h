#pragma once
// The one place failures are reported to the user. The program shows them in
// a message box; tests put a recorder in its place.
#include "runtime/messages.h"
#include "runtime/path.h"

#include <functional>
#include <string>

using ErrorReporter = std::function<void(const std::string& message)>;

// Installs a reporter and returns the one it replaces.
ErrorReporter SetErrorReporter(ErrorReporter reporter);
// Reports a code page 1250 message.
void ReportError(const std::string& message);

// Runs an operation; its first failure abandons it, is reported with the
// runtime's text alone (the command-line tools), and false is returned. The
// program goes on.
bool RunReported(const std::function<void()>& operation);
// The same for a task of the program on a file: the failure is reported with
// the task's message (runtime/messages.h), the path shown as its text.
bool RunReported(FileTask task, const Path& path, const std::function<void()>& operation);
// A step of such an operation on another file: its failure is reported with
// the step's own task and file instead.
void RunStep(FileTask task, const Path& path, const std::function<void()>& step);
