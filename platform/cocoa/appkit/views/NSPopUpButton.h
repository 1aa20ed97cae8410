#pragma once

// NSPopUpButton: a button whose rows are menu items. The framework's pop-up menu keeps the rows;
// the button answers AppKit's messages about them through the model it is bound to. A button that
// no model is bound to (made by native code) has no rows. Main thread only.

#include "platform/objc/Types.h"

namespace cocoa {

class PopUpButtonModel {
public:
    virtual NSInteger numberOfItems() const = 0;
    // -1 while no row is chosen.
    virtual NSInteger indexOfSelectedItem() const = 0;
    // The NSMenuItem of the row at `index`, which the caller has checked.
    virtual id itemAtIndex(NSInteger index) = 0;
    // The NSMenu of the rows, made on first request.
    virtual id menu() = 0;

protected:
    ~PopUpButtonModel() = default;
};

// nullptr unbinds: the button has no rows from then on.
void bindPopUpButton(id button, PopUpButtonModel* model);

} // namespace cocoa
