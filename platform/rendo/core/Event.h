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
//
// Controls declare dozens of events and are made by the thousand, while few events of few objects are
// ever filled: a slot is two bytes. Unfilled, they hold the slot's distance from its owner and
// whether it is kept; filled, nothing more, its handler lying in the process's table of filled
// events under the slot's address. The names live once for every object whose events were declared
// alike, in the owner's list of its events (Object.h).

#include "platform/rendo/core/Object.h"

#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

namespace rendo {

namespace detail {
// The handlers of the filled events of the process, by slot. A raise of a filled event looks its
// handler up under a shared lock; filling and emptying take it alone.
struct FilledEvents {
    // Throws what the table's growth throws, changing nothing.
    static void enter(const void* slot, void* filled);
    static void remove(const void* slot);
    static void* at(const void* slot);
};
} // namespace detail

class EventBase {
public:
    EventBase(Object* owner, std::string_view name);
    EventBase(const EventBase&) = delete;
    EventBase& operator=(const EventBase&) = delete;

    std::string_view name() const;
    // Whether the owner filled the slot.
    bool isImplemented() const { return m_word == kFilled; }
    // Whether the class handles the event itself and keeps it from its owner.
    bool isKept() const { return (m_word & kKept) != 0; }
    // Whether raising the event reaches anyone: the owner's handler or the class that keeps it.
    bool isHandled() const { return isKept() || isImplemented(); }

    // The class handles the event itself, in its override of the hook; the owner cannot fill it.
    // Called from the constructor, before any owner can fill the slot.
    void keep();
    // A subclass gives a kept event back to its owner.
    void offer() {
        if (!isImplemented())
            m_word &= std::uint16_t(~kKept);
    }

protected:
    enum class Origin : std::uint8_t { Declared, Attached };

    // A filled slot's handler, with what the slot no longer holds itself.
    struct Filled {
        Filled(Object* owner, Origin origin)
            : owner(owner)
            , origin(origin) {}
        virtual ~Filled() = default;

        Object* const owner;
        // The slot and every raise running its handler.
        std::atomic<std::uint32_t> holders { 1 };
        const Origin origin;
    };

    // Keeps a filled slot's handler alive while it runs, should it remove itself.
    class Hold {
    public:
        explicit Hold(const EventBase& event)
            : m_filled(event.filled()) {
            if (m_filled)
                m_filled->holders.fetch_add(1, std::memory_order_relaxed);
        }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        ~Hold() { release(m_filled); }

        const Filled* get() const { return m_filled; }

    private:
        Filled* m_filled;
    };

    ~EventBase() {
        if (isImplemented())
            forget();
    }
    Object* owner() const;
    // Raises UnsupportedOperationException unless the slot may be filled.
    void checkFillable() const;
    // Enters `filled` in the table and the slot.
    void setFilled(std::unique_ptr<Filled> filled);
    // Raises UnsupportedOperationException unless AddHandler filled the slot; then empties it.
    void empty();
    [[noreturn]] void raiseEmptyHandler() const;

private:
    friend class Object;

    // An unfilled slot holds its distance from its owner in units of two bytes (never 0: the slot
    // lies past the object's own fields) above the kept bit; a filled one holds 0.
    static constexpr std::uint16_t kFilled = 0;
    static constexpr std::uint16_t kKept = 1;
    static constexpr int kDistanceShift = 1;

    Filled* filled() const {
        return isImplemented() ? static_cast<Filled*>(detail::FilledEvents::at(this)) : nullptr;
    }
    // Takes the filled slot's handler out of the table and lets it go.
    void forget();
    static void release(Filled* filled) {
        if (filled && filled->holders.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete filled;
    }
    // The word of an unfilled, unkept slot of `owner`.
    std::uint16_t unfilledWord(const Object* owner) const;

    std::uint16_t m_word;
};

// A slot is one word: a control declares dozens and a flex view holds a hundred thousand controls.
// Growing it (a pointer to the owner, a name) would cost each control hundreds of bytes.
static_assert(sizeof(EventBase) == 2);

// An unfilled slot counts its distance from its owner in 15 bits of two bytes each: an event must lie
// less than 64 KB from the start of its owner, which an owner of at most 64 KB guarantees.
template <typename Owner>
concept EventOwnerWithinReach = sizeof(Owner) <= (std::size_t(1) << 16);

template <typename Signature, typename Owner> class Event;

template <typename R, typename... Args, typename Owner>
class Event<R(Args...), Owner> final : public EventBase {
public:
    using Handler = std::function<R(Args...)>;

    // Checked where the owner's constructor is compiled, with the owner's class complete.
    Event(Owner* owner, std::string_view name) requires EventOwnerWithinReach<Owner>
        : EventBase(owner, name) {}

    template <typename F>
    requires std::is_invocable_r_v<R, F&, Args...> Event& operator=(F&& handler) {
        fillWith(Handler(std::forward<F>(handler)), Origin::Declared);
        return *this;
    }

    // Run-time attachment. The handler may take the sender (the event's owner) first, as handlers
    // shared by several objects do; the sender is Nil while the owner is not yet shared.
    template <typename F> void attach(F&& handler) {
        if constexpr (std::is_invocable_r_v<R, F&, Args...>) {
            fillWith(Handler(std::forward<F>(handler)), Origin::Attached);
        } else {
            static_assert(std::is_invocable_r_v<R, F&, Ref<Object>, Args...>,
                          "the handler does not fit the event's signature");
            fillWith(Handler([owner = owner(), handler = std::forward<F>(handler)](Args... args) mutable {
                         return handler(owner->weak_from_this().lock(), std::forward<Args>(args)...);
                     }),
                     Origin::Attached);
        }
    }

    void detach() { empty(); }

private:
    friend Owner;

    struct FilledWith final : Filled {
        FilledWith(Object* owner, Origin origin, Handler handler)
            : Filled(owner, origin)
            , handler(std::move(handler)) {}
        const Handler handler;
    };

    // Calls the handler; an unfilled event answers R{}.
    R raise(Args... args) const {
        if constexpr (std::is_void_v<R>) {
            if (const Hold hold(*this); hold.get())
                handlerOf(hold)(std::forward<Args>(args)...);
        } else {
            return raiseOr(R {}, std::forward<Args>(args)...);
        }
    }

    // Calls the handler; an unfilled event answers `fallback`.
    template <typename Fallback>
    requires(!std::is_void_v<R> && std::convertible_to<Fallback, R>) R
        raiseOr(Fallback&& fallback, Args... args)
    const {
        const Hold hold(*this);
        return hold.get() ? handlerOf(hold)(std::forward<Args>(args)...)
                          : R(std::forward<Fallback>(fallback));
    }

    static const Handler& handlerOf(const Hold& hold) {
        return static_cast<const FilledWith*>(hold.get())->handler;
    }

    void fillWith(Handler handler, Origin origin) {
        if (!handler)
            raiseEmptyHandler();
        checkFillable();
        setFilled(std::make_unique<FilledWith>(owner(), origin, std::move(handler)));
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
