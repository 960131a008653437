#include "ui/fmxutils.h"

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

int LaunchFile(const Path& file)
{
    // A URL is Unicode: a name that is not UTF-8 would ask for another file.
    if (!file.decodes())
        return kLaunchRefused;
    return Handler()(QUrl::fromLocalFile(file.shown())) ? kLaunchAccepted : kLaunchRefused;
}
