#pragma once

// The toolbar item that holds a search field: AppKit's search toolbar item where the system has that
// class, else a plain toolbar item showing the field as its view. A toolbar delegate makes one,
// sets its field and hands Handle() to AppKit, which keeps the item; the wrapper may go after that.

#include "bridge/wrappers/OSObject.h"

namespace bridge {

class NSSearchToolbarItem : public OSObject {
public:
    using OSObject::OSObject;
    NSSearchToolbarItem(const rendo::String& identifier, const rendo::String& label);

    // The NSSearchField to show: the item's search field where it has one, else its view.
    void setSearchField(id searchField);
    rendo::String label() const;
    void setLabel(const rendo::String& label);
};

} // namespace bridge
