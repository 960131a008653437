#include "ui/fmxutils.h"

#include "runtime/cp1250.h"

#include <QDesktopServices>
#include <utility>

namespace {
LaunchHandler& Handler()
{
    static LaunchHandler handler = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return handler;
}
}

LaunchHandler SetLaunchHandler(LaunchHandler handler)
{
    return std::exchange(Handler(), std::move(handler));
}

int LaunchFile(const std::string& file)
{
    return Handler()(QUrl::fromLocalFile(FromCp1250(file))) ? kLaunchAccepted : kLaunchRefused;
}
