#pragma once

// What the framework's window classes (RDOWindow and its controller RDOWindowController) ask the
// framework window they belong to. The controller is the window's delegate; AppKit's delegate
// messages reach it, and code may replace its methods. Main thread only.

#include "platform/cocoa/foundation/NSGeometry.h"
#include "platform/rendo/core/String.h"

namespace rendo::native {

class WindowOwner {
public:
    // The close button or the window manager asks; False keeps the window open.
    virtual bool ownerShouldClose() = 0;
    // A key nobody in the window took. True: handled.
    virtual bool ownerKeyDown(const String& key) = 0;
    virtual bool ownerCanBecomeMain() const = 0;
    // The window is about to use its key view loop: changes still waiting are applied first.
    virtual void ownerSettleKeyViewLoop() = 0;
    // Tab is about to walk the loop: it is ordered again from the views as they lie now.
    virtual void ownerRecalculateKeyViewLoop() = 0;

protected:
    ~WindowOwner() = default;
};

// A new RDOWindow (owned by the caller) with its RDOWindowController as delegate and next responder.
id makeFrameworkWindow(WindowOwner* owner, NSRect contentRect, NSUInteger styleMask);
// The owner goes: the window and its controller answer as plain ones from now on.
void unbindWindow(id window);

} // namespace rendo::native
