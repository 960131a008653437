/*
 * Routes runtime failures to one replaceable reporter, which writes to standard error until
 * another is installed. RunStep rewrites a failure as its task's message once, and RunReported
 * catches and reports it, returning false.
 */
#include "runtime/report.h"

#include "runtime/errors.h"

#include <iostream>
#include <utility>

namespace {

// A failure that already carries its message for the examiner.
class ExplainedError : public RuntimeError {
public:
    using RuntimeError::RuntimeError;
};

ErrorReporter& Reporter()
{
    static ErrorReporter reporter = [](const std::string& message) { std::cerr << message << '\n'; };
    return reporter;
}
}

ErrorReporter SetErrorReporter(ErrorReporter reporter)
{
    return std::exchange(Reporter(), std::move(reporter));
}

void ReportError(const std::string& message)
{
    Reporter()(message);
}

bool RunReported(const std::function<void()>& operation)
{
    try {
        operation();
        return true;
    } catch (const RuntimeError& error) {
        ReportError(error.message());
        return false;
    }
}

bool RunReported(FileTask task, const Path& path, const std::function<void()>& operation)
{
    // The outer task's RunStep turns any failure no inner step explained into its message before
    // RunReported reports it.
    return RunReported([&] { RunStep(task, path, operation); });
}

void RunStep(FileTask task, const Path& path, const std::function<void()>& step)
{
    try {
        step();
    } catch (const ExplainedError&) {
        // Already rewritten by an inner step: rethrown unchanged, so the innermost step's task and
        // file name the failure.
        throw;
    } catch (const RuntimeError& error) {
        throw ExplainedError(FailureMessage(task, path, error.message()));
    }
}
