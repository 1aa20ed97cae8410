#include "platform/rendo/core/Object.h"

#include "platform/rendo/core/Event.h"
#include "platform/rendo/core/Exceptions.h"

#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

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

std::uintptr_t addressOf(const void* pointer) {
    return reinterpret_cast<std::uintptr_t>(pointer);
}

} // namespace

namespace detail {

// One entry of an object's list of events. Objects whose events were declared alike share their
// entries: the entries that may follow one are found from it by place and name. Entries are never
// freed; there are as many as there are ways of declaring events.
struct EventEntry {
    EventEntry(const EventEntry* previous, std::ptrdiff_t place, std::string_view name,
               const EventEntry* sibling)
        : previous(previous)
        , place(place)
        , name(name)
        , sibling(sibling) {}

    const EventEntry* const previous;
    // The event's address less its owner's.
    const std::ptrdiff_t place;
    const std::string name;
    // The first of the entries that follow this one in some list; added to, never changed.
    mutable std::atomic<const EventEntry*> firstNext { nullptr };
    // The next of the entries that follow this one's previous.
    const EventEntry* const sibling;
};

} // namespace detail

namespace {

// The entries that start a list.
std::atomic<const detail::EventEntry*> s_firstEntries { nullptr };

// The entry for an event at `place` named `name` declared after `previous`, added when no object
// declared one there before; objects may be made on any thread.
const detail::EventEntry* entryAfter(const detail::EventEntry* previous, std::ptrdiff_t place,
                                     std::string_view name) {
    auto& nexts = previous ? previous->firstNext : s_firstEntries;
    const detail::EventEntry* first = nexts.load(std::memory_order_acquire);
    for (;;) {
        for (const detail::EventEntry* entry = first; entry; entry = entry->sibling)
            if (entry->place == place && entry->name == name)
                return entry;
        auto made = std::make_unique<detail::EventEntry>(previous, place, name, first);
        // On failure `first` is the entry another thread added meanwhile: look again from it.
        if (nexts.compare_exchange_weak(first, made.get(), std::memory_order_acq_rel,
                                        std::memory_order_acquire))
            return made.release();
    }
}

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
    for (const detail::EventEntry* entry = m_events; entry; entry = entry->previous)
        if (equalIgnoringAsciiCase(entry->name, name))
            return reinterpret_cast<const EventBase*>(addressOf(this) + std::uintptr_t(entry->place));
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

namespace detail {

namespace {

struct FilledEventTable {
    std::shared_mutex lock;
    std::unordered_map<const void*, void*> handlers;
};

FilledEventTable& filledEventTable() {
    // Never destroyed: objects may still go while the program exits.
    static auto* table = new FilledEventTable;
    return *table;
}

} // namespace

void FilledEvents::enter(const void* slot, void* filled) {
    FilledEventTable& table = filledEventTable();
    const std::unique_lock lock(table.lock);
    table.handlers.insert_or_assign(slot, filled);
}

void FilledEvents::remove(const void* slot) {
    FilledEventTable& table = filledEventTable();
    const std::unique_lock lock(table.lock);
    table.handlers.erase(slot);
}

void* FilledEvents::at(const void* slot) {
    FilledEventTable& table = filledEventTable();
    const std::shared_lock lock(table.lock);
    const auto found = table.handlers.find(slot);
    return found == table.handlers.end() ? nullptr : found->second;
}

} // namespace detail

EventBase::EventBase(Object* owner, std::string_view name)
    : m_word(unfilledWord(owner)) {
    // One event per name: a subclass changes an inherited event through its hook, never by
    // declaring another of the same name.
    assert(!owner->eventNamed(name));
    owner->m_events = entryAfter(owner->m_events, std::ptrdiff_t(addressOf(this) - addressOf(owner)), name);
}

std::uint16_t EventBase::unfilledWord(const Object* owner) const {
    // The event lies inside its owner, past the object's own fields, at an even distance (events
    // are aligned to two bytes).
    // The owner's size is bounded where the event is compiled (Event's constructor).
    const std::uintptr_t distance = addressOf(this) - addressOf(owner);
    assert(addressOf(this) > addressOf(owner) && distance / 2 << kDistanceShift <= 0xFFFF);
    return std::uint16_t(distance / 2 << kDistanceShift);
}

Object* EventBase::owner() const {
    if (const Filled* filled = this->filled())
        return filled->owner;
    return reinterpret_cast<Object*>(addressOf(this) - std::uintptr_t(m_word >> kDistanceShift) * 2);
}

std::string_view EventBase::name() const {
    const Object* owner = this->owner();
    const auto place = std::ptrdiff_t(addressOf(this) - addressOf(owner));
    for (const detail::EventEntry* entry = owner->m_events; entry; entry = entry->previous)
        if (entry->place == place)
            return entry->name;
    // Only while the owner's constructor has not yet listed this event.
    return {};
}

void EventBase::keep() {
    checkFillable();
    m_word |= kKept;
}

void EventBase::checkFillable() const {
    if (isKept())
        throw UnsupportedOperationException("The event " + std::string(name()) + " is handled by the " +
                                            detail::typeName(typeid(*owner())) + " itself.");
    if (isImplemented())
        throw UnsupportedOperationException("The event " + std::string(name()) + " already has a handler.");
}

void EventBase::empty() {
    Filled* filled = this->filled();
    if (!filled || filled->origin != Origin::Attached)
        throw UnsupportedOperationException("The event " + std::string(name()) +
                                            " has no handler added with AddHandler.");
    detail::FilledEvents::remove(this);
    m_word = unfilledWord(filled->owner);
    release(filled);
}

void EventBase::setFilled(std::unique_ptr<Filled> filled) {
    detail::FilledEvents::enter(this, filled.get());
    m_word = kFilled;
    filled.release();
}

void EventBase::forget() {
    Filled* filled = this->filled();
    detail::FilledEvents::remove(this);
    release(filled);
}

void EventBase::raiseEmptyHandler() const {
    throw InvalidArgumentException("The event " + std::string(name()) + " cannot be given an empty handler.");
}

} // namespace rendo
