#include "platform/rendo/core/Object.h"

#include "platform/rendo/core/Event.h"
#include "platform/rendo/core/Exceptions.h"

#include <cxxabi.h>

#include <algorithm>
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

} // namespace

Object::~Object() = default;

bool Object::IsEventImplemented(std::string_view name) const {
    // Newest first: an event a subclass declares shadows the inherited one of the same name.
    const auto found = std::find_if(m_events.rbegin(), m_events.rend(), [&](const EventBase* event) {
        return equalIgnoringAsciiCase(event->name(), name);
    });
    return found != m_events.rend() && (*found)->isImplemented();
}

namespace detail {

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
    , m_name(name) {
    owner->m_events.push_back(this);
}

void EventBase::checkFillable() const {
    if (isImplemented())
        throw UnsupportedOperationException("The event " + m_name + " already has a handler.");
}

void EventBase::checkRemovable(Origin current) const {
    if (!isImplemented() || current != Origin::Attached)
        throw UnsupportedOperationException("The event " + m_name + " has no handler added with AddHandler.");
}

void EventBase::raiseEmptyHandler() const {
    throw InvalidArgumentException("The event " + m_name + " cannot be given an empty handler.");
}

} // namespace rendo
