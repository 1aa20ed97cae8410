// NSUserNotificationCenter: delivers notifications through the desktop's notification service and
// hands the user's answers back to its delegate.
//
// | on the service side                 | here                                                     |
// |-------------------------------------|----------------------------------------------------------|
// | Notify                              | deliverNotification:, also when a scheduled one is due   |
// | ActionInvoked "default"             | activation "contents clicked" to the delegate            |
// | ActionInvoked "action-button"       | activation "action button clicked"                       |
// | ActionInvoked "additional:<id>"     | activation "additional action clicked", with the action  |
// | ActionInvoked "other"               | the notification is closed, as AppKit's Close button     |
// | NotificationClosed, dismissed (2)   | no longer presented and no longer delivered              |
// | NotificationClosed, other reasons   | no longer presented; still delivered, as in the list of  |
// |                                     | a macOS Notification Center                              |
//
// While the application is active the delegate decides whether a notification shows
// (userNotificationCenter:shouldPresentNotification:), as AppKit asks only then. Without a bus or
// a service a notification is still recorded as delivered, but not presented, and one line says so.
// The delegate is not retained. Main thread only.

#include "platform/cocoa/appkit/drawing/DrawingQt.h"
#include "platform/cocoa/appkit/services/NSRunningApplication.h"
#include "platform/cocoa/appkit/services/NSUserNotification.h"
#include "platform/cocoa/appkit/services/NotificationServer.h"
#include "platform/cocoa/foundation/NSArray.h"
#include "platform/cocoa/foundation/NSGeometry.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/objc/ObjC.h"

#include <QDBusArgument>
#include <QDateTime>
#include <QGuiApplication>
#include <QTimer>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace cocoa::services {

