#include "runtime/report.h"

#include "runtime/errors.h"

#include <iostream>
#include <utility>

namespace {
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
