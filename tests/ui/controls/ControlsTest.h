#pragma once

// Shared fixture of the standard control tests: a window, controls placed in it, and the Qt widget a
// control hosts, to read what it shows. Input goes through the window (FrameworkTest.h).

#include "tests/ui/FrameworkTest.h"
#include "tests/ui/WindowInput.h"

#include "platform/rendo/ui/RectControl.h"

#include <QIcon>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <utility>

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

    // The darkest and the lightest grey among the icon's opaque pixels at `size`: how light the ink of
    // a template image is.
    static std::pair<int, int> inkGreys(const QIcon& icon, QSize size) {
        const QImage pixels = icon.pixmap(size).toImage();
        int darkest = 255;
        int lightest = 0;
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                if (qAlpha(pixels.pixel(x, y)) > 200) {
                    darkest = std::min(darkest, qGray(pixels.pixel(x, y)));
                    lightest = std::max(lightest, qGray(pixels.pixel(x, y)));
                }
        return { darkest, lightest };
    }

    rendo::Ref<rendo::Window> window = makeFrameworkWindow();
};

} // namespace kivo::test
