#pragma once

// Shared fixture of the main window's tests: the shell started as the program starts it (with the
// canvas hooks its start-up installs), and the
// window's private controls for the checks that need them.

#include "bridge/hooks/RendoCanvasDelegates.h"
#include "demo/mainwindow/demoWindow.h"
#include "tests/app/ShellTest.h"

struct demoWindowTesting {
    static const rendo::Ref<rendo::PagePanel>& PagePanel1(const demoWindow& window) {
        return window.PagePanel1();
    }
    static const rendo::Ref<VqFlexView>& VqFlexView1(const demoWindow& window) {
        return window.VqFlexView1();
    }
};

namespace kivo::test {

class DemoWindowTest : public ShellTest {
protected:
    // The hooks the application's start-up installs for good before any window opens.
    DemoWindowTest() { RendoCanvasDelegates::init(); }

    // A new main window, opened without showing it unless asked.
    rendo::Ref<demoWindow> openWindow(bool show = false) {
        auto window = rendo::New<demoWindow>();
        if (show)
            window->Show();
        else
            window->openWithoutShowing();
        return window;
    }
    static const rendo::Ref<rendo::PagePanel>& pagePanel(const demoWindow& window) {
        return demoWindowTesting::PagePanel1(window);
    }
};

} // namespace kivo::test
