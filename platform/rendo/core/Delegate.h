#pragma once

// A delegate: a callable of a declared signature, bound to a free function or to a method of an
// object (holding the object, or only a weak reference to it). Calling a delegate that holds nothing
// raises NilObjectException; calling a weakly bound one whose object is gone answers the result
// type's zero. Delegates are equal when they run the same function, or the same method of the same
// object (however it is held); two empty delegates are equal.
//
//     Delegate<void(NSInteger)> done = Delegate<void(NSInteger)>::WeakBind(panel,
//     &NSOpenPanel::completionHandler); done(1000);

#include "platform/rendo/core/CallIdentity.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/Object.h"

#include <functional>
#include <memory>
#include <utility>

namespace rendo {

template <typename Signature> class Delegate;

template <typename R, typename... Args> class Delegate<R(Args...)> {
public:
    Delegate() = default;
    Delegate(R (*function)(Args...)) {
        if (function) {
            m_call = function;
            m_identity = detail::callIdentity(nullptr, function);
        }
    }

    template <typename T> static Delegate Bind(const Ref<T>& object, R (T::*method)(Args...)) {
        requireObject(object);
        return Delegate(
            [object, method](Args... args) { return ((*object).*method)(std::forward<Args>(args)...); },
            detail::callIdentity(object.get(), method));
    }

    template <typename T> static Delegate WeakBind(const Ref<T>& object, R (T::*method)(Args...)) {
        requireObject(object);
        std::weak_ptr<T> weak = object;
        return Delegate(
            [weak, method](Args... args) -> R {
                if (auto target = weak.lock())
                    return ((*target).*method)(std::forward<Args>(args)...);
                return R();
            },
            detail::callIdentity(object.get(), method));
    }

    explicit operator bool() const { return static_cast<bool>(m_call); }

    friend bool operator==(const Delegate& left, const Delegate& right) {
        if (!left || !right)
            return !left && !right;
        return left.m_identity == right.m_identity;
    }

    R operator()(Args... args) const {
        if (!m_call)
            throw NilObjectException("The delegate is Nil.");
        return m_call(std::forward<Args>(args)...);
    }

private:
    Delegate(std::function<R(Args...)> call, detail::CallIdentity identity)
        : m_call(std::move(call))
        , m_identity(identity) {}

    template <typename T> static void requireObject(const Ref<T>& object) {
        if (!object)
            throw NilObjectException("A delegate cannot be bound to a method of Nil.");
    }

    std::function<R(Args...)> m_call;
    detail::CallIdentity m_identity;
};

} // namespace rendo
