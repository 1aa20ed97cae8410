#include "platform/cocoa/appkit/windows/WindowNotify.h"

#include "platform/cocoa/appkit/application/Notifications.h"
#include "platform/cocoa/appkit/detail/WindowStorage.h"
#include "platform/objc/ObjC.h"

namespace cocoa::appkit {

id delegateAnswering(id window, const char* selector) {
    id delegate = windowData(window).delegate;
    return objc::responds(delegate, selector) ? delegate : nil;
}

void announce(id window, const char* notification, const char* delegateSelector,
              std::optional<WindowChange> change) {
    id note = makeNotification(notification, window);
    if (id delegate = delegateAnswering(window, delegateSelector))
        objc::send<void>(delegate, delegateSelector, note);
    postNotification(note);
    if (change)
        tellClient(window, *change);
}

void tellClient(id window, WindowChange change) {
    if (WindowClient* client = windowData(window).client)
        client->windowChanged(change);
}

} // namespace cocoa::appkit
