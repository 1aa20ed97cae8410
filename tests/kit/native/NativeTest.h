#pragma once

// Shared fixture of the native wrappers' tests: a window of 300 x 200 points to place the kit's
// hosting canvases in, the reported macOS version set for one test, and the window's picture.

#include "bridge/core/OSVersionFlags.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "platform/rendo/ui/Rect.h"
#include "tests/kit/KitTest.h"
#include "tests/support/RenderWindow.h"

#include <QImage>

namespace kivo::test {

class NativeTest : public KitTest {
protected:
    NativeTest() { window->setBounds(rendo::New<rendo::Rect>(100, 100, 300, 200)); }
    ~NativeTest() override {
        cocoa::resetReportedOSVersion();
        KIVO::operatingSystemisAtLeastMojave = m_mojave;
    }

    // Reports that macOS version from now on, as the kit's start-up would see it.
    void reportVersion(int major, int minor) {
        cocoa::setReportedOSVersion(major, minor, 0);
        KIVO::operatingSystemisAtLeastMojave = major > 10 || minor >= 14;
    }

    template <class C> rendo::Ref<C> add(int left, int top, int width, int height) {
        return placeControl<C>(window, left, top, width, height);
    }

    // The window shown, with its controls open.
    void show() {
        window->Show();
        processEvents();
    }

    // A point of the window's content in its picture, below the title bar.
    QColor pixel(const QImage& image, int x, int y) const { return image.pixelColor(x, y + 28); }

    rendo::Ref<rendo::Window> window = makeFrameworkWindow();

private:
    bool m_mojave = KIVO::operatingSystemisAtLeastMojave;
};

// Sends with the view as its Handle.
inline id viewOf(const rendo::Ref<rendo::RectControl>& control) {
    return objc::toId(control->Handle());
}

inline NSRect frameOf(id view) {
    return objc::send<NSRect>(view, "frame"_sel);
}

inline std::vector<id> subviewsOf(id view) {
    id subviews = objc::send<id>(view, "subviews"_sel);
    std::vector<id> views;
    for (NSUInteger i = 0; i < objc::send<NSUInteger>(subviews, "count"_sel); ++i)
        views.push_back(objc::send<id>(subviews, "objectAtIndex:"_sel, i));
    return views;
}

} // namespace kivo::test
