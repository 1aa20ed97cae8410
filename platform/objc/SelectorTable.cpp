// Selector interning: one record per name, never freed, so a SEL compares by address.
// Reads take the table's shared lock; a new name takes it exclusively.

#include "platform/objc/Runtime.h"

#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace {

struct SelectorTable {
    std::shared_mutex lock;
    std::unordered_map<std::string_view, objc_selector*> selectors;
};

SelectorTable& table() {
    static auto* instance = new SelectorTable;
    return *instance;
}

SEL intern(std::string_view name) {
    SelectorTable& t = table();
    {
        std::shared_lock reading(t.lock);
        if (auto found = t.selectors.find(name); found != t.selectors.end())
            return found->second;
    }
    std::unique_lock writing(t.lock);
    if (auto found = t.selectors.find(name); found != t.selectors.end())
        return found->second;
    auto* selector = new objc_selector { std::string(name) };
    t.selectors.emplace(selector->name, selector);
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
    return selector ? selector->name.c_str() : "<null selector>";
}
SEL NSSelectorFromString(std::string_view name) {
    return name.empty() ? nullptr : intern(name);
}
