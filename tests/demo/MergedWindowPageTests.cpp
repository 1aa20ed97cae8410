// A page in a window that View > Merge All Windows gathered into tabs: the tab bar makes the chrome
// taller, and the page keeps its content below the chrome's foot.

#include "bridge/hooks/NSWindowDelegates.h"
#include "tests/demo/DemoWindowTest.h"
#include "tests/ui/WindowInput.h"

namespace kivo::test {
namespace {

class MergedWindowPageTest : public DemoWindowTest {
protected:
    MergedWindowPageTest() { NSWindowDelegates::init(); }

    static id native(const rendo::Ref<rendo::Window>& window) { return objc::toId(window->Handle()); }

    rendo::Ref<demoWindow> shownKeyWindow() {
        auto window = openWindow(true);
        cocoa::widgetOfWindow(native(window))->activateWindow();
        EXPECT_TRUE(runUntil([&] { return bool(objc::send<BOOL>(native(window), "isKeyWindow"_sel)); }));
        return window;
    }

    static double chromeFoot(const rendo::Ref<demoWindow>& window) {
        return NSMaxY(objc::send<NSRect>(native(window), "contentLayoutRect"_sel));
    }

    // How far the view's top lies below the foot of the window's chrome (window coordinates, y up:
    // positive when it is clear of it).
    static double clearanceBelowChrome(const rendo::Ref<demoWindow>& window, id view) {
        const NSRect place = objc::send<NSRect>(view, "convertRect:toView:"_sel,
                                                objc::send<NSRect>(view, "bounds"_sel), id(nil));
        return chromeFoot(window) - NSMaxY(place);
    }
};

TEST_F(MergedWindowPageTest, APageOfItemsKeepsItsFirstRowBelowTheChrome) {
    std::vector<rendo::Ref<demoWindow>> windows { shownKeyWindow(), shownKeyWindow(), shownKeyWindow() };
    const auto& front = windows.back();
    showPage(*front, demoPageID::labels);
    const auto& flex = demoWindowTesting::VqFlexView1(*front);
    ASSERT_TRUE(runUntil([&] { return !flex->items.empty(); }));
    processEvents();
    id first = flex->items.front()->nativeView();
    ASSERT_GE(clearanceBelowChrome(front, first), 0) << "apart";
    const double apart = chromeFoot(front);

    ASSERT_TRUE(chooseMenuItem(front, "View", "Merge All Windows"));
    ASSERT_TRUE(runUntil([&] { return chromeFoot(front) < apart; })) << "the tab bar shows";
    EXPECT_TRUE(runUntil([&] { return clearanceBelowChrome(front, first) >= 0; }))
        << "merged: the first row lies " << -clearanceBelowChrome(front, first) << " points under the chrome";
}

} // namespace
} // namespace kivo::test
