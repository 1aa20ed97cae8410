#include "platform/rendo/core/Object.h"

#include "platform/rendo/core/Event.h"
#include "platform/rendo/core/Exceptions.h"

#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdlib>
#include <memory>

namespace rendo {

namespace {

bool equalIgnoringAsciiCase(std::string_view left, std::string_view right) {
    return std::ranges::equal(left, right, [](char a, char b) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(a) == lower(b);
    });
}

// Counted for the runtime's report of live objects; relaxed, as nothing is ordered by it.
std::atomic<std::int64_t> s_liveObjects { 0 };

} // namespace

Object::Object() {
    s_liveObjects.fetch_add(1, std::memory_order_relaxed);
}

Object::~Object() {
    s_liveObjects.fetch_sub(1, std::memory_order_relaxed);
}

bool Object::IsEventImplemented(std::string_view name) const {
    const EventBase* found = eventNamed(name);
    return found && found->isImplemented();
}

const EventBase* Object::eventNamed(std::string_view name) const {
    for (const EventBase* event = m_lastEvent; event; event = event->m_nextEvent)
        if (equalIgnoringAsciiCase(event->name(), name))
            return event;
    return nullptr;
}

namespace detail {

std::int64_t liveObjectCount() {
    return s_liveObjects.load(std::memory_order_relaxed);
}

std::string demangle(const char* symbol) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(symbol, nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(symbol);
}

void raiseIllegalCast(const std::type_info& from, const std::type_info& to) {
    throw IllegalCastException("Illegal cast: an object of class " + typeName(from) + " is not a " +
                               typeName(to) + ".");
}

} // namespace detail

EventBase::EventBase(Object* owner, std::string_view name)
    : m_owner(owner)
    , m_nextEvent(owner->m_lastEvent)
    , m_name(name.data())
    , m_nameLength(std::uint32_t(name.size())) {
    // One event per name: a subclass changes an inherited event through its hook, never by
    // declaring another of the same name.
    assert(!owner->eventNamed(name));
    owner->m_lastEvent = this;
}

void EventBase::keep() {
    checkFillable();
    m_kept = true;
}

void EventBase::checkFillable() const {
    if (m_kept)
        throw UnsupportedOperationException("The event " + std::string(name()) + " is handled by the " +
                                            detail::typeName(typeid(*m_owner)) + " itself.");
    if (isImplemented())
        throw UnsupportedOperationException("The event " + std::string(name()) + " already has a handler.");
}

void EventBase::checkRemovable() const {
    if (!isImplemented() || m_origin != Origin::Attached)
        throw UnsupportedOperationException("The event " + std::string(name()) +
                                            " has no handler added with AddHandler.");
}

void EventBase::raiseEmptyHandler() const {
    throw InvalidArgumentException("The event " + std::string(name()) + " cannot be given an empty handler.");
}

} // namespace rendo
