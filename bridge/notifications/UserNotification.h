#pragma once

// One NSUserNotification: its properties, delivery through the default centre, removal and additional
// actions. The wrapper owns one reference to the notification (see OSObject); a wrapper of nil sends
// its messages to nil, which answers nil, 0 or False.

#include "bridge/wrappers/OSObject.h"
#include "platform/rendo/core/Pair.h"
#include "platform/rendo/core/String.h"

#include <cstdint>
#include <vector>

namespace bridge {

// AppKit's activation types, by value.
enum class NSUserNotificationActivationType : std::int64_t {
    none = 0,
    contentsClicked = 1,
    actionButtonClicked = 2,
    replied = 3,
    additionalActionClicked = 4,
};

class userNotification : public OSObject {
public:
    // A new notification, owned by the wrapper alone.
    userNotification();
    // Wraps (and retains) an existing notification.
    explicit userNotification(id handle);

    void deliverNotification();
    // Whether the notification shows on the desktop: false once delivered where no notification
    // service could take it.
    bool isPresented() const;
    void removeFromDisplay();
    // One additional action per pair (Left the identifier, Right the title), in order. Nothing is sent
    // for no pairs, or to a notification that does not take additional actions.
    void setAdditionalActions(const std::vector<rendo::Ref<rendo::Pair>>& actions);

    rendo::String title() const;
    void setTitle(const rendo::String& value);
    rendo::String subtitle() const;
    void setSubtitle(const rendo::String& value);
    rendo::String informativeText() const;
    void setInformativeText(const rendo::String& value);
    // An NSImage, passed through unretained.
    id contentNSImage() const;
    void setContentNSImage(id image);
    rendo::String identifier() const;
    void setIdentifier(const rendo::String& value);
    bool hasActionButton() const;
    void setHasActionButton(bool value);
    rendo::String actionButtonTitle() const;
    void setActionButtonTitle(const rendo::String& value);
    rendo::String otherButtonTitle() const;
    void setOtherButtonTitle(const rendo::String& value);
    rendo::String soundName() const;
    void setSoundName(const rendo::String& value);
    // An NSDictionary, passed through unretained.
    id userInfoNSDictionary() const;
    void setUserInfoNSDictionary(id dictionary);
    // none where the notification does not report it.
    NSUserNotificationActivationType activationType() const;
    // (identifier, title) of the additional action the user chose; Nil when there is none.
    rendo::Ref<rendo::Pair> additionalActivationAction() const;

private:
    rendo::String textFor(const char* getter) const;
    void setText(const char* setter, const rendo::String& value);
    bool respondsTo(const char* selector) const;
};

} // namespace bridge

namespace userNotifications {
using NSUserNotificationActivationType = bridge::NSUserNotificationActivationType;
using userNotification = bridge::userNotification;
} // namespace userNotifications
