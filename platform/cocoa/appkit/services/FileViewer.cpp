#include "platform/cocoa/appkit/services/FileViewer.h"

#include "platform/cocoa/appkit/services/DesktopLauncher.h"
#include "platform/cocoa/appkit/services/ServicesBus.h"

#include <QDBusMessage>
#include <QFileInfo>
#include <QUrl>

namespace cocoa::services {

namespace {

constexpr const char* kFileManager = "org.freedesktop.FileManager1";
// Long enough for the bus to start the file manager.
constexpr int kTimeoutMilliseconds = 3000;

bool askFileManager(const char* method, const QStringList& paths) {
    QDBusConnection bus = servicesBus();
    if (!isServiceAvailable(bus, kFileManager))
        return false;
    QStringList uris;
    for (const QString& path : paths)
        uris << QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    QDBusMessage call =
        QDBusMessage::createMethodCall(kFileManager, QStringLiteral("/org/freedesktop/FileManager1"),
                                       kFileManager, QString::fromLatin1(method));
    call << uris << QString();
    return bus.call(call, QDBus::Block, kTimeoutMilliseconds).type() == QDBusMessage::ReplyMessage;
}

} // namespace

bool showItems(const QStringList& paths) {
    if (paths.isEmpty())
        return false;
    return askFileManager("ShowItems", paths) ||
           openURL(QUrl::fromLocalFile(QFileInfo(paths.constFirst()).absolutePath()));
}

bool showFolder(const QString& folder) {
    if (folder.isEmpty())
        return false;
    return askFileManager("ShowFolders", { folder }) || openURL(QUrl::fromLocalFile(folder));
}

} // namespace cocoa::services
