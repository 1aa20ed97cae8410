#pragma once

// Shared fixture of the aqua list box's tests: a window of 400 x 300 points with the list at (20, 20),
// 200 x 101 points (so its background box is 100 points high), rows of 20 points, the reported
// system 11 or later unless a test says otherwise, and reading the native boxes behind it.

#include "bridge/core/AppKitAccessors.h"
#include "bridge/core/OSVersionFlags.h"
#include "bridge/support/ObjCValues.h"
#include "kit/lists/VqListboxForAqua.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "platform/rendo/system/System.h"
#include "platform/rendo/ui/Rect.h"
#include "platform/rendo/ui/controls/ScrollBar.h"
#include "tests/kit/KitTest.h"
#include "tests/support/RenderWindow.h"
#include "tests/ui/WindowInput.h"

#include <QTest>

namespace kivo::test {

class AquaListTest : public KitTest {
protected:
    using Aqua = VqListboxForAqua;

    AquaListTest() {
        KIVO::operatingSystemisAtLeastMojave = true;
        KIVO::operatingSystemisAtLeastBigSur = true;
        window->setBounds(rendo::New<rendo::Rect>(100, 100, 400, 300));
    }
    ~AquaListTest() override {
        KIVO::operatingSystemisAtLeastMojave = m_mojave;
        KIVO::operatingSystemisAtLeastBigSur = m_bigSur;
        cocoa::resetReportedOSVersion();
        rendo::System::setMouseDownForTesting(std::nullopt);
    }

    void addRows(int count) {
        for (int row = 0; row < count; ++row)
            list->AddRow("Row " + std::to_string(row));
    }

    // Shown, opened and painted once, with the pointer over the window beside the list (Qt reports
    // no entry into a widget for the pointer's first move into a window).
    QImage show() {
        window->Show();
        processEvents();
        moveTo(QPoint(5, 5));
        return renderWindow(window);
    }

    void moveTo(QPoint point) {
        QWidget* content = widgetOf(window->controlsView());
        QTest::mouseMove(qtWindow(window), content->mapTo(content->window(), point));
        processEvents();
    }

    static NSRect frameOf(id view) { return objc::send<NSRect>(view, "frame"_sel); }

    // The Color of a box's fill; a transparent colour for none.
    static rendo::Color fillOf(id box) {
        id fill = objc::send<id>(box, "fillColor"_sel);
        return fill ? KIVO::rendoColorFromNSColor(fill) : rendo::RGB(0, 0, 0, 255);
    }

    static rendo::Color alternating(int index) {
        return KIVO::rendoColorFromNSColor(objc::send<id>(
            AppKit::NSColor_alternatingContentBackgroundColors(), "objectAtIndex:"_sel, NSUInteger(index)));
    }

    id scrollerView() const { return objc::toId(list->verticalScrollBar()->Handle()); }

    rendo::Ref<rendo::Window> window = makeFrameworkWindow();
    rendo::Ref<Aqua> list = placeControl<Aqua>(window, 20, 20, 200, 101);

private:
    bool m_mojave = KIVO::operatingSystemisAtLeastMojave;
    bool m_bigSur = KIVO::operatingSystemisAtLeastBigSur;
};

} // namespace kivo::test
