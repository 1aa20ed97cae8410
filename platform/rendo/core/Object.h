#pragma once

// The framework's object model: every framework class derives from `Object`, is shared through
// `Ref<T>` and made with `New<T>(...)`. See docs/framework.md, "The framework's object model".

#include "platform/objc/ObjectHeap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace rendo {

class EventBase;
namespace detail {
struct EventEntry;
}

class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Whether the owner filled the event of that name (Event.h); False for an event the class keeps
    // for itself and for a name the class does not have. Names match without regard to ASCII case,
    // as the framework's identifiers do.
    bool IsEventImplemented(std::string_view name) const;

private:
    friend class EventBase;
    // The event of that name; nullptr when the class has none.
    const EventBase* eventNamed(std::string_view name) const;

    // The object's events, the last declared first: where each lies in the object and its name. The
    // list is shared by every object whose events were declared alike, so an event keeps neither.
    const detail::EventEntry* m_events { nullptr };
};

template <typename T> using Ref = std::shared_ptr<T>;

template <typename T, typename... Args> Ref<T> New(Args&&... args) {
    return std::allocate_shared<T>(objc::ObjectAllocator<T>(), std::forward<Args>(args)...);
}

namespace detail {
// How many framework objects are alive now (Runtime.h).
std::int64_t liveObjectCount();
// A C++ symbol in readable form; the symbol itself when it does not demangle.
std::string demangle(const char* symbol);
// The readable name of a type ("rendo::Dictionary").
inline std::string typeName(const std::type_info& type) {
    return demangle(type.name());
}
[[noreturn]] void raiseIllegalCast(const std::type_info& from, const std::type_info& to);
} // namespace detail

// Whether `ref` points at a T. Nil is no T.
template <typename T, typename U> bool IsA(const Ref<U>& ref) {
    return dynamic_cast<const T*>(ref.get()) != nullptr;
}

// `ref` as a T. Nil casts to Nil, as in the framework; an object of another class raises
// IllegalCastException.
template <typename T, typename U> Ref<T> Cast(const Ref<U>& ref) {
    if (!ref)
        return nullptr;
    if (auto result = std::dynamic_pointer_cast<T>(ref))
        return result;
    const U& object = *ref;
    detail::raiseIllegalCast(typeid(object), typeid(T));
}

} // namespace rendo
