#pragma once
// Hands files to the desktop, which opens them with their associated program
// (the report in the web browser). Nothing is started by name and no command
// string is built.
#include "runtime/path.h"

#include <QUrl>
#include <functional>
#include <string>

// Shell-like status: above 32 when the desktop accepted the request.
constexpr int kLaunchAccepted = 33;
constexpr int kLaunchRefused = 31;  // no program could open the file

using LaunchHandler = std::function<bool(const QUrl& url)>;

// Installs the handler that carries out requests and returns the one it
// replaces; the program's own opens the URL through the desktop services.
LaunchHandler SetLaunchHandler(LaunchHandler handler);

// Asks the desktop to open a file (a full path of any length) and returns at
// once. Callers drop the status; a failure shows nothing.
int LaunchFile(const Path& file);
