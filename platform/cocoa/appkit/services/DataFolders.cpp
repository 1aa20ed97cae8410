#include "platform/cocoa/appkit/services/DataFolders.h"

#include "platform/cocoa/foundation/system/detail/StandardDirectories.h"

#include <QDir>

namespace cocoa::services {

QString dataHome() {
    return detail::baseDirectory("XDG_DATA_HOME", ".local/share");
}

QStringList dataFolders() {
    QStringList folders { dataHome() };
    QString shared = qEnvironmentVariable("XDG_DATA_DIRS");
    if (shared.isEmpty())
        shared = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString& folder : shared.split(u':', Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(folder))
            folders << folder;
    return folders;
}

} // namespace cocoa::services
