#pragma once

// A part of the program that answers menu commands by item name: the front window (with its
// focused control and pages) and the application. The menu system asks them front window first.

#include "platform/rendo/core/String.h"

namespace rendo {

class MenuCommandTarget {
public:
    // Raises the target's EnableMenuItems.
    virtual void enableMenuItems() = 0;
    virtual bool hasMenuHandler(const String& itemName) const = 0;
    // Runs the handler of that item; False when there is none or it did not handle the command.
    virtual bool handleMenuItem(const String& itemName) = 0;

protected:
    ~MenuCommandTarget() = default;
};

} // namespace rendo
