// The kit scroll bar: the style table, flashing only on real changes, the fade with the mouse
// button held and cancelled by closing, the system preference reaching automatic delegates only,
// and the track as the patched framework scroller draws it.

#include "kit/native/NSScroller.h"
#include "platform/rendo/system/System.h"
#include "tests/kit/KitTest.h"
#include "tests/support/RenderWindow.h"

#include <gtest/gtest.h>

namespace {

using Style = AppKit::NSScrollerStyleValue;

constexpr int kScrollerTitleBar = 28;

double alphaOfView(id view) {
    return objc::send<double>(view, "alphaValue"_sel);
}

class NSScrollerTest : public kivo::test::KitTest {
protected:
    ~NSScrollerTest() override { rendo::System::setMouseDownForTesting(std::nullopt); }

    rendo::Ref<KIVO::NSScroller> addScroller(Style style, int left = 300) {
        auto scroller = rendo::New<KIVO::NSScroller>();
        scroller->setLeft(left);
        scroller->setTop(20);
        scroller->setWidth(16);
        scroller->setHeight(200);
        scroller->setStyle(style);
        scroller->styleChanged = [this, left] { styleChanges.push_back(left); };
        window->AddControl(scroller);
        return scroller;
    }

    void show() {
        window->setBounds(rendo::New<rendo::Rect>(100, 100, 400, 300));
        window->Show();
    }

    rendo::Ref<rendo::Window> window = makeFrameworkWindow();
    std::vector<int> styleChanges;
};

TEST_F(NSScrollerTest, EachStyleSetsOverlayAndTrack) {
    struct Case {
        Style style;
        bool overlays;
        bool track;
    };
    // The test desktop prefers legacy scroll bars, so automatic draws the track.
    const Case cases[] = { { Style::Legacy, false, true },
                           { Style::Overlay, true, false },
                           { Style::Hybrid, false, false },
                           { Style::Automatic, false, true },
                           { Style(7), false, true } };
    auto scroller = addScroller(Style::Legacy);
    // A framework bar beside it: no kit style reaches its track.
    auto plain = rendo::New<rendo::ScrollBar>();
    plain->setLeft(200);
    plain->setTop(20);
    plain->setWidth(16);
    plain->setHeight(200);
    window->AddControl(plain);
    show();
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.style));
        styleChanges.clear();
        scroller->setStyle(c.style);
        EXPECT_EQ(scroller->style(), c.style);
        EXPECT_EQ(scroller->overlaysContent(), c.overlays);
        EXPECT_EQ(styleChanges, std::vector<int> { 300 });
        const QImage image = kivo::test::renderWindow(window);
        const QColor track = image.pixelColor(308, kScrollerTitleBar + 190);
        const QColor background = image.pixelColor(100, kScrollerTitleBar + 190);
        EXPECT_EQ(track != background, c.track);
        EXPECT_NE(image.pixelColor(208, kScrollerTitleBar + 190), background);
    }
}

