#pragma once

// Menu handlers by menu item name, matched without regard to case: one handler per name.

#include "platform/rendo/core/String.h"

#include <functional>
#include <utility>
#include <vector>

namespace rendo {

class MenuHandlers {
public:
    // InvalidArgumentException for an empty name, an empty handler or a name that has one.
    void add(const String& itemName, std::function<bool()> handler);
    // InvalidArgumentException when the name has none.
    void remove(const String& itemName);
    bool has(const String& itemName) const;
    // Runs the handler of that name; False when there is none or it did not handle the command.
    bool run(const String& itemName);

private:
    std::vector<std::pair<String, std::function<bool()>>> m_handlers;
};

} // namespace rendo
