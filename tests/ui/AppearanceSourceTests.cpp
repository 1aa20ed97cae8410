// Where a window without an appearance of its own takes one: a sheet from the window it hangs from,
// a popover from the window it points into; never from a chain that leads back to the window.

#include "tests/ui/AppKitTest.h"

#include <QImage>

#include <string>
#include <vector>

namespace kivo::test {

namespace {

class AppearanceSourceTest : public AppKitTest {
protected:
    AppearanceSourceTest() {
        objc::send<void>(application(), "setAppearance:"_sel, appearance(NSAppearanceNameAqua));
    }
    ~AppearanceSourceTest() override {
        for (id popover : m_popovers) {
            objc::send<void>(popover, "close"_sel);
            objc_release(popover);
        }
        for (id window : m_windows) {
            objc::send<void>(window, "orderOut:"_sel, nil);
            objc_release(window);
        }
        objc::send<void>(application(), "setAppearance:"_sel, nil);
    }

    static id application() { return objc::send<id>(classNamed("NSApplication"), "sharedApplication"_sel); }
    static id appearance(const char* name) {
        return objc::send<id>(classNamed("NSAppearance"), "appearanceNamed:"_sel, cocoa::makeNSString(name));
    }
    static std::string shownAppearance(id window) {
        return cocoa::toStdString(
            objc::send<id>(objc::send<id>(window, "effectiveAppearance"_sel), "name"_sel));
    }

    id shownWindow(NSRect frame) {
        id window = makeWindow(frame, kDocumentStyle);
        m_windows.push_back(window);
        objc::send<void>(window, "makeKeyAndOrderFront:"_sel, nil);
        return window;
    }

    // A popover whose content holds one view, the place another popover can point at.
    struct Popover {
        id popover;
        id inside;
    };
    Popover makePopover() {
        id controller =
            objc::send<id>(objc::send<id>(classNamed("NSViewController"), "alloc"_sel), "init"_sel);
        id content = makeView(NSMakeRect(0, 0, 160, 100));
        id inside = makeView(NSMakeRect(20, 20, 40, 30));
        objc::send<void>(content, "addSubview:"_sel, inside);
        objc::send<void>(controller, "setView:"_sel, content);
        id popover = objc::send<id>(objc::send<id>(classNamed("NSPopover"), "alloc"_sel), "init"_sel);
        objc::send<void>(popover, "setAnimates:"_sel, NO);
        objc::send<void>(popover, "setContentViewController:"_sel, controller);
        for (id made : { inside, content, controller })
            objc_release(made);
        m_popovers.push_back(popover);
        return { popover, inside };
    }
    static void showAt(const Popover& shown, id view) {
        objc::send<void>(shown.popover, "showRelativeToRect:ofView:preferredEdge:"_sel,
                         NSMakeRect(0, 0, 20, 10), view, NSInteger(NSMinYEdge));
    }
    static id windowOf(const Popover& shown) { return objc::send<id>(shown.inside, "window"_sel); }

private:
    std::vector<id> m_windows;
    std::vector<id> m_popovers;
};

// The middle of the window's picture, where its background shows.
int middleLightness(id window) {
    const QImage picture = cocoa::widgetOfWindow(window)->grab().toImage();
    return picture.pixelColor(picture.width() / 2, picture.height() * 3 / 4).lightness();
}

} // namespace

// A sheet showed the application's appearance on a dark window.
TEST_F(AppearanceSourceTest, ASheetShowsTheAppearanceOfItsWindowWhileItHangsThere) {
    id window = shownWindow(NSMakeRect(100, 100, 500, 400));
    objc::send<void>(window, "setAppearance:"_sel, appearance(NSAppearanceNameDarkAqua));
    id sheet = makeWindow(NSMakeRect(0, 0, 240, 120), kDocumentStyle);
    objc::send<void>(window, "beginSheet:completionHandler:"_sel, sheet, nil);
    ASSERT_TRUE(runUntil([&] { return objc::send<BOOL>(sheet, "isVisible"_sel); }));
    EXPECT_EQ(shownAppearance(sheet), NSAppearanceNameDarkAqua);
    EXPECT_LT(middleLightness(sheet), 90);

    objc::send<void>(window, "setAppearance:"_sel, appearance(NSAppearanceNameVibrantLight));
    EXPECT_EQ(shownAppearance(sheet), NSAppearanceNameVibrantLight) << "it follows the window's changes";
    EXPECT_GT(middleLightness(sheet), 180);

    objc::send<void>(window, "setAppearance:"_sel, appearance(NSAppearanceNameDarkAqua));
    objc::send<void>(window, "endSheet:"_sel, sheet);
    EXPECT_EQ(shownAppearance(sheet), NSAppearanceNameAqua) << "once ended, the application's again";
    objc_release(sheet);
}

// A popover pointing into its own content, or two pointing into each other, made every look-up of
// their appearance follow the cycle for ever; the window that would close it takes none.
TEST_F(AppearanceSourceTest, APopoverNeverTakesItsAppearanceFromACycle) {
    id window = shownWindow(NSMakeRect(100, 100, 500, 400));
    objc::send<void>(window, "setAppearance:"_sel, appearance(NSAppearanceNameDarkAqua));
    id anchor = makeView(NSMakeRect(200, 200, 40, 30));
    objc::send<void>(objc::send<id>(window, "contentView"_sel), "addSubview:"_sel, anchor);
    objc_release(anchor);

    const Popover first = makePopover();
    showAt(first, anchor);
    EXPECT_EQ(shownAppearance(windowOf(first)), NSAppearanceNameDarkAqua);
    showAt(first, first.inside);
    EXPECT_EQ(shownAppearance(windowOf(first)), NSAppearanceNameAqua) << "in its own content";

    showAt(first, anchor);
    const Popover second = makePopover();
    showAt(second, first.inside);
    EXPECT_EQ(shownAppearance(windowOf(second)), NSAppearanceNameDarkAqua) << "through the first";
    showAt(first, second.inside);
    EXPECT_EQ(shownAppearance(windowOf(first)), NSAppearanceNameAqua) << "in each other";
    EXPECT_EQ(shownAppearance(windowOf(second)), NSAppearanceNameAqua);
    objc::send<void>(window, "setAppearance:"_sel, appearance(NSAppearanceNameVibrantDark));
    EXPECT_EQ(shownAppearance(windowOf(second)), NSAppearanceNameAqua) << "no longer of the window";
}

} // namespace kivo::test
