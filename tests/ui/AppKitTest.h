#pragma once

// Shared helpers of the AppKit and framework window tests: short sends, views and windows made for
// one test, and a pool per test.

#include "platform/cocoa/Foundation.h"
#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/cocoa/appkit/events/EventDispatch.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/appkit/windows/Screens.h"
#include "tests/support/Harness.h"
#include "tests/support/ObjCTestHelpers.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>

namespace kivo::test {

// A new view of that class, owned by the caller.
inline id makeView(NSRect frame, const char* className = "NSView") {
    return objc::send<id>(objc::send<id>(classNamed(className), "alloc"_sel), "initWithFrame:"_sel, frame);
}

// A new window (screen coordinates: origin bottom left of the main screen), owned by the caller.
inline id makeWindow(NSRect contentRect, NSUInteger style, const char* className = "NSWindow") {
    return objc::send<id>(objc::send<id>(classNamed(className), "alloc"_sel),
                          "initWithContentRect:styleMask:backing:defer:"_sel, contentRect, style,
                          NSUInteger(2), NO);
}

inline constexpr NSUInteger kDocumentStyle = NSWindowStyleMaskTitled | NSWindowStyleMaskClosable |
                                             NSWindowStyleMaskMiniaturizable | NSWindowStyleMaskResizable;

// Every test runs in its own autorelease pool, on one fake screen of 1440 by 900 points whose
// lowest 40 points a panel takes; its first press begins a series of clicks, whatever the test
// before it pressed.
class AppKitTest : public ::testing::Test {
protected:
    AppKitTest() {
        cocoa::appkit::startClickSeriesForTesting();
        cocoa::setScreensForTesting(std::vector<cocoa::ScreenInfo> {
            { QRect(0, 0, 1440, 900), QRect(0, 0, 1440, 860), 1, "Main", 7 } });
    }
    ~AppKitTest() override {
        m_pool.drain();
        cocoa::setScreensForTesting(std::nullopt);
    }

private:
    objc::AutoreleasePool m_pool;
};

inline QWidget* widgetOf(id view) {
    return cocoa::widgetOfView(view);
}

// Whether the window is key and the display has activated it. A window shown with
// makeKeyAndOrderFront: is key at once, and the display's activation follows: keys and clicks reach
// it as a person gives them only then.
inline bool isKeyAndActive(id window) {
    return objc::send<BOOL>(window, "isKeyWindow"_sel) &&
           QApplication::activeWindow() == cocoa::widgetOfWindow(window);
}

// Asks the display to activate the window, as a click on it would, and waits until it is key and
// active; false when that never comes.
inline bool activateAndWait(id window) {
    cocoa::widgetOfWindow(window)->activateWindow();
    return runUntil([&] { return isKeyAndActive(window); });
}

} // namespace kivo::test
