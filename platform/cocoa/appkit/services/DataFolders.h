#pragma once

// The XDG data folders, read from the environment on every call: $XDG_DATA_HOME (default
// ~/.local/share) first, then each folder of $XDG_DATA_DIRS (default /usr/local/share and
// /usr/share). Desktop entries and icon themes are looked for below them.

#include <QStringList>

namespace cocoa::services {

QString dataHome();
QStringList dataFolders();

} // namespace cocoa::services
