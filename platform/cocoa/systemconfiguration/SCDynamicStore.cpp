#include "platform/cocoa/systemconfiguration/SystemConfiguration.h"

#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/system/detail/DesktopServices.h"
#include "platform/objc/ObjC.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariant>

#include <climits>
#include <unistd.h>

namespace {

QString prettyHostname() {
    QDBusMessage get = QDBusMessage::createMethodCall(
        "org.freedesktop.hostname1", "/org/freedesktop/hostname1", "org.freedesktop.DBus.Properties", "Get");
    get << QString("org.freedesktop.hostname1") << QString("PrettyHostname");
    // hostnamed starts when first asked, so the call is made whether or not it runs yet.
    return cocoa::detail::replyValue(cocoa::detail::systemBus(), get).toString().trimmed();
}

QString hostName() {
    char name[HOST_NAME_MAX + 1] {};
    if (gethostname(name, sizeof name - 1) != 0)
        return {};
    return QString::fromLocal8Bit(name);
}

} // namespace

CFStringRef SCDynamicStoreCopyComputerName(SCDynamicStoreRef, CFStringEncoding* nameEncoding) {
    QString name = prettyHostname();
    if (name.isEmpty())
        name = hostName();
    if (name.isEmpty())
        return nullptr;
    if (nameEncoding)
        *nameEncoding = kCFStringEncodingUTF8;
    return objc_retain(cocoa::fromQString(name));
}
