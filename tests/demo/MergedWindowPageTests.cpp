// A page in a window that View > Merge All Windows gathered into tabs: the tab bar makes the chrome
// taller, and the page keeps its content below the chrome's foot, whatever form the page takes.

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
        EXPECT_TRUE(activateAndWait(native(window)));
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

    static id hostedPage(const demoWindow& window) {
        return window.currentContainer ? objc::toId(window.currentContainer->Handle()) : id(nil);
    }
};

// Each page form keeps its own top inset: the flex view's items, the stack view's rows, and a page
// hosted in the page scroller, which fills the page area (so its top is the inset's foot, whatever
// its height).
TEST_F(MergedWindowPageTest, EveryFormOfPageKeepsItsTopBelowTheChrome) {
    struct Case {
        const char* name;
        demoPageID page;
        // The view whose top is the page's top; nil until the page shows it.
        id (*top)(const demoWindow& window);
    };
    const Case cases[] = {
        { "items", demoPageID::labels,
          [](const demoWindow& window) {
              const auto& items = demoWindowTesting::VqFlexView1(window)->items;
              return items.empty() ? id(nil) : items.front()->nativeView();
          } },
        { "rows", demoPageID::information,
          [](const demoWindow& window) {
              const auto& rows = window.VqStackView1()->items;
              return rows.empty() ? id(nil) : objc::toId(rows.front()->Handle());
          } },
        { "container (Flex Views)", demoPageID::flexViews, &hostedPage },
        { "container (Files)", demoPageID::files, &hostedPage },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<rendo::Ref<demoWindow>> windows { shownKeyWindow(), shownKeyWindow(), shownKeyWindow() };
        const auto& front = windows.back();
        showPage(*front, c.page);
        id top = nil;
        ASSERT_TRUE(runUntil([&] { return (top = c.top(*front)) != nil; }));
        // Rows drop into place; they come to lie on the chrome's separator line, a point above its foot.
        ASSERT_TRUE(runUntil([&] { return clearanceBelowChrome(front, top) >= -1; }))
            << "apart: " << clearanceBelowChrome(front, top);
        const double clearance = clearanceBelowChrome(front, top);
        const double apart = chromeFoot(front);

        ASSERT_TRUE(chooseMenuItem(front, "View", "Merge All Windows"));
        ASSERT_TRUE(runUntil([&] { return chromeFoot(front) < apart; })) << "the tab bar shows";
        EXPECT_TRUE(runUntil([&] { return clearanceBelowChrome(front, top) == clearance; }))
            << "merged: the page's top lies " << clearance - clearanceBelowChrome(front, top)
            << " points further up, under the chrome";
        for (const auto& window : windows)
            window->close();
        ASSERT_TRUE(runUntil([&] { return application->WindowCount() == 0; }));
    }
}

} // namespace
} // namespace kivo::test