// Writes that change nothing do not flash; a changed value flashes only while there is a range.
TEST_F(NSScrollerTest, OnlyRealChangesFlash) {
    auto scroller = addScroller(Style::Overlay);
    show();
    id view = objc::toId(scroller->Handle());
    struct Case {
        const char* name;
        std::function<void()> write;
        double alpha;
    };
    const Case cases[] = {
        { "the same value", [&] { scroller->setValue(0); }, 0 },
        { "the same maximum", [&] { scroller->setMaximum(100); }, 0 },
        { "a new value", [&] { scroller->setValue(10); }, 1 },
        { "a new value without a range", [&] { scroller->setMaximum(0), scroller->setValue(5); }, 0 },
        { "a new maximum", [&] { scroller->setMaximum(40); }, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        objc::send<void>(view, "setAlphaValue:"_sel, 0.0);
        c.write();
        EXPECT_EQ(alphaOfView(view), c.alpha);
    }
    EXPECT_EQ(scroller->value(), 0);
}

// The fade falls due 2000 ms after the last use; with the button held it waits for another round.
TEST_F(NSScrollerTest, AnOverlayBarFadesAfterUseButNotWhileTheButtonIsHeld) {
    auto scroller = addScroller(Style::Overlay);
    show();
    id view = objc::toId(scroller->Handle());
    auto timer = scroller->fadeTimerForTesting();
    ASSERT_TRUE(timer) << "opening flashes the bar";
    EXPECT_EQ(timer->Period(), 2000);
    EXPECT_EQ(timer->RunMode(), rendo::Timer::RunModes::Multiple);
    EXPECT_EQ(alphaOfView(view), 1.0);

    rendo::System::setMouseDownForTesting(true);
    timer->elapseForTesting();
    EXPECT_EQ(scroller->fadeTimerForTesting(), timer);
    EXPECT_EQ(alphaOfView(view), 1.0);

    rendo::System::setMouseDownForTesting(false);
    timer->elapseForTesting();
    EXPECT_FALSE(scroller->fadeTimerForTesting());
    EXPECT_EQ(timer->RunMode(), rendo::Timer::RunModes::Off);
    EXPECT_TRUE(kivo::test::runUntil([&] { return alphaOfView(view) == 0.0; }));

    scroller->setStyle(Style::Legacy);
    EXPECT_EQ(alphaOfView(view), 1.0) << "a faded bar switched to legacy shows again";
    EXPECT_FALSE(scroller->fadeTimerForTesting()) << "and stays";
}

TEST_F(NSScrollerTest, ClosingCancelsAPendingFade) {
    auto scroller = addScroller(Style::Overlay);
    show();
    auto timer = scroller->fadeTimerForTesting();
    ASSERT_TRUE(timer);
    window->close();
    EXPECT_FALSE(scroller->fadeTimerForTesting());
    EXPECT_EQ(timer->RunMode(), rendo::Timer::RunModes::Off);
}

// Registered delegates whose style is automatic get styleSet(automatic) when the system's preference
// changes; the others keep their look.
TEST_F(NSScrollerTest, APreferenceChangeReachesOnlyAutomaticDelegates) {
    auto automatic = addScroller(Style::Automatic, 300);
    auto legacy = addScroller(Style::Legacy, 250);
    auto overlay = addScroller(Style::Overlay, 200);
    show();
    styleChanges.clear();
    kivo::test::ReplacedMethod prefersOverlay(
        "NSScroller", "preferredScrollerStyle", [](id, SEL) { return NSInteger(1); }, "q@:", true);
    objc::send<void>(Foundation::NSNotificationCenterDefaultCenter(), "postNotificationName:object:"_sel,
                     Foundation::NSString("NSPreferredScrollerStyleDidChangeNotification"), nil);
    ASSERT_TRUE(kivo::test::runUntil([&] { return !styleChanges.empty(); }));
    EXPECT_EQ(styleChanges, std::vector<int> { 300 });
    EXPECT_TRUE(automatic->overlaysContent());
    EXPECT_FALSE(legacy->overlaysContent());
    EXPECT_EQ(automatic->style(), Style::Automatic);
}

TEST_F(NSScrollerTest, HackingTwiceChangesNothing) {
    KIVO::NSScroller::hack();
    Method slot = class_getInstanceMethod(objc_getClass("RDOScroller"),
                                          sel_registerName("drawKnobSlotInRect:highlight:"));
    IMP patched = method_getImplementation(slot);
    auto map = KIVO::NSScroller::forwardingMapForTesting();
    KIVO::NSScroller::hack();
    EXPECT_EQ(method_getImplementation(slot), patched);
    EXPECT_EQ(KIVO::NSScroller::forwardingMapForTesting(), map);
    EXPECT_TRUE(KIVO::NSScroller::hacked);
}

} // namespace
