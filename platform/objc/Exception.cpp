#include "platform/objc/Exception.h"

#include "platform/objc/MessageSend.h"
#include "platform/objc/detail/ClassData.h"

#include <atomic>
#include <cstdio>

namespace objc {

namespace {

void throwRuntimeException(const std::string& name, const std::string& reason) {
    throw Exception(name, reason);
}

std::atomic<RaiseHook> s_raiseHook { &throwRuntimeException };

std::string address(const void* pointer) {
    char text[32];
    std::snprintf(text, sizeof text, "%p", pointer);
    return text;
}

} // namespace

void setRaiseHook(RaiseHook hook) {
    s_raiseHook.store(hook ? hook : &throwRuntimeException);
}

void raise(const std::string& name, const std::string& reason) {
    s_raiseHook.load()(name, reason);
    // A hook that returns breaks the contract; never fall through into the caller.
    throw Exception(name, reason);
}

namespace detail {

void raiseUnrecognized(id receiver, SEL selector) {
    Class cls = receiver->isa;
    if (cls == zombieClass()) {
        auto* original = reinterpret_cast<Class>(receiver->refs.load());
        raise(kInvalidArgumentException, "*** -[" + std::string(class_getName(original)) + " " +
                                             sel_getName(selector) +
                                             "]: message sent to deallocated instance " + address(receiver));
    }
    bool isClass = class_isMetaClass(cls);
    std::string name = isClass ? class_getName(reinterpret_cast<Class>(receiver)) : class_getName(cls);
    raise(kInvalidArgumentException, std::string(isClass ? "+[" : "-[") + name + " " + sel_getName(selector) +
                                         "]: unrecognized selector sent to " +
                                         (isClass ? "class " : "instance ") + address(receiver));
}

void raiseSignatureMismatch(id receiver, SEL selector, const char* implementedAs,
                            const std::string& calledAs) {
    bool isClass = class_isMetaClass(receiver->isa);
    std::string name =
        isClass ? class_getName(reinterpret_cast<Class>(receiver)) : class_getName(receiver->isa);
    raise(kInvalidArgumentException, std::string(isClass ? "+[" : "-[") + name + " " + sel_getName(selector) +
                                         "] called as \"" + calledAs + "\" but implemented as \"" +
                                         (implementedAs ? implementedAs : "?") + "\"");
}

} // namespace detail

} // namespace objc
