#pragma once

// Forwards the window-delegate messages this system needs from the framework's window classes to
// the framework window that registered for them. `init` replaces the methods of RDOWindow and
// RDOWindowController once per process; from then on those messages reach only this module, for
// every framework window, registered or not. A window with no live delegate keeps AppKit's
// proposals and hears nothing; nothing is logged then. Main thread only.

#include "bridge/core/Geometry.h"
#include "bridge/registry/NSObjectToRendoMap.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/ui/Window.h"

#include <cstdint>

namespace NSWindowDelegates {

// What a framework window implements to hear its AppKit window's delegate messages. Every method
// gets the window's handle first.
class NSWindowDelegate {
public:
    virtual ~NSWindowDelegate() = default;
    virtual void NSWindow_didChangeOcclusionState(std::int64_t window) = 0;
    virtual void NSWindow_didChangeScreen(std::int64_t window) = 0;
    virtual void NSWindow_willEnterFullScreen(std::int64_t window) = 0;
    virtual void NSWindow_willExitFullScreen(std::int64_t window) = 0;
    virtual void NSWindow_willMove(std::int64_t window) = 0;
    virtual void NSWindow_willStartLiveResize(std::int64_t window) = 0;
    // The delegate may change `rect`; AppKit places the sheet at what it leaves there.
    virtual void NSWindow_willPositionSheetUsingRect(std::int64_t window, std::int64_t sheet,
                                                     Foundation::NSRect& rect) = 0;
    // The delegate may change `options`; AppKit uses what it leaves there.
    virtual void NSWindow_willUseFullScreenPresentationOptions(std::int64_t window,
                                                               std::uint64_t& options) = 0;
    virtual void NSWindow_newWindowForTab(std::int64_t window) = 0;
    virtual void NSWindow_didBecomeMain(std::int64_t window) = 0;
    virtual void NSWindow_didResignMain(std::int64_t window) = 0;
};

// From a window's handle to a WeakRef of its delegate; Nil until `init` has run.
extern rendo::Ref<bridge::NSObjectToRendoMap> forwardingMap;

// Installs the methods and creates `forwardingMap`, once per process; later calls do nothing.
void init();
// Runs `init` when `forwardingMap` is Nil, then registers the window's Handle with a WeakRef of the
// delegate. A window registered twice has two entries, and the older one answers.
void registerDelegateForWindow(const rendo::Ref<NSWindowDelegate>& delegate,
                               const rendo::Ref<rendo::Window>& window);
// NilObjectException before `init` or for a Nil window; the registry logs a window with no entry.
void unregisterWindow(const rendo::Ref<rendo::Window>& window);

// The installed implementations; only the runtime calls them.
void windowNewWindowForTab(std::int64_t receiver, SEL, std::int64_t sender);
void windowEventWithNotification(std::int64_t receiver, SEL selector, std::int64_t notification);
void windowDidBecomeMain(std::int64_t receiver, SEL selector, std::int64_t notification);
void windowDidResignMain(std::int64_t receiver, SEL selector, std::int64_t notification);
Foundation::NSRect windowWillPositionSheetUsingRect(std::int64_t receiver, SEL selector, std::int64_t window,
                                                    std::int64_t sheet, Foundation::NSRect rect);
std::uint64_t windowWillUseFullScreenPresentationOptions(std::int64_t receiver, SEL selector,
                                                         std::int64_t window, std::uint64_t options);

} // namespace NSWindowDelegates
