#pragma once

// Shows files in the desktop's file manager: org.freedesktop.FileManager1 on the services bus
// selects them in a window of their folder; without it, the folder of the first is opened with the
// desktop's handler for folders (nothing is selected then). Main thread only.

#include <QStringList>

namespace cocoa::services {

// Answers whether the file manager or the folder handler was reached.
bool showItems(const QStringList& paths);
bool showFolder(const QString& folder);

} // namespace cocoa::services
