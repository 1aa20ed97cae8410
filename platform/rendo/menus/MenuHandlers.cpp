#include "platform/rendo/menus/MenuHandlers.h"

#include "platform/rendo/core/Exceptions.h"

#include <algorithm>

namespace rendo {

void MenuHandlers::add(const String& itemName, std::function<bool()> handler) {
    if (itemName.IsEmpty())
        throw InvalidArgumentException("A menu handler needs the name of its menu item.");
    if (!handler)
        throw InvalidArgumentException("The menu handler for \"" + itemName.str() + "\" is empty.");
    if (has(itemName))
        throw InvalidArgumentException("A menu handler for \"" + itemName.str() +
                                       "\" is already registered.");
    m_handlers.emplace_back(itemName, std::move(handler));
}

void MenuHandlers::remove(const String& itemName) {
    if (std::erase_if(m_handlers, [&](const auto& entry) { return entry.first == itemName; }) == 0)
        throw InvalidArgumentException("No menu handler for \"" + itemName.str() + "\" is registered.");
}

bool MenuHandlers::has(const String& itemName) const {
    return std::ranges::any_of(m_handlers, [&](const auto& entry) { return entry.first == itemName; });
}

bool MenuHandlers::run(const String& itemName) {
    auto found = std::ranges::find_if(m_handlers, [&](const auto& entry) { return entry.first == itemName; });
    if (found == m_handlers.end())
        return false;
    // A copy: the handler may remove itself.
    auto handler = found->second;
    return handler();
}

} // namespace rendo
