// Locking: the queue of received notifications is guarded by Bridge::queueLock, because the
// notification centre delivers on the posting thread. Everything else (the handlers, the observer,
// the timer) is used on the main thread only.

#include "kit/util/NotificationObserver.h"

#include "bridge/core/FoundationText.h"
#include "bridge/support/ErrorMessages.h"
#include "platform/rendo/system/System.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace KIVO {

namespace {

// One registration of a handler; marked when removed, so a dispatch already under way skips it.
struct Registration {
    NSNotificationCenterReceivedMessage handler;
    bool removed { false };
};

using Registrations = std::vector<std::shared_ptr<Registration>>;

struct Bridge {
    Class observerClass { nullptr };
    id observer { nil };
    // By notification name; names compare as the framework's text does.
    std::unordered_map<rendo::String, Registrations> handlers;
    rendo::Ref<rendo::Timer> timer;
    std::mutex queueLock;
    std::deque<id> queue;
};

Bridge& bridge() {
    // Never destroyed: a notification may arrive on another thread while the process ends.
    static auto* state = new Bridge;
    return *state;
}

SEL receivedMessageSelector() {
    return NSSelectorFromString("receivedMessage:");
}

void makeObserver(Bridge& state) {
    state.observerClass = objc_allocateClassPair(NSClassFromString("NSObject"), "VqNotificationObserver", 0);
    objc_registerClassPair(state.observerClass);
    if (!class_addMethod(state.observerClass, receivedMessageSelector(),
                         &NSNotificationObserverReceivedMessage, "v@:@"))
        msgBoxError("Failed to add method to class", "VqNotificationObserverClass",
                    "KIVO.NSNotificationCenterAddObserver", nullptr);
    state.observer = objc::send<id>(objc::send<id>(state.observerClass, "alloc"_sel), "init"_sel);
}

void restartTimer(Bridge& state) {
    state.timer = rendo::New<rendo::Timer>();
    state.timer->setPeriod(500);
    state.timer->setRunMode(rendo::Timer::RunModes::Multiple);
    rendo::AddHandler(state.timer->Action, [](const rendo::Ref<rendo::Object>& timer) {
        NSNotificationObserverCheckMessages(rendo::Cast<rendo::Timer>(timer));
    });
}

id takeNext(Bridge& state) {
    std::lock_guard guard(state.queueLock);
    if (state.queue.empty())
        return nil;
    id notification = state.queue.front();
    state.queue.pop_front();
    return notification;
}

// Releases the notification however its handlers end.
class Taken {
public:
    explicit Taken(id notification)
        : m_notification(notification) {}
    ~Taken() { objc_release(m_notification); }
    Taken(const Taken&) = delete;
    Taken& operator=(const Taken&) = delete;

private:
    id m_notification;
};

void dispatch(Bridge& state, id notification) {
    Taken taken(notification);
    rendo::String name = Foundation::textOf(objc::send<id>(notification, "name"_sel));
    auto found = state.handlers.find(name);
    if (found == state.handlers.end()) {
        rendo::System::DebugLog("KIVO.NSNotificationObserverCheckMessages no handler for the notifcation \"" +
                                name + "\".");
        return;
    }
    // A copy: handlers may add or remove handlers while they run.
    const Registrations registrations = found->second;
    for (const auto& registration : registrations)
        if (!registration->removed && registration->handler)
            registration->handler(name, notification);
}

} // namespace

void NSNotificationCenterAddObserver(id center, const rendo::String& name,
                                     const NSNotificationCenterReceivedMessage& handler, id object) {
    Bridge& state = bridge();
    if (!state.observerClass)
        makeObserver(state);
    Registrations& registrations = state.handlers[name];
    if (registrations.empty())
        objc::send<void>(center, "addObserver:selector:name:object:"_sel, state.observer,
                         receivedMessageSelector(), Foundation::NSString(name), object);
    registrations.push_back(std::make_shared<Registration>(Registration { handler }));
    restartTimer(state);
}

void NSNotificationCenterRemoveObserver(id center, const rendo::String& name,
                                        const NSNotificationCenterReceivedMessage& handler, id object) {
    Bridge& state = bridge();
    auto found = state.handlers.find(name);
    if (found == state.handlers.end())
        return;
    Registrations& registrations = found->second;
    auto last = std::find_if(registrations.rbegin(), registrations.rend(),
                             [&](const auto& registration) { return registration->handler == handler; });
    if (last == registrations.rend()) {
        rendo::System::DebugLog("KIVO.NSNotificationCenterRemoveObserver can't remove observer as I can't "
                                "location the methodToCall.");
        return;
    }
    (*last)->removed = true;
    registrations.erase(std::next(last).base());
    if (!registrations.empty())
        return;
    state.handlers.erase(found);
    objc::send<void>(center, "removeObserver:name:object:"_sel, state.observer, Foundation::NSString(name),
                     object);
}

void NSNotificationObserverReceivedMessage(id, SEL, id notification) {
    Bridge& state = bridge();
    std::lock_guard guard(state.queueLock);
    state.queue.push_back(objc_retain(notification));
}

// Notifications that arrive while handlers run are dispatched in the same tick.
void NSNotificationObserverCheckMessages(const rendo::Ref<rendo::Timer>&) {
    Bridge& state = bridge();
    while (id notification = takeNext(state))
        dispatch(state, notification);
}

} // namespace KIVO
