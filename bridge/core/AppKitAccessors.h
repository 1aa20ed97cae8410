#pragma once

// AppKit classes and singletons looked up on first use, two system settings from the user defaults,
// and system colours with fallbacks for systems that lack the newer ones. Main thread only: the
// caches are written without a lock.

#include "platform/objc/ObjC.h"

namespace AppKit {

// A class looked up by name on the first `get` and kept for the process, nil included, so a class
// the running system lacks costs one look-up and stays nil.
class CachedClass {
public:
    explicit constexpr CachedClass(const char* name)
        : m_name(name) {}
    Class get();

private:
    const char* m_name;
    bool m_looked { false };
    Class m_class { nullptr };
};

Class NSAppearanceClass();
Class NSCursorClass();
Class NSFontClass();
Class NSWindowClass();
Class NSSharingServiceClass();
Class NSRunningApplicationClass();
Class NSBezierPathClass();
Class NSEventClass();
Class NSHapticFeedbackManager_Class();
Class NSFontManagerClass();
Class NSFontCollectionClass();
Class NSAnimationContextClass();
// NSDocumentController's shared instance, asked for once; not retained.
id NSDocumentControllerSharedDocumentController();

// The user's settings, read from the standard user defaults on every call so they follow changes.
// Asking whether to keep changes when closing documents; False when never set.
bool NSCloseAlwaysConfirmsChanges();
// Reopening windows at the next launch; when never set, True exactly on systems with sharing
// services (NSSharingService), whose default it is.
bool NSQuitAlwaysKeepsWindows();

// NSColor's colours under their current names, or the older name of the same role where NSColor
// does not answer the current one. Which name is decided on the first call and kept; the colour is
// asked for on every call (the appearance may have changed) and returned unretained.
id NSColor_alternatingContentBackgroundColors();
id NSColor_selectedContentBackgroundColor();
id NSColor_unemphasizedSelectedContentBackgroundColor();

} // namespace AppKit
