// Selector interning: one record per name, never freed, so a SEL compares by address.
//
// The table is an open-addressing array of records read without a lock (inside a ReadSection); a new
// name takes the table's own lock, goes into an empty slot in place, and only a half-full table is
// copied into a larger one, the old one retired. Interning a name the program builds at run time thus
// costs one hash and one probe on any number of threads.

#include "platform/objc/Runtime.h"
#include "platform/objc/detail/MethodCache.h"
#include "platform/objc/detail/RecordBlocks.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <new>
#include <utility>

namespace {

using objc::detail::ReadSection;

struct Table {
    std::size_t mask; // capacity - 1
    std::size_t count;
    std::atomic<objc_selector*> slots[1];
};

Table* allocateTable(std::size_t capacity) {
    void* memory = ::operator new(sizeof(Table) + (capacity - 1) * sizeof(std::atomic<objc_selector*>));
    auto* table = new (memory) Table { capacity - 1, 0, {} };
    for (std::size_t i = 1; i < capacity; ++i)
        new (&table->slots[i]) std::atomic<objc_selector*> { nullptr };
    return table;
}

void freeTable(const void* table) {
    ::operator delete(const_cast<void*>(table));
}

struct SelectorTable {
    std::mutex lock; // writers only
    std::atomic<Table*> table { allocateTable(4096) };
};

SelectorTable& selectorTable() {
    static auto* instance = new SelectorTable;
    return *instance;
}

// The slot holding `name`, else the empty slot where it belongs, with the record read there. A reader
// uses that one read: a second load of the slot could meet a name a writer has just put in it.
std::pair<std::size_t, objc_selector*> probe(Table* table, std::string_view name, std::size_t hash) {
    for (std::size_t slot = hash & table->mask;; slot = (slot + 1) & table->mask) {
        objc_selector* held = table->slots[slot].load(std::memory_order_acquire);
        if (!held || (held->hash == hash && std::string_view(held->name, held->length) == name))
            return { slot, held };
    }
}

// Under the table's lock: the slot where `selector` goes.
void place(Table* table, objc_selector* selector, std::memory_order order) {
    const std::string_view name(selector->name, selector->length);
    table->slots[probe(table, name, selector->hash).first].store(selector, order);
}

void insertLocked(SelectorTable& all, objc_selector* selector) {
    Table* table = all.table.load(std::memory_order_relaxed);
    if ((table->count + 1) * 2 > table->mask + 1) {
        Table* grown = allocateTable((table->mask + 1) * 2);
        for (std::size_t i = 0; i <= table->mask; ++i)
            if (objc_selector* held = table->slots[i].load(std::memory_order_relaxed))
                place(grown, held, std::memory_order_relaxed);
        grown->count = table->count;
        all.table.store(grown, std::memory_order_release);
        objc::detail::retire(table, &freeTable);
        table = grown;
    }
    place(table, selector, std::memory_order_release);
    ++table->count;
}

// Records come one after another from blocks of their own, never freed. A method cache finds a
// selector's slot from its address (detail/MethodCache.h): records 48 bytes apart fall three slots
// apart, so the selectors a class is asked for spread over its cache. Records from the general heap
// lay 128 bytes apart where classes register their methods, and gathered on one slot in eight, where
// probes ran long.
//
// A name too long for its record goes into blocks of names, one after another, never freed.
const char* copyNameLocked(std::string_view name, objc_selector& selector) {
    char* place = selector.text;
    if (name.size() >= sizeof selector.text) {
        static constexpr std::size_t kBlock = 4096;
        static char* s_block = nullptr;
        static std::size_t s_left = 0;
        if (name.size() + 1 > s_left) {
            s_left = std::max(kBlock, name.size() + 1);
            s_block = new char[s_left];
        }
        place = s_block;
        s_block += name.size() + 1;
        s_left -= name.size() + 1;
    }
    name.copy(place, name.size());
    place[name.size()] = '\0';
    return place;
}

objc_selector* newSelectorLocked(std::string_view name, std::size_t hash) {
    static objc::detail::RecordBlocks<objc_selector, 1024> s_selectors;
    objc_selector* selector = s_selectors.make(nullptr, hash, std::uint32_t(name.size()));
    selector->name = copyNameLocked(name, *selector);
    return selector;
}

SEL intern(std::string_view name) {
    SelectorTable& all = selectorTable();
    std::size_t hash = std::hash<std::string_view> {}(name);
    {
        ReadSection section;
        if (objc_selector* found = probe(all.table.load(std::memory_order_acquire), name, hash).second)
            return found;
    }
    std::lock_guard guard(all.lock);
    if (objc_selector* found = probe(all.table.load(std::memory_order_relaxed), name, hash).second)
        return found;
    objc_selector* selector = newSelectorLocked(name, hash);
    insertLocked(all, selector);
    return selector;
}

} // namespace

SEL sel_registerName(const char* name) {
    return name ? intern(name) : nullptr;
}
SEL sel_getUid(const char* name) {
    return sel_registerName(name);
}
const char* sel_getName(SEL selector) {
    return selector ? selector->name : "<null selector>";
}
SEL NSSelectorFromString(std::string_view name) {
    return name.empty() ? nullptr : intern(name);
}
