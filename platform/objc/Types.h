#pragma once

// The runtime's basic types, under the names Objective-C code uses for them.

#include <atomic>
#include <cstdint>

struct objc_class;
struct objc_selector;
struct objc_method;
struct objc_protocol;

// Every object starts with its class. `refs` is the retain count while the object lives; once it is
// deallocated and kept as a zombie, it holds the class the object had.
struct objc_object {
    objc_class* isa;
    std::atomic<std::uintptr_t> refs;
};

using id = objc_object*;
using Class = objc_class*;
using SEL = const objc_selector*;
using Method = objc_method*;
using Protocol = objc_protocol;
using IMP = void (*)();
using BOOL = signed char;

using NSInteger = long;
using NSUInteger = unsigned long;
using CGFloat = double;

inline constexpr BOOL YES = 1;
inline constexpr BOOL NO = 0;
inline constexpr id nil = nullptr;

// Struct returned through `objc_msgSendSuper`.
struct objc_super {
    id receiver;
    Class super_class;
};

namespace objc {

// The system handles object ids as 64-bit integers; converting is free.
inline std::int64_t toInteger(const void* object) {
    return static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(object));
}
inline id toId(std::int64_t handle) {
    return reinterpret_cast<id>(static_cast<std::intptr_t>(handle));
}

} // namespace objc
