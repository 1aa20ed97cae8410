// NSNotificationCenter: delivers each posted notification at once, on the posting thread, to the
// observations that match it, in the order they were added.
//
// Observers are not retained (an observer removes itself before it goes). A block observation's
// token is retained by the centre until it is removed, and holds the block. Delivery works on a copy
// of the list taken when the post starts: an observation added meanwhile sees the next post, one
// removed meanwhile is skipped from then on, even within the post under way. There are no operation
// queues here: a block observation runs on the posting thread whatever queue it names.
//
// Thread-safe: the list is guarded by one lock, never held while an observer runs.

#include "platform/cocoa/Foundation.h"
#include "platform/cocoa/foundation/detail/Support.h"
#include "platform/cocoa/foundation/system/SystemChanges.h"
#include "platform/cocoa/foundation/system/detail/SystemRegistration.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace cocoa::detail {

namespace {

struct Observation {
    id observer = nil; // not retained; the token of a block observation
    SEL selector = nullptr;
    Retained name;   // nil: every name
    id object = nil; // not retained; nil: every sender
    Retained block;
    Retained token;
    std::atomic<bool> removed { false };
};

using ObservationList = std::vector<std::shared_ptr<Observation>>;

struct CenterStorage {
    std::mutex lock;
    ObservationList observations;
};

objc::Ivars<CenterStorage> s_center;

id defaultCenter(id cls, SEL) {
    static id shared = objc::send<id>(cls, "new"_sel);
    return shared;
}

// The system's changes are watched only once someone observes them on the default centre.
void add(id center, std::shared_ptr<Observation> observation) {
    id name = observation->name.get();
    {
        CenterStorage& storage = s_center(center);
        std::lock_guard guard(storage.lock);
        storage.observations.push_back(std::move(observation));
    }
    if (name && center == defaultCenter(objc_getClass("NSNotificationCenter"), nullptr))
        systemChangeObserved(name);
}

void addObserver(id self, SEL cmd, id observer, SEL selector, id name, id object) {
    requireArgument(observer, self, cmd);
    if (!selector)
        raiseInMethod(objc::kInvalidArgumentException, self, cmd, "selector cannot be NULL");
    auto observation = std::make_shared<Observation>();
    observation->observer = observer;
    observation->selector = selector;
    observation->name = Retained::copyOf(name);
    observation->object = object;
    add(self, std::move(observation));
}

id addObserverWithBlock(id self, SEL cmd, id name, id object, id, id block) {
    requireArgument(block, self, cmd);
    auto observation = std::make_shared<Observation>();
    observation->token = Retained::adopt(objc::send<id>(requireClass("__NSObserver"), "new"_sel));
    observation->observer = observation->token.get();
    observation->name = Retained::copyOf(name);
    observation->object = object;
    observation->block = Retained(block);
    id token = observation->observer;
    add(self, std::move(observation));
    return token;
}

bool nameMatches(const Observation& observation, id name) {
    return !observation.name || (name && objc::send<BOOL>(observation.name.get(), "isEqual:"_sel, name));
}

// A removal by name takes only the observations of that very name, not those of every name.
bool specifiesName(const Observation& observation, id name) {
    return observation.name && objc::send<BOOL>(observation.name.get(), "isEqual:"_sel, name);
}

// Takes the matching observations out of the list; they are destroyed (their tokens released) by
// the caller once the lock is given back.
ObservationList extract(id center, id observer, id name, id object) {
    CenterStorage& storage = s_center(center);
    std::lock_guard guard(storage.lock);
    ObservationList taken;
    std::erase_if(storage.observations, [&](const std::shared_ptr<Observation>& observation) {
        bool matches = observation->observer == observer && (!name || specifiesName(*observation, name)) &&
                       (!object || observation->object == object);
        if (matches) {
            observation->removed = true;
            taken.push_back(observation);
        }
        return matches;
    });
    return taken;
}

ObservationList snapshot(id center) {
    CenterStorage& storage = s_center(center);
    std::lock_guard guard(storage.lock);
    return storage.observations;
}

void deliver(const Observation& observation, id notification) {
    if (observation.block)
        objc::invokeBlock<void>(observation.block.get(), notification);
    else
        objc_msgSend<void>(observation.observer, observation.selector, notification);
}

void postNotification(id self, SEL cmd, id notification) {
    requireArgument(notification, self, cmd);
    Retained kept(notification);
    id name = objc::send<id>(notification, "name"_sel);
    id object = objc::send<id>(notification, "object"_sel);
    for (const auto& observation : snapshot(self))
        if (!observation->removed && nameMatches(*observation, name) &&
            (!observation->object || observation->object == object))
            deliver(*observation, notification);
}

void post(id self, id name, id object, id userInfo) {
    id notification = objc::send<id>(requireClass("NSNotification"),
                                     "notificationWithName:object:userInfo:"_sel, name, object, userInfo);
    postNotification(self, "postNotification:"_sel, notification);
}

} // namespace

void registerNotificationCenter() {
    objc::ClassBuilder("__NSObserver", "NSObject").registerClass();
    objc::ClassBuilder("NSNotificationCenter", "NSObject")
        .storage(s_center)
        .classMethod("defaultCenter", &defaultCenter)
        .method("addObserver:selector:name:object:", &addObserver)
        .method("addObserverForName:object:queue:usingBlock:", &addObserverWithBlock)
        .method("removeObserver:", [](id self, SEL, id observer) { extract(self, observer, nil, nil); })
        .method("removeObserver:name:object:",
                [](id self, SEL, id observer, id name, id object) { extract(self, observer, name, object); })
        .method("postNotification:", &postNotification)
        .method("postNotificationName:object:",
                [](id self, SEL, id name, id object) { post(self, name, object, nil); })
        .method("postNotificationName:object:userInfo:",
                [](id self, SEL, id name, id object, id userInfo) { post(self, name, object, userInfo); })
        .registerClass();
}

} // namespace cocoa::detail
