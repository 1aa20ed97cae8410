#pragma once

// Events: a class declares each event as a slot that names the class, `Event<R(Args...), Class> Name
// { this, "Name" };`, and raises it only through a protected virtual hook named after it, whose
// default raises the slot:
//
//     Event<bool(int x, int y), Control> MouseDown { this, "MouseDown" };
//     protected: virtual bool onMouseDown(int x, int y) { return MouseDown.raise(x, y); }
//
// Only the declaring class can raise the slot (raise is private, the class its friend): a subclass,
// a child control or a test raises it through the hook or the public call that leads there. The
// platform calls only the hook. The slot holds the owner's one handler:
//
// | how it is filled                          | refused when                   | cleared by            |
// |-------------------------------------------|--------------------------------|-----------------------|
// | `Name = handler` (the owner)              | the slot is filled or kept     | never                 |
// | `AddHandler(Name, handler)` at run time   | the slot is filled or kept     | `RemoveHandler(Name)` |
//
// A subclass that handles an event itself overrides the hook. When it keeps the event from its owner
// it says so once, in its constructor, with `Name.keep()`: filling the slot is then refused and
// IsEventImplemented answers False for it. A subclass that calls the base's hook from its override
// offers the event to its owner as its own, and keeps nothing; one further down may give a kept event
// back to its owner with `Name.offer()`. Refusals raise UnsupportedOperationException; RemoveHandler
// removes only what AddHandler attached, and raises otherwise.

#include "platform/rendo/core/Object.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace rendo {

class EventBase {
public:
    // `name` lives as long as the event (a literal): controls declare dozens, made by the thousand,
    // so an event keeps no more than it must.
    EventBase(Object* owner, std::string_view name);
    EventBase(const EventBase&) = delete;
    EventBase& operator=(const EventBase&) = delete;

    std::string_view name() const { return { m_name, m_nameLength }; }
    // Whether the owner filled the slot.
    bool isImplemented() const { return m_handler != nullptr; }
    // Whether the class handles the event itself and keeps it from its owner.
    bool isKept() const { return m_kept; }
    // Whether raising the event reaches anyone: the owner's handler or the class that keeps it.
    bool isHandled() const { return m_kept || isImplemented(); }

    // The class handles the event itself, in its override of the hook; the owner cannot fill it.
    // Called from the constructor, before any owner can fill the slot.
    void keep();
    // A subclass gives a kept event back to its owner.
    void offer() { m_kept = false; }

protected:
    enum class Origin : std::uint8_t { Declared, Attached };

    ~EventBase() = default;
    Object* owner() const { return m_owner; }
    // Raise UnsupportedOperationException unless the slot may change as asked.
    void checkFillable() const;
    void checkRemovable() const;
    [[noreturn]] void raiseEmptyHandler() const;

    // The handler, of the type Event gives it; shared, so a raise may keep it alive while it runs.
    std::shared_ptr<const void> m_handler;

private:
    friend class Object;

    Object* m_owner;
    // The owner's events form a list through the events themselves: no vector per object.
    const EventBase* m_nextEvent;
    const char* m_name;
    std::uint32_t m_nameLength;

protected:
    Origin m_origin { Origin::Declared };

private:
    bool m_kept { false };
};

template <typename Signature, typename Owner> class Event;

template <typename R, typename... Args, typename Owner>
class Event<R(Args...), Owner> final : public EventBase {
public:
    using Handler = std::function<R(Args...)>;
    using EventBase::EventBase;

    template <typename F>
    requires std::is_invocable_r_v<R, F&, Args...> Event& operator=(F&& handler) {
        fill(Handler(std::forward<F>(handler)), Origin::Declared);
        return *this;
    }

    // Run-time attachment. The handler may take the sender (the event's owner) first, as handlers
    // shared by several objects do; the sender is Nil while the owner is not yet shared.
    template <typename F> void attach(F&& handler) {
        if constexpr (std::is_invocable_r_v<R, F&, Args...>) {
            fill(Handler(std::forward<F>(handler)), Origin::Attached);
        } else {
            static_assert(std::is_invocable_r_v<R, F&, Ref<Object>, Args...>,
                          "the handler does not fit the event's signature");
            fill(Handler([owner = owner(), handler = std::forward<F>(handler)](Args... args) mutable {
                     return handler(owner->weak_from_this().lock(), std::forward<Args>(args)...);
                 }),
                 Origin::Attached);
        }
    }

    void detach() {
        checkRemovable();
        m_handler.reset();
    }

private:
    friend Owner;

    // Calls the handler; an unfilled event answers R{}.
    R raise(Args... args) const {
        if constexpr (std::is_void_v<R>) {
            if (auto handler = m_handler)
                (*static_cast<const Handler*>(handler.get()))(std::forward<Args>(args)...);
        } else {
            return raiseOr(R {}, std::forward<Args>(args)...);
        }
    }

    // Calls the handler; an unfilled event answers `fallback`.
    template <typename Fallback>
    requires(!std::is_void_v<R> && std::convertible_to<Fallback, R>) R
        raiseOr(Fallback&& fallback, Args... args)
    const {
        // A copy keeps the handler alive should it remove itself while it runs.
        auto handler = m_handler;
        return handler ? (*static_cast<const Handler*>(handler.get()))(std::forward<Args>(args)...)
                       : R(std::forward<Fallback>(fallback));
    }

    void fill(Handler handler, Origin origin) {
        if (!handler)
            raiseEmptyHandler();
        checkFillable();
        m_handler = std::make_shared<const Handler>(std::move(handler));
        m_origin = origin;
    }
};

template <typename Signature, typename Owner, typename F>
void AddHandler(Event<Signature, Owner>& event, F&& handler) {
    event.attach(std::forward<F>(handler));
}

template <typename Signature, typename Owner> void RemoveHandler(Event<Signature, Owner>& event) {
    event.detach();
}

} // namespace rendo
