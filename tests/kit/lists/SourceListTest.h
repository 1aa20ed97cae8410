#pragma once

// Shared fixture of the source list's tests: a window of 300 x 400 points holding a source list,
// alone or as the document of a scroll view, rows of headers and items with drawn icons, and the
// reported macOS version and the size-mode user default put back after each test.

#include "bridge/core/OSVersionFlags.h"
#include "kit/lists/VqSourceList.h"
#include "kit/native/VqScrollView.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "platform/rendo/graphics/Graphics.h"
#include "tests/kit/KitTest.h"
#include "tests/support/RenderWindow.h"
#include "tests/ui/WindowInput.h"

namespace kivo::test {

class SourceListTest : public KitTest {
protected:
    SourceListTest() {
        window->setBounds(rendo::New<rendo::Rect>(100, 100, 300, 400));
        list->setLeft(0);
        list->setTop(0);
        list->setWidth(240);
        list->setHeight(300);
        window->AddControl(list);
    }
    ~SourceListTest() override {
        setSizeModeDefault(std::nullopt);
        cocoa::resetReportedOSVersion();
        KIVO::operatingSystemisAtLeastBigSur = m_bigSur;
        KIVO::operatingSystemisAtLeastMojave = m_mojave;
    }

    // The list becomes the document of a scroll view of that selection style, placed at the
    // window's top left.
    void hostInScrollView(VqScrollView::selectionStyleValue style) {
        view->setWidth(240);
        view->setHeight(300);
        view->setSelectionStyle(style);
        window->AddControl(view);
        window->Show();
        view->setDocument(list);
        list->updateHeight(true);
    }

    void reportVersion(int major, int minor) {
        cocoa::setReportedOSVersion(major, minor, 0);
        KIVO::operatingSystemisAtLeastBigSur = major >= 11;
        KIVO::operatingSystemisAtLeastMojave = major > 10 || minor >= 14;
    }

    // "NSTableViewDefaultSizeMode" in the standard user defaults; nullopt removes it.
    static void setSizeModeDefault(std::optional<NSInteger> mode) {
        id defaults = Foundation::NSUserDefaultsStandard();
        id key = Foundation::NSString("NSTableViewDefaultSizeMode");
        if (mode)
            objc::send<void>(defaults, "setInteger:forKey:"_sel, *mode, key);
        else
            objc::send<void>(defaults, "removeObjectForKey:"_sel, key);
    }

    // A picture of that size filled with the colour, opaque only inside the inset square when asked.
    static rendo::Ref<rendo::Picture> squarePicture(int side, rendo::Color color, int transparentBorder = 0) {
        auto picture = rendo::New<rendo::Picture>(side, side);
        auto g = picture->Graphics();
        g->setForeColor(color);
        g->FillRectangle(transparentBorder, transparentBorder, side - 2 * transparentBorder,
                         side - 2 * transparentBorder);
        return picture;
    }

    // The window's content as a picture, with the point (x, y) of the content.
    QColor contentPixel(const QImage& image, int x, int y) const { return image.pixelColor(x, y + 28); }

    rendo::Ref<rendo::Window> window = makeFrameworkWindow();
    rendo::Ref<VqSourceList> list = rendo::New<VqSourceList>();
    rendo::Ref<VqScrollView> view = rendo::New<VqScrollView>();

private:
    bool m_bigSur = KIVO::operatingSystemisAtLeastBigSur;
    bool m_mojave = KIVO::operatingSystemisAtLeastMojave;
};

} // namespace kivo::test