namespace {

constexpr const char* kDefaultSoundName = "DefaultSoundName";
constexpr QLatin1StringView kAdditionalActionPrefix("additional:");
constexpr unsigned kClosedByUser = 2;
constexpr int kLargestImagePixels = 256;

struct CenterIvars {
    id delegate { nil };
    std::vector<Retained> delivered;
    std::vector<Retained> scheduled;
    std::map<id, std::unique_ptr<QTimer>> timers;
    std::unique_ptr<NotificationServer> server;
};

objc::Ivars<CenterIvars> s_center;

id s_default = nil;

void notifyDelegate(id self, const char* selector, id notification) {
    if (objc::responds(s_center(self).delegate, selector))
        objc::send<void>(s_center(self).delegate, selector, self, notification);
}

bool shouldPresent(id self, id notification) {
    if (QGuiApplication::applicationState() != Qt::ApplicationActive)
        return true;
    const char* ask = "userNotificationCenter:shouldPresentNotification:";
    return objc::responds(s_center(self).delegate, ask) &&
           objc::send<BOOL>(s_center(self).delegate, ask, self, notification);
}

id findDelivered(id self, unsigned serverId) {
    for (const Retained& notification : s_center(self).delivered)
        if (notificationState(notification.get()).serverId == serverId)
            return notification.get();
    return nil;
}

// The additional action an "additional:<identifier>" key names; nil for any other key.
id additionalActionFor(id notification, const QString& key) {
    if (!key.startsWith(kAdditionalActionPrefix))
        return nil;
    const QString identifier = key.mid(kAdditionalActionPrefix.size());
    id actions = notificationState(notification).additionalActions.get();
    for (NSUInteger i = 0, count = objc::send<NSUInteger>(actions, "count"_sel); i < count; ++i) {
        id action = objc::send<id>(actions, "objectAtIndex:"_sel, i);
        if (toQString(objc::send<id>(action, "identifier"_sel)) == identifier)
            return action;
    }
    return nil;
}

void forget(id self, id notification) {
    std::erase_if(s_center(self).delivered, [&](const Retained& held) { return held.get() == notification; });
}

void actionInvoked(id self, unsigned serverId, const QString& key) {
    id notification = findDelivered(self, serverId);
    if (!notification)
        return;
    Retained keep(notification);
    UserNotificationState& state = notificationState(notification);
    if (key == u"other") {
        s_center(self).server->close(serverId);
        return;
    }
    if (key == u"default") {
        state.activationType = NSUserNotificationActivationTypeContentsClicked;
    } else if (key == u"action-button") {
        state.activationType = NSUserNotificationActivationTypeActionButtonClicked;
    } else if (id action = additionalActionFor(notification, key)) {
        state.activationType = NSUserNotificationActivationTypeAdditionalActionClicked;
        state.additionalActivationAction = Retained(action);
    } else {
        return;
    }
    notifyDelegate(self, "userNotificationCenter:didActivateNotification:", notification);
}

void notificationClosed(id self, unsigned serverId, unsigned reason) {
    id notification = findDelivered(self, serverId);
    if (!notification)
        return;
    notificationState(notification).presented = false;
    if (reason == kClosedByUser)
        forget(self, notification);
}

NotificationServer& serverOf(id self) {
    std::unique_ptr<NotificationServer>& server = s_center(self).server;
    if (!server)
        server = std::make_unique<NotificationServer>(
            [self](unsigned id, const QString& key) { actionInvoked(self, id, key); },
            [self](unsigned id, unsigned reason) { notificationClosed(self, id, reason); });
    return *server;
}

QString bodyOf(id notification, bool markup) {
    QStringList lines;
    for (const char* property : { "subtitle", "informativeText" })
        if (QString line = notificationText(notification, property); !line.isEmpty())
            lines << (markup ? line.toHtmlEscaped() : line);
    return lines.join(u'\n');
}

QStringList actionsOf(id notification) {
    const UserNotificationState& state = notificationState(notification);
    QStringList actions { QStringLiteral("default"), QString() };
    if (state.hasActionButton)
        actions << QStringLiteral("action-button") << notificationText(notification, "actionButtonTitle")
                << QStringLiteral("other") << notificationText(notification, "otherButtonTitle");
    id additional = state.additionalActions.get();
    for (NSUInteger i = 0, count = objc::send<NSUInteger>(additional, "count"_sel); i < count; ++i) {
        id action = objc::send<id>(additional, "objectAtIndex:"_sel, i);
        actions << QString(kAdditionalActionPrefix) + toQString(objc::send<id>(action, "identifier"_sel))
                << toQString(objc::send<id>(action, "title"_sel));
    }
    return actions;
}

// The content image's pixels in the service's "image-data" form (iiibiiay), at its size in points
// and no larger than the service shows it.
std::optional<QVariant> imageData(id image) {
    if (!image)
        return std::nullopt;
    const NSSize size = objc::send<NSSize>(image, "size"_sel);
    QSize pixels = QSizeF(size.width, size.height).toSize();
    if (pixels.width() > kLargestImagePixels || pixels.height() > kLargestImagePixels)
        pixels.scale(kLargestImagePixels, kLargestImagePixels, Qt::KeepAspectRatio);
    const QImage drawn = toQImage(image, pixels).convertToFormat(QImage::Format_RGBA8888);
    if (drawn.isNull())
        return std::nullopt;
    QDBusArgument argument;
    argument.beginStructure();
    argument << drawn.width() << drawn.height() << int(drawn.bytesPerLine()) << true << 8 << 4
             << QByteArray(reinterpret_cast<const char*>(drawn.constBits()), qsizetype(drawn.sizeInBytes()));
    argument.endStructure();
    return QVariant::fromValue(argument);
}

QVariantMap hintsOf(id notification) {
    QVariantMap hints;
    QString bundle = toQString(objc::send<id>(currentApplication(), "bundleIdentifier"_sel));
    if (!bundle.isEmpty())
        hints.insert(QStringLiteral("desktop-entry"), bundle);
    QString sound = notificationText(notification, "soundName");
    if (!sound.isEmpty())
        hints.insert(QStringLiteral("sound-name"), sound == QLatin1String(kDefaultSoundName)
                                                       ? QStringLiteral("message-new-instant")
                                                       : sound);
    if (std::optional<QVariant> data = imageData(notificationState(notification).contentImage.get()))
        hints.insert(QStringLiteral("image-data"), *data);
    return hints;
}

NotificationRequest requestFor(id self, id notification, unsigned replaces) {
    const bool markup = serverOf(self).capabilities().contains(QStringLiteral("body-markup"));
    const bool actions = serverOf(self).capabilities().contains(QStringLiteral("actions"));
    return { toQString(objc::send<id>(currentApplication(), "localizedName"_sel)),
             replaces,
             notificationText(notification, "title"),
             bodyOf(notification, markup),
             actions ? actionsOf(notification) : QStringList(),
             hintsOf(notification) };
}

// The delivered notification with the same identifier goes: the new one takes its place.
unsigned replaceSameIdentifier(id self, id notification) {
    id identifier = notificationState(notification).identifier.get();
    if (!identifier)
        return 0;
    for (const Retained& held : s_center(self).delivered) {
        id other = held.get();
        if (other != notification &&
            objc::send<BOOL>(identifier, "isEqual:"_sel, notificationState(other).identifier.get())) {
            UserNotificationState& replaced = notificationState(other);
            // Not numbered by the service yet: it is closed as soon as it is.
            replaced.closeWhenShown = replaced.serverId == 0;
            forget(self, other);
            return replaced.serverId;
        }
    }
    return 0;
}

void show(id self, id notification, unsigned replaces) {
    UserNotificationState& state = notificationState(notification);
    Retained keep(notification);
    bool sent =
        serverOf(self).notify(requestFor(self, notification, replaces), [self, keep](unsigned serverId) {
            UserNotificationState& shown = notificationState(keep.get());
            shown.serverId = serverId;
            shown.presented = shown.presented && serverId != 0;
            if (serverId != 0 && shown.closeWhenShown)
                serverOf(self).close(serverId);
        });
    state.presented = sent;
    if (!sent)
        qWarning("NSUserNotificationCenter no notification service on the bus; \"%s\" was not shown",
                 qPrintable(notificationText(notification, "title")));
}

// A notification delivered again starts with nothing of its earlier delivery.
void startDelivery(UserNotificationState& state) {
    state.actualDeliveryDate =
        Retained(objc::send<id>(reinterpret_cast<id>(objc_getClass("NSDate")), "date"_sel));
    state.presented = false;
    state.activationType = NSUserNotificationActivationTypeNone;
    state.additionalActivationAction = {};
    state.response = {};
    state.serverId = 0;
    state.closeWhenShown = false;
}

void deliver(id self, SEL, id notification) {
    if (!notification)
        objc::raise(objc::kInvalidArgumentException,
                    "-[NSUserNotificationCenter deliverNotification:]: nil notification");
    startDelivery(notificationState(notification));
    unsigned replaces = replaceSameIdentifier(self, notification);
    forget(self, notification);
    s_center(self).delivered.emplace_back(notification);
    if (shouldPresent(self, notification))
        show(self, notification, replaces);
    notifyDelegate(self, "userNotificationCenter:didDeliverNotification:", notification);
}

void removeDelivered(id self, SEL, id notification) {
    UserNotificationState& state = notificationState(notification);
    if (state.serverId != 0)
        serverOf(self).close(state.serverId);
    else
        state.closeWhenShown = true;
    state.presented = false;
    forget(self, notification);
}

void removeAllDelivered(id self, SEL cmd) {
    const std::vector<Retained> delivered = s_center(self).delivered;
    for (const Retained& notification : delivered)
        removeDelivered(self, cmd, notification.get());
}

void unschedule(id self, SEL, id notification) {
    CenterIvars& center = s_center(self);
    center.timers.erase(notification);
    std::erase_if(center.scheduled, [&](const Retained& held) { return held.get() == notification; });
}

// Due at its delivery date; one without a date, or with a date past, at once.
void schedule(id self, SEL, id notification) {
    id date = notificationState(notification).deliveryDate.get();
    const double seconds = date ? objc::send<double>(date, "timeIntervalSinceNow"_sel) : 0;
    CenterIvars& center = s_center(self);
    center.scheduled.emplace_back(notification);
    auto timer = std::make_unique<QTimer>();
    timer->setSingleShot(true);
    QObject::connect(timer.get(), &QTimer::timeout, [self, notification] {
        Retained keep(notification);
        unschedule(self, nullptr, notification);
        deliver(self, nullptr, notification);
    });
    timer->start(std::chrono::milliseconds(std::max<long long>(0, static_cast<long long>(seconds * 1000))));
    center.timers[notification] = std::move(timer);
}

id arrayOf(const std::vector<Retained>& held) {
    std::vector<id> objects;
    for (const Retained& object : held)
        objects.push_back(object.get());
    return makeNSArray(objects);
}

void setScheduled(id self, SEL cmd, id notifications) {
    const std::vector<Retained> old = s_center(self).scheduled;
    for (const Retained& notification : old)
        unschedule(self, cmd, notification.get());
    for (NSUInteger i = 0, count = objc::send<NSUInteger>(notifications, "count"_sel); i < count; ++i)
        schedule(self, cmd, objc::send<id>(notifications, "objectAtIndex:"_sel, i));
}

id defaultCenter(id cls, SEL) {
    if (!s_default)
        s_default = objc::send<id>(objc::send<id>(cls, "alloc"_sel), "init"_sel);
    return s_default;
}

void registerNotificationCenter() {
    objc::ClassBuilder("NSUserNotificationCenter", "NSObject")
        .storage(s_center)
        .classMethod("defaultUserNotificationCenter", &defaultCenter)
        .method("delegate", [](id self, SEL) { return s_center(self).delegate; })
        .method("setDelegate:", [](id self, SEL, id delegate) { s_center(self).delegate = delegate; })
        .method("deliverNotification:", &deliver)
        .method("removeDeliveredNotification:", &removeDelivered)
        .method("removeAllDeliveredNotifications", &removeAllDelivered)
        .method("deliveredNotifications", [](id self, SEL) { return arrayOf(s_center(self).delivered); })
        .method("scheduleNotification:", &schedule)
        .method("removeScheduledNotification:", &unschedule)
        .method("scheduledNotifications", [](id self, SEL) { return arrayOf(s_center(self).scheduled); })
        .method("setScheduledNotifications:", &setScheduled)
        .registerClass();
}

objc::ClassLoader s_nsUserNotificationCenterLoader { objc::LoadOrder::Late, &registerNotificationCenter };

} // namespace

} // namespace cocoa::services
