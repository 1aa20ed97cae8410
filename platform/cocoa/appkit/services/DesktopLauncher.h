#pragma once

// Starts programs and opens URLs for the workspace services. A program is always started from an
// argument vector, never through a shell, so a file name cannot change what runs. Tests replace
// both ways with recorders (AppKitServices.h).

#include <QStringList>
#include <QUrl>

namespace cocoa::services {

// command[0] is the program (searched in PATH when it holds no "/"). Answers whether it started.
bool startProgram(const QStringList& command);
// The desktop's handler for the URL's scheme (a file URL: for the file's type).
bool openURL(const QUrl& url);

} // namespace cocoa::services
