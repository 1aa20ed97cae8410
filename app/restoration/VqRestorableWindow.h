#pragma once

// A window that takes part in window restoration implements this: its record is written when the
// application is deactivated or quits, and at the next launch the window is made again by class
// identifier and given its record back (VqWindowRestoration.h).

#include "platform/rendo/core/JSONItem.h"
#include "platform/rendo/core/String.h"

class VqRestorableWindow {
public:
    virtual ~VqRestorableWindow() = default;

    // The window's own state, written as "contents"; Nil when it keeps none (null in the file).
    virtual rendo::Ref<rendo::JSONItem> storeData() = 0;
    // The name under which the restoring side makes the window again.
    virtual rendo::String classIdentifier() = 0;
    // Applies a record read back from "contents" (Nil for null). The caller sets `closeIt` False
    // before the call; the window sets it True to be closed instead of shown.
    virtual void restoreData(const rendo::Ref<rendo::JSONItem>& data, bool& closeIt) = 0;
    // True leaves the window out of the file.
    virtual bool doNotRestore() = 0;
};
