#pragma once
// The one place failures are reported to the user. The program shows them in
// a message box; tests put a recorder in its place.
#include <functional>
#include <string>

using ErrorReporter = std::function<void(const std::string& message)>;

// Installs a reporter and returns the one it replaces.
ErrorReporter SetErrorReporter(ErrorReporter reporter);
// Reports a code page 1250 message.
void ReportError(const std::string& message);

// Runs an operation; its first failure abandons it, is reported, and false is
// returned. The program goes on.
bool RunReported(const std::function<void()>& operation);
