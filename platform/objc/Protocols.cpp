// Protocols: named, adopt other protocols, and are adopted by classes. Guarded by the runtime lock.

#include "platform/objc/Loader.h"
#include "platform/objc/Runtime.h"
#include "platform/objc/detail/ClassData.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace {

using objc::detail::runtimeLock;

std::unordered_map<std::string, Protocol*>& protocolTable() {
    static auto* table = new std::unordered_map<std::string, Protocol*>;
    return *table;
}

bool conformsLocked(const Protocol* protocol, const Protocol* other) {
    if (protocol == other)
        return true;
    return std::any_of(protocol->adopted.begin(), protocol->adopted.end(),
                       [other](const Protocol* adopted) { return conformsLocked(adopted, other); });
}

} // namespace

Protocol* objc_getProtocol(const char* name) {
    if (!name)
        return nullptr;
    objc::loadClasses();
    std::lock_guard guard(runtimeLock());
    auto found = protocolTable().find(name);
    return found != protocolTable().end() && found->second->registered ? found->second : nullptr;
}

Protocol* objc_allocateProtocol(const char* name) {
    if (!name)
        return nullptr;
    std::lock_guard guard(runtimeLock());
    auto [place, added] = protocolTable().emplace(name, nullptr);
    if (!added)
        return nullptr;
    place->second = new Protocol { name, {}, false };
    return place->second;
}

void objc_registerProtocol(Protocol* protocol) {
    if (!protocol)
        return;
    std::lock_guard guard(runtimeLock());
    protocol->registered = true;
}

void protocol_addProtocol(Protocol* protocol, Protocol* addition) {
    if (!protocol || !addition)
        return;
    std::lock_guard guard(runtimeLock());
    if (!protocol->registered) // a registered protocol is immutable
        protocol->adopted.push_back(addition);
}

const char* protocol_getName(Protocol* protocol) {
    return protocol ? protocol->name.c_str() : nullptr;
}

BOOL protocol_conformsToProtocol(Protocol* protocol, Protocol* other) {
    if (!protocol || !other)
        return NO;
    std::lock_guard guard(runtimeLock());
    return conformsLocked(protocol, other) ? YES : NO;
}

BOOL class_addProtocol(Class cls, Protocol* protocol) {
    if (!cls || !protocol)
        return NO;
    std::lock_guard guard(runtimeLock());
    auto& protocols = cls->data->protocols;
    if (std::find(protocols.begin(), protocols.end(), protocol) != protocols.end())
        return NO;
    protocols.push_back(protocol);
    return YES;
}

// Asks the class itself only, as Objective-C does; `conformsToProtocol:` also asks the superclasses.
BOOL class_conformsToProtocol(Class cls, Protocol* protocol) {
    if (!cls || !protocol)
        return NO;
    std::lock_guard guard(runtimeLock());
    const auto& protocols = cls->data->protocols;
    return std::any_of(protocols.begin(), protocols.end(),
                       [protocol](const Protocol* adopted) { return conformsLocked(adopted, protocol); })
               ? YES
               : NO;
}
