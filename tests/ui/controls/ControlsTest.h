#pragma once

// Shared fixture of the standard control tests: a window, controls placed in it, and the Qt widget a
// control hosts, to read what it shows. Input goes through the window (FrameworkTest.h).

#include "tests/ui/FrameworkTest.h"
#include "tests/ui/WindowInput.h"

#include "platform/rendo/ui/RectControl.h"

#include <QTest>

namespace kivo::test {

class ControlsTest : public FrameworkTest {
protected:
    ControlsTest() { window->setBounds(rendo::New<rendo::Rect>(100, 100, 400, 328)); }

    template <class C> rendo::Ref<C> add(int left, int top, int width, int height) {
        return placeControl<C>(window, left, top, width, height);
    }

    template <class W> static W* hosted(const rendo::Ref<rendo::RectControl>& control) {
        auto* widget = control->nativeWidget()->findChild<W*>();
        EXPECT_NE(widget, nullptr);
        return widget;
    }

    rendo::Ref<rendo::Window> window = makeFrameworkWindow();
};

} // namespace kivo::test
