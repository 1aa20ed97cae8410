#pragma once

// Typed message sends. The result type is the template argument and the argument types are those of
// the call, as with a C cast of Objective-C's objc_msgSend:
//
//     NSInteger n = objc_msgSend<NSInteger>(array, sel_registerName("count"));
//     objc_msgSend<void>(view, sel_registerName("setFrame:"), NSMakeRect(0, 0, 10, 10));
//
// A message to nil answers zero (a zeroed structure). A selector nobody in the class chain implements
// raises the runtime's exception with Objective-C's text. A typed method whose signature the call does
// not fit raises too, naming both signatures. Structures travel by value both ways, so the `_stret`
// form is the same send.
//
// Cost of a cached send: one read of its selector's first cache slot, one compare of the key there
// (selector and signature hash in one word) and one indirect call (detail/MethodCache.h). A selector
// past its first slot and a method added untyped take one out-of-line call more.

#include "platform/objc/Runtime.h"

#include <string>
#include <type_traits>

namespace objc::detail {

// What a send calls, and the object it calls it for: the receiver, or the object a receiver that
// lacks the method names in forwardingTargetForSelector:. Returned in two registers, so the send's
// receiver stays in one rather than on the stack.
struct Resolved {
    IMP imp;
    id receiver;
};

// Out of line, for what the inline probe cannot answer: fills the cache on a miss, raises for an
// unrecognised selector (answered from the cache once seen) or for a signature that does not fit.
Resolved resolveImplementation(objc_class* start, id self, SEL selector, std::uint64_t signature,
                               std::string (*calledAs)());
[[noreturn]] void raiseUnrecognized(id receiver, SEL selector);

// nullptr travels as an object id.
template <class T> using Passed = std::conditional_t<std::is_null_pointer_v<T>, id, T>;

template <class R> inline R zeroResult() {
    if constexpr (!std::is_void_v<R>)
        return R {};
}

// What resolveImplementation decides: a cache miss, an unrecognised selector, a signature that does
// not fit, a message forwarded to another object.
template <class R, class... Args>
[[gnu::noinline]] R sendResolved(objc_class* start, id self, SEL selector, Args... args) {
    const Resolved resolved =
        resolveImplementation(start, self, selector, kSignatureHash<R, Args...>, &methodEncoding<R, Args...>);
    using Function = R (*)(id, SEL, Args...);
    return reinterpret_cast<Function>(resolved.imp)(resolved.receiver, selector, args...);
}

// Out of line, so that the inline send keeps the receiver in a register and its code short: a method
// the cache holds past the selector's first slot, or untyped. It calls the method or sendResolved
// as its last step, a jump to either, so the method returns straight to the send.
template <class R, class... Args>
[[gnu::noinline]] R sendUncached(objc_class* start, id self, SEL selector, Args... args) {
    IMP imp;
    if (!cachedImplementation(start, selector, kSignatureHash<R, Args...>, imp)) [[unlikely]]
        return sendResolved<R, Args...>(start, self, selector, args...);
    using Function = R (*)(id, SEL, Args...);
    return reinterpret_cast<Function>(imp)(self, selector, args...);
}

template <class R, class... Args> inline R send(objc_class* start, id self, SEL selector, Args... args) {
    IMP imp;
    if (!cachedAtHome(start, selector, kSignatureHash<R, Args...>, imp)) [[unlikely]]
        return sendUncached<R, Args...>(start, self, selector, args...);
    using Function = R (*)(id, SEL, Args...);
    return reinterpret_cast<Function>(imp)(self, selector, args...);
}

} // namespace objc::detail

template <class R = id, class... Args> inline R objc_msgSend(id self, SEL selector, Args... args) {
    if (!self) [[unlikely]]
        return objc::detail::zeroResult<R>();
    return objc::detail::send<R, objc::detail::Passed<Args>...>(self->isa, self, selector, args...);
}

template <class R, class... Args> inline R objc_msgSend_stret(id self, SEL selector, Args... args) {
    return objc_msgSend<R>(self, selector, args...);
}

// Starts the look-up at `super->super_class`, as a message to `super` in a method does.
template <class R = id, class... Args>
inline R objc_msgSendSuper(const objc_super* super, SEL selector, Args... args) {
    if (!super->receiver) [[unlikely]]
        return objc::detail::zeroResult<R>();
    return objc::detail::send<R, objc::detail::Passed<Args>...>(super->super_class, super->receiver, selector,
                                                                args...);
}

namespace objc {

// A send by selector. Literal selector names are written `"frame"_sel`, which interns the name once
// per literal, so a send by name costs what a send with a kept SEL costs.
template <class R = id, class... Args> inline R send(id self, SEL selector, Args... args) {
    return objc_msgSend<R>(self, selector, args...);
}

// A send by a name built at run time; it interns the name on every call.
template <class R = id, class... Args> inline R send(id self, std::string_view selector, Args... args) {
    return objc_msgSend<R>(self, NSSelectorFromString(selector), args...);
}

// A plain string literal would be interned on every call: write `"name"_sel` instead.
template <class R = id, std::size_t N, class... Args>
R send(id self, const char (&selector)[N], Args... args) = delete;

// Whether `object` implements the named method (nil does not), asked as a delegate is asked, through
// its own respondsToSelector:.
inline bool responds(id object, SEL selector) {
    return object && send<BOOL>(object, "respondsToSelector:"_sel, selector);
}
inline bool responds(id object, std::string_view selector) {
    return object && responds(object, NSSelectorFromString(selector));
}

} // namespace objc
