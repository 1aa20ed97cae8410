// The main window's window-level behaviour apart from the window: fitting a new screen, hanging
// sheets from the partial toolbar before macOS 11, and the solid background switch.

#include "demo/mainwindow/demoWindowCallbacks.h"
#include "kit/util/DocumentWindows.h"
#include "platform/cocoa/appkit/windows/Screens.h"
#include "tests/demo/ReportedSystemVersion.h"
#include "tests/kit/KitTest.h"

namespace kivo::test {
namespace {

class WindowCallbacksTest : public KitTest {
protected:
    WindowCallbacksTest() {
        window->setWidth(800);
        window->setHeight(600);
        window->AddControl(toolbar);
    }
    void reportVersion(int major, int minor) { m_system.report(major, minor); }
    // One screen whose free part is that rectangle.
    static void useScreen(QRect available) {
        cocoa::setScreensForTesting(std::vector<cocoa::ScreenInfo> {
            { .geometry = QRect(0, 0, 2400, 1600), .available = available, .name = "test", .number = 1 } });
    }
    double chrome() const { return KIVO::NSWIndowChromeHeight(objc::toId(window->Handle())); }
    id nativeWindow() const { return objc::toId(window->Handle()); }

    rendo::Ref<rendo::Window> window = makeFrameworkWindow();
    rendo::Ref<VqPartialToolbar> toolbar = placed<VqPartialToolbar>(222, 0, 578, 52);

private:
    ReportedSystemVersion m_system;
};

TEST_F(WindowCallbacksTest, TheWindowShrinksOnlyWhereTheScreenIsSmaller) {
    const struct {
        const char* name;
        QRect available;
        bool narrower;
        bool lower;
    } cases[] = {
        { "large screen", QRect(0, 0, 2400, 1500), false, false },
        { "short screen", QRect(0, 25, 2400, 500), false, true },
        { "narrow screen", QRect(0, 0, 700, 1500), true, false },
        { "small screen", QRect(0, 25, 640, 480), true, true },
    };
    for (const auto& screen : cases) {
        SCOPED_TRACE(screen.name);
        window->setWidth(800);
        window->setHeight(600);
        useScreen(screen.available);
        demo::fitWindowIntoScreen(*window);
        EXPECT_EQ(window->Width(), screen.narrower ? screen.available.width() : 800);
        EXPECT_EQ(window->Height(), screen.lower ? int(screen.available.height() - chrome()) : 600);
    }
}

// A screen without a visible area used to shrink the window to its minimum.
TEST_F(WindowCallbacksTest, AScreenWithoutAVisibleAreaLeavesTheWindowAlone) {
    useScreen(QRect());
    demo::fitWindowIntoScreen(*window);
    EXPECT_EQ(window->Width(), 800);
    EXPECT_EQ(window->Height(), 600);
}

TEST_F(WindowCallbacksTest, BeforeBigSurASheetHangsFromThePartialToolbar) {
    reportVersion(10, 15);
    toolbar->layoutInset = 52;
    const NSRect proposed = NSMakeRect(5, 7, 300, 200);
    const double frameWidth = objc::send<NSRect>(nativeWindow(), "frame"_sel).size.width;

    NSRect rect = demo::sheetRectUnderToolbar(*window, *toolbar, proposed);
    EXPECT_DOUBLE_EQ(rect.origin.x, 222 + (578 - frameWidth) / 2);
    EXPECT_DOUBLE_EQ(rect.origin.y, window->Bounds()->Height() - 52);
    EXPECT_DOUBLE_EQ(rect.size.width, 300);

    toolbar->setWidth(window->Width());
    rect = demo::sheetRectUnderToolbar(*window, *toolbar, proposed);
    EXPECT_DOUBLE_EQ(rect.origin.x, 5);
    EXPECT_DOUBLE_EQ(rect.origin.y, window->Bounds()->Height() - 52);
}

TEST_F(WindowCallbacksTest, TheProposedSheetPlaceStandsFromBigSurOrWithoutTheToolbar) {
    const NSRect proposed = NSMakeRect(5, 7, 300, 200);
    toolbar->layoutInset = 52;
    reportVersion(11, 0);
    EXPECT_TRUE(NSEqualRects(demo::sheetRectUnderToolbar(*window, *toolbar, proposed), proposed));
    reportVersion(10, 15);
    toolbar->setVisible(false);
    EXPECT_TRUE(NSEqualRects(demo::sheetRectUnderToolbar(*window, *toolbar, proposed), proposed));
}

TEST_F(WindowCallbacksTest, TheSolidSwitchSetsTheBackgroundAndTheToolbarStyles) {
    const struct {
        int major;
        bool solid;
        bool background;
        VqPartialToolbar::VqPartialToolbarTitlebarStyle style;
        VqPartialToolbar::VqPartialToolbarSeperatorStyle separator;
    } cases[] = {
        { 11, true, true, VqPartialToolbar::solid, VqPartialToolbar::whenShown },
        { 11, false, false, VqPartialToolbar::standard, VqPartialToolbar::always },
        // Before macOS 11 the separator keeps what it had.
        { 10, true, true, VqPartialToolbar::solid, VqPartialToolbar::never },
        { 10, false, false, VqPartialToolbar::standard, VqPartialToolbar::never },
    };
    window->Show();
    for (const auto& step : cases) {
        SCOPED_TRACE(std::to_string(step.major) + (step.solid ? " on" : " off"));
        reportVersion(step.major, step.major == 10 ? 15 : 0);
        toolbar->setSeperatorStyle(VqPartialToolbar::never);
        demo::applySolidWindow(*window, *toolbar, step.solid);
        id background = objc::send<id>(nativeWindow(), "backgroundColor"_sel);
        EXPECT_EQ(background != nil, step.background);
        EXPECT_EQ(toolbar->backgroundStyle(), step.style);
        EXPECT_EQ(toolbar->seperatorStyle(), step.separator);
    }
}

} // namespace
} // namespace kivo::test
