// Where windows and controls are: framework coordinates against AppKit's, nested containers
// counting from their owners, locks, and native views added to a canvas's Handle.

#include "tests/ui/FrameworkTest.h"

#include "tests/support/AnimationClock.h"

#include "platform/rendo/menus/MenuBar.h"
#include "platform/rendo/ui/Canvas.h"
#include "platform/rendo/ui/ContainerControl.h"
#include "platform/rendo/ui/Screen.h"

#include <QMenuBar>

namespace kivo::test {

namespace {

using rendo::Canvas;
using rendo::ContainerControl;
using rendo::New;
using rendo::Ref;

class ControlGeometryTest : public FrameworkTest {
protected:
    Ref<rendo::Window> sizedWindow() {
        auto window = makeFrameworkWindow();
        window->setBounds(New<rendo::Rect>(100, 50, 400, 328));
        return window;
    }

    static Ref<Canvas> canvas(int left, int top, int width, int height) {
        return placed<Canvas>(left, top, width, height);
    }

    static NSRect frameOf(const Ref<rendo::RectControl>& control) {
        return objc::send<NSRect>(control->nativeView(), "frame"_sel);
    }

    // Where the control's view lies in `root` (an unflipped view), from its top left, y downward.
    static NSRect topLeftIn(const Ref<rendo::RectControl>& control, id root) {
        id view = control->nativeView();
        const NSRect rect =
            objc::send<NSRect>(view, "convertRect:toView:"_sel, objc::send<NSRect>(view, "bounds"_sel), root);
        const double height = objc::send<NSRect>(root, "bounds"_sel).size.height;
        return NSMakeRect(rect.origin.x, height - NSMaxY(rect), rect.size.width, rect.size.height);
    }
};

TEST_F(ControlGeometryTest, ContentAndBoundsInFrameworkCoordinates) {
    auto window = sizedWindow();
    EXPECT_EQ(window->Left(), 100);
    EXPECT_EQ(window->Top(), 78);
    EXPECT_EQ(window->Width(), 400);
    EXPECT_EQ(window->Height(), 300);
    // AppKit counts from the bottom of the 900 point main screen.
    EXPECT_EQ(objc::send<NSRect>(objc::toId(window->Handle()), "frame"_sel), NSMakeRect(100, 522, 400, 328));
    window->setHeight(200);
    EXPECT_EQ(window->Top(), 78);
    EXPECT_EQ(window->Bounds()->Height(), 228);
    window->setTop(0);
    EXPECT_EQ(window->Bounds()->Top(), -28);
    EXPECT_THROW(window->setBounds(nullptr), rendo::NilObjectException);
}

TEST_F(ControlGeometryTest, ControlsCountFromTheTopOfAnUnflippedContentView) {
    auto window = sizedWindow();
    auto control = canvas(10, 20, 100, 50);
    window->AddControl(control);
    EXPECT_EQ(objc::send<id>(control->nativeView(), "superview"_sel), window->controlsView());
    EXPECT_EQ(frameOf(control), NSMakeRect(10, 230, 100, 50));
    EXPECT_EQ(control->Left(), 10);
    EXPECT_EQ(control->Top(), 20);
    control->setTop(40);
    EXPECT_EQ(frameOf(control), NSMakeRect(10, 210, 100, 50));
}

// Each level counts from its own owner, whether or not the outer container is embedded.
class OwnerCoordinatesTest : public ControlGeometryTest, public ::testing::WithParamInterface<bool> {};

TEST_P(OwnerCoordinatesTest, TwoLevelsOfContainersCountFromTheirOwners) {
    const bool embedded = GetParam();
    auto window = sizedWindow();
    auto outer = placed<ContainerControl>(0, 0, 200, 150);
    auto inner = placed<ContainerControl>(0, 0, 100, 80);
    auto control = canvas(5, 7, 40, 30);
    inner->AddControl(control);
    inner->EmbedWithin(outer, 10, 20);
    if (embedded)
        outer->EmbedWithin(window, 50, 60);
    id root = embedded ? window->controlsView() : outer->nativeView();
    const NSPoint origin = embedded ? NSMakePoint(50, 60) : NSMakePoint(0, 0);
    EXPECT_EQ(control->Left(), 5);
    EXPECT_EQ(control->Top(), 7);
    EXPECT_EQ(inner->Left(), 10);
    EXPECT_EQ(inner->Top(), 20);
    EXPECT_EQ(topLeftIn(control, root), NSMakeRect(origin.x + 15, origin.y + 27, 40, 30));
    control->setTop(30);
    inner->setLeft(40);
    EXPECT_EQ(control->Top(), 30);
    EXPECT_EQ(control->Left(), 5);
    EXPECT_EQ(inner->Left(), 40);
    EXPECT_EQ(topLeftIn(control, root), NSMakeRect(origin.x + 45, origin.y + 50, 40, 30));
    EXPECT_EQ(control->Window(), std::static_pointer_cast<rendo::ControlParent>(inner));
    EXPECT_EQ(control->TrueWindow(), embedded ? window : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Containers, OwnerCoordinatesTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "embedded" : "not_embedded"; });

// Leaving a container for the window keeps the control's place on screen.
TEST_F(ControlGeometryTest, ParentNilMovesToTheWindowKeepingThePlace) {
    auto window = sizedWindow();
    auto outer = placed<ContainerControl>(0, 0, 200, 150);
    auto inner = canvas(5, 10, 40, 30);
    outer->AddControl(inner);
    outer->EmbedWithin(window, 50, 60);
    EXPECT_EQ(objc::send<id>(inner->nativeView(), "superview"_sel), outer->nativeView());
    EXPECT_EQ(inner->Parent(), outer);
    inner->setParent(nullptr);
    EXPECT_EQ(inner->Parent(), nullptr);
    EXPECT_EQ(inner->Window(), std::static_pointer_cast<rendo::ControlParent>(window));
    EXPECT_EQ(inner->Left(), 55);
    EXPECT_EQ(inner->Top(), 70);
    inner->setParent(outer);
    EXPECT_EQ(inner->Left(), 5);
    EXPECT_EQ(inner->Top(), 10);
    EXPECT_THROW(outer->EmbedWithin(New<rendo::Rect>()), rendo::InvalidArgumentException);
}

// Writing a control's frame on a shown window stores it: each read answers what was written, before
// any paint, and the widget shows it once Qt is asked.
TEST_F(ControlGeometryTest, FramesReadBackAfterWritesWithoutAPaint) {
    auto window = sizedWindow();
    auto container = New<ContainerControl>();
    container->EmbedWithin(window, 20, 30, 300, 200);
    auto control = canvas(5, 10, 40, 30);
    container->AddControl(control);
    window->Show();
    processEvents();
    for (int step = 1; step <= 3; ++step) {
        control->setLeft(5 + step);
        control->setTop(10 + step);
        control->setWidth(40 + step);
        control->setHeight(30 + step);
        EXPECT_EQ(control->Left(), 5 + step);
        EXPECT_EQ(control->Top(), 10 + step);
        EXPECT_EQ(control->Width(), 40 + step);
        EXPECT_EQ(control->Height(), 30 + step);
    }
    EXPECT_EQ(frameOf(control), NSMakeRect(8, 200 - 13 - 33, 43, 33));
    EXPECT_EQ(widgetOf(control->nativeView())->geometry(), QRect(8, 13, 43, 33));
}

// A write that changes nothing stores nothing, yet it is a direct set: it ends an animation of the
// frame where it is, as storing the frame would.
TEST_F(ControlGeometryTest, AnUnchangedWriteStillEndsAFrameAnimation) {
    AnimationClock clock;
    auto window = sizedWindow();
    auto control = canvas(10, 20, 100, 50);
    window->AddControl(control);
    NSRect wider = frameOf(control);
    wider.size.width = 300;
    Class context = NSClassFromString("NSAnimationContext");
    objc::send<void>(context, "beginGrouping"_sel);
    objc::send<void>(objc::send<id>(context, "currentContext"_sel), "setDuration:"_sel, 0.4);
    objc::send<void>(objc::send<id>(control->nativeView(), "animator"_sel), "setFrame:"_sel, wider);
    objc::send<void>(context, "endGrouping"_sel);
    clock.advanceBy(200);
    const double halfway = frameOf(control).size.width;
    ASSERT_GT(halfway, 100);
    ASSERT_LT(halfway, 300);
    control->setLeft(control->Left());
    clock.advanceBy(300);
    EXPECT_EQ(frameOf(control).size.width, halfway);
}

struct LockCase {
    const char* name;
    bool left, top, right, bottom;
    int expectedLeft, expectedTop, expectedWidth, expectedHeight;
};

// The window grows by 100 by 50 points; the control starts at (10, 20), 100 by 50.
const LockCase kLockCases[] = {
    { "top left stays", true, true, false, false, 10, 20, 100, 50 },
    { "right moves", false, true, true, false, 110, 20, 100, 50 },
    { "left and right stretch", true, true, true, false, 10, 20, 200, 50 },
    { "bottom moves", true, false, false, true, 10, 70, 100, 50 },
    { "top and bottom stretch", true, true, false, true, 10, 20, 100, 100 },
    { "all four stretch", true, true, true, true, 10, 20, 200, 100 },
    { "no locks stay", false, false, false, false, 10, 20, 100, 50 },
};

class LockTest : public ControlGeometryTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockTest, LocksFollowTheParentsSize) {
    const LockCase& c = GetParam();
    auto window = sizedWindow();
    auto control = canvas(10, 20, 100, 50);
    control->setLockLeft(c.left);
    control->setLockTop(c.top);
    control->setLockRight(c.right);
    control->setLockBottom(c.bottom);
    window->AddControl(control);
    window->setWidth(500);
    window->setHeight(350);
    EXPECT_EQ(control->Left(), c.expectedLeft);
    EXPECT_EQ(control->Top(), c.expectedTop);
    EXPECT_EQ(control->Width(), c.expectedWidth);
    EXPECT_EQ(control->Height(), c.expectedHeight);
}

INSTANTIATE_TEST_SUITE_P(Locks, LockTest, ::testing::ValuesIn(kLockCases), [](const auto& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

// Kit code measures native subviews of a canvas from its bottom and lets masks keep them in place.
TEST_F(ControlGeometryTest, NativeSubviewsOfACanvasFollowTheirMasks) {
    auto window = sizedWindow();
    auto host = canvas(0, 0, 200, 100);
    host->setLockRight(true);
    host->setLockBottom(true);
    window->AddControl(host);
    id canvasView = host->nativeView();
    id filler = makeView(objc::send<NSRect>(canvasView, "bounds"_sel));
    objc::send<void>(filler, "setAutoresizingMask:"_sel, NSViewWidthSizable | NSViewHeightSizable);
    id bottomStrip = makeView(NSMakeRect(0, 0, 200, 10));
    objc::send<void>(bottomStrip, "setAutoresizingMask:"_sel, NSViewWidthSizable);
    id topStrip = makeView(NSMakeRect(0, 90, 200, 10));
    objc::send<void>(topStrip, "setAutoresizingMask:"_sel, NSViewWidthSizable | NSViewMinYMargin);
    for (id view : { filler, bottomStrip, topStrip }) {
        objc::send<void>(canvasView, "addSubview:"_sel, view);
        objc_release(view);
    }
    window->setWidth(500);
    window->setHeight(400);
    EXPECT_EQ(objc::send<NSRect>(filler, "frame"_sel), NSMakeRect(0, 0, 300, 200));
    EXPECT_EQ(widgetOf(bottomStrip)->geometry(), QRect(0, 190, 300, 10));
    EXPECT_EQ(widgetOf(topStrip)->geometry(), QRect(0, 0, 300, 10));
}

// A window's menu bar lies under its title bar and keeps the content's size.
TEST_F(ControlGeometryTest, TheMenuBarIsChromeAboveTheContent) {
    auto window = sizedWindow();
    auto bar = New<rendo::MenuBar>();
    bar->AddMenu(New<rendo::MenuItem>("File"));
    window->setMenuBar(bar);
    EXPECT_EQ(window->Height(), 300);
    EXPECT_EQ(window->Top(), 78);
    id native = objc::toId(window->Handle());
    const double chrome = objc::send<NSRect>(native, "frame"_sel).size.height -
                          objc::send<NSRect>(native, "contentLayoutRect"_sel).size.height;
    auto* menuBar = widgetOf(window->controlsView())->window()->findChild<QMenuBar*>();
    ASSERT_NE(menuBar, nullptr);
    EXPECT_EQ(menuBar->geometry().top(), 28);
    EXPECT_EQ(chrome, 28 + menuBar->geometry().height());
    EXPECT_EQ(widgetOf(window->controlsView())->geometry().top(), int(chrome));
}

TEST_F(ControlGeometryTest, ScreensFromTheFakeDesktop) {
    cocoa::setScreensForTesting(std::vector<cocoa::ScreenInfo> {
        { QRect(0, 0, 1440, 900), QRect(0, 25, 1440, 875), 2, "Main", 1 },
        { QRect(1440, -100, 1024, 768), QRect(1440, -100, 1024, 768), 1, "Side", 2 } });
    ASSERT_EQ(rendo::ScreenCount(), 2);
    auto side = rendo::Screen(1);
    EXPECT_EQ(side->Left(), 1440);
    EXPECT_EQ(side->Top(), -100);
    EXPECT_EQ(rendo::Screen(0)->AvailableTop(), 25);
    EXPECT_EQ(rendo::Screen(0)->ScaleFactor(), 2);
    EXPECT_THROW(rendo::Screen(2), rendo::OutOfBoundsException);
}

} // namespace

} // namespace kivo::test
