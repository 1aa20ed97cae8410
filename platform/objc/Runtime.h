#pragma once

// The runtime's public functions, under the names Objective-C code calls them by.
//
// Methods can be added untyped (an `IMP` cast from any function, as Objective-C code does) or typed
// (a plain function pointer `R (*)(id, SEL, Args...)`; the receiver and the selector may also be
// declared as 64-bit integers). A typed method remembers its function's real signature, and a send
// whose result or argument kinds do not fit it raises instead of calling. The type-encoding string is
// stored exactly as given and never used to refuse a call.

#include "platform/objc/TypeEncoding.h"
#include "platform/objc/Types.h"
#include "platform/objc/detail/MethodCache.h"

#include <cstddef>
#include <string>
#include <string_view>

// Selectors
SEL sel_registerName(const char* name);
SEL sel_getUid(const char* name);
const char* sel_getName(SEL selector);
SEL NSSelectorFromString(std::string_view name);
inline SEL NSSelectorFromString(std::nullptr_t) {
    return nullptr;
}

namespace objc::detail {

// A selector name as a template argument, so that each literal gets one interned SEL of its own.
template <std::size_t N> struct SelectorName {
    char chars[N];
    consteval SelectorName(const char (&text)[N]) {
        for (std::size_t i = 0; i < N; ++i)
            chars[i] = text[i];
    }
};

template <SelectorName Name> SEL internedSelector() {
    static const SEL selector = sel_registerName(Name.chars);
    return selector;
}

} // namespace objc::detail

// `"setFrame:"_sel` is the selector of that name, interned the first time the literal is used.
template <objc::detail::SelectorName Name> SEL operator""_sel() {
    return objc::detail::internedSelector<Name>();
}

// Classes
Class objc_getClass(const char* name);
Class objc_lookUpClass(const char* name);
Class objc_getMetaClass(const char* name);
Class NSClassFromString(std::string_view name);
inline Class NSClassFromString(std::nullptr_t) {
    return nullptr;
}
Class object_getClass(id object);
const char* object_getClassName(id object);
const char* class_getName(Class cls);
Class class_getSuperclass(Class cls);
BOOL class_isMetaClass(Class cls);
std::size_t class_getInstanceSize(Class cls);
BOOL class_respondsToSelector(Class cls, SEL selector);
Class objc_allocateClassPair(Class superclass, const char* name, std::size_t extraBytes);
void objc_registerClassPair(Class cls);
void* object_getIndexedIvars(id object);
id class_createInstance(Class cls, std::size_t extraBytes);
// Runs the destructors of the instance's C++ storage; the memory is reclaimed by `dealloc`.
void* objc_destructInstance(id object);

// Methods
BOOL class_addMethod(Class cls, SEL name, IMP imp, const char* types);
IMP class_replaceMethod(Class cls, SEL name, IMP imp, const char* types);
Method class_getInstanceMethod(Class cls, SEL name);
Method class_getClassMethod(Class cls, SEL name);
IMP class_getMethodImplementation(Class cls, SEL name);
IMP method_getImplementation(Method method);
IMP method_setImplementation(Method method, IMP imp);
SEL method_getName(Method method);
const char* method_getTypeEncoding(Method method);

// Protocols
Protocol* objc_getProtocol(const char* name);
Protocol* objc_allocateProtocol(const char* name);
void objc_registerProtocol(Protocol* protocol);
void protocol_addProtocol(Protocol* protocol, Protocol* addition);
const char* protocol_getName(Protocol* protocol);
BOOL protocol_conformsToProtocol(Protocol* protocol, Protocol* other);
BOOL class_addProtocol(Class cls, Protocol* protocol);
BOOL class_conformsToProtocol(Class cls, Protocol* protocol);

// Reference counting and autorelease pools
id objc_retain(id object);
void objc_release(id object);
id objc_autorelease(id object);
void* objc_autoreleasePoolPush();
void objc_autoreleasePoolPop(void* token);

namespace objc {

// The encoding of the C++ function a typed method runs, else the encoding it was registered with.
std::string methodSignature(Method method);

// Frees method caches and implementation records that writers replaced and no thread can still be
// reading. Writers try it themselves; the framework calls it again at the end of each turn of the event
// loop, for what a reader still held then.
void reclaimRetiredMemory();

} // namespace objc

namespace objc::detail {

struct TypedImp {
    IMP imp;
    std::uint64_t signature;
    const char* realSignature; // kMethodEncoding's: static, like the function, so methods keep it uncopied
};

BOOL addMethod(Class cls, SEL name, const TypedImp& imp, const char* types);
IMP replaceMethod(Class cls, SEL name, const TypedImp& imp, const char* types);
IMP setImplementation(Method method, const TypedImp& imp);

template <class T>
concept PointerSized = sizeof(T) == 8 && (std::is_pointer_v<T> || std::is_integral_v<T>);

template <class R, class Self, class Cmd, class... Args>
TypedImp typedImp(R (*function)(Self, Cmd, Args...)) {
    static_assert(PointerSized<Self> &&
                      (std::is_same_v<Cmd, SEL> || std::is_integral_v<Cmd>)&&PointerSized<Cmd>,
                  "a method implementation takes the receiver and the selector first");
    return { reinterpret_cast<IMP>(function), kSignatureHash<R, Args...>, kMethodEncoding<R, Args...> };
}

} // namespace objc::detail

template <class R, class Self, class Cmd, class... Args>
BOOL class_addMethod(Class cls, SEL name, R (*function)(Self, Cmd, Args...), const char* types) {
    return objc::detail::addMethod(cls, name, objc::detail::typedImp(function), types);
}

template <class R, class Self, class Cmd, class... Args>
IMP class_replaceMethod(Class cls, SEL name, R (*function)(Self, Cmd, Args...), const char* types) {
    return objc::detail::replaceMethod(cls, name, objc::detail::typedImp(function), types);
}

template <class R, class Self, class Cmd, class... Args>
IMP method_setImplementation(Method method, R (*function)(Self, Cmd, Args...)) {
    return objc::detail::setImplementation(method, objc::detail::typedImp(function));
}
