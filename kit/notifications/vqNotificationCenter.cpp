#include "kit/notifications/vqNotificationCenter.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/system/System.h"
#include "platform/rendo/system/Timer.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vqNotificationCenter {
namespace {

using Listeners = std::vector<std::weak_ptr<vqNotificationListener>>;

// Who hears it is settled by the send: the listeners of the name at that moment, whatever they or
// others register or remove before each has been called.
struct Notification {
    rendo::String name;
    rendo::Variant value;
    rendo::Variant sender;
    Listeners listeners;
};

struct CenterState {
    bool registered { false };
    std::map<std::string, Listeners> notificationSorter;
    std::deque<Notification> dispatchQueue;
    rendo::Ref<rendo::Timer> dispatchTimer;
};

CenterState& state() {
    static CenterState s_state;
    return s_state;
}

bool isSameListener(const std::weak_ptr<vqNotificationListener>& entry,
                    const vqNotificationListener* listener) {
    auto target = entry.lock();
    return target && target.get() == listener;
}

void registerListener(const rendo::String& name, const std::weak_ptr<vqNotificationListener>& listener,
                      const vqNotificationListener* raw) {
    auto& listeners = state().notificationSorter[name.str()];
    for (const auto& entry : listeners)
        if (isSameListener(entry, raw))
            return;
    listeners.push_back(listener);
}

void armTimer() {
    auto& timer = state().dispatchTimer;
    if (timer->RunMode() != rendo::Timer::RunModes::Single)
        timer->setRunMode(rendo::Timer::RunModes::Single);
}

void deliver(const Notification& notification) {
    for (const auto& entry : notification.listeners) {
        try {
            if (auto listener = entry.lock())
                listener->notificationReceived(notification.name, notification.value, notification.sender);
        } catch (const rendo::OutOfBoundsException& error) {
            rendo::System::DebugLog("vqNotificationCenter.timerFired error while distributing message: " +
                                    error.Message());
        }
    }
}

Listeners listenersOf(const rendo::String& name) {
    auto found = state().notificationSorter.find(name.str());
    return found == state().notificationSorter.end() ? Listeners {} : found->second;
}

void timerFired() {
    auto& queue = state().dispatchQueue;
    while (!queue.empty()) {
        Notification notification = std::move(queue.front());
        queue.pop_front();
        try {
            deliver(notification);
        } catch (...) {
            // The pass ends here; what is still queued must not wait for some later send.
            if (!queue.empty())
                armTimer();
            throw;
        }
    }
    state().dispatchTimer->setRunMode(rendo::Timer::RunModes::Off);
}

} // namespace

void listen(const rendo::Ref<vqNotificationListener>& listener, std::initializer_list<rendo::String> names) {
    if (!listener)
        throw rendo::NilObjectException("vqNotificationCenter.listen was given a Nil listener.");
    std::weak_ptr<vqNotificationListener> entry = listener;
    state().registered = true;
    for (const auto& name : names)
        registerListener(name, entry, listener.get());
}

void stopListening(const rendo::Ref<vqNotificationListener>& listener) {
    for (auto& [name, listeners] : state().notificationSorter)
        std::erase_if(listeners, [&](const auto& entry) { return isSameListener(entry, listener.get()); });
}

void send(const rendo::String& name, const rendo::Variant& value, const rendo::Variant& sender) {
    auto& center = state();
    if (!center.registered)
        return;
    center.dispatchQueue.push_back({ name, value, sender, listenersOf(name) });
    if (!center.dispatchTimer) {
        center.dispatchTimer = rendo::New<rendo::Timer>();
        center.dispatchTimer->setPeriod(1);
        center.dispatchTimer->Action = [] { timerFired(); };
    }
    armTimer();
}

void resetForTesting() {
    auto& center = state();
    if (center.dispatchTimer)
        center.dispatchTimer->setRunMode(rendo::Timer::RunModes::Off);
    center = CenterState {};
}

} // namespace vqNotificationCenter
