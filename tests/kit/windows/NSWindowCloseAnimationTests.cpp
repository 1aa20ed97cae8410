#include "kit/windows/NSWindowCloseAnimation.h"
#include "tests/kit/KitTest.h"
#include "tests/support/AnimationClock.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// A window that fades as the class's users do: its own check first, then the control.
class FadingWindow : public rendo::Window {
public:
    rendo::Ref<KIVO::NSWindowCloseAnimation> closeAnimation = rendo::New<KIVO::NSWindowCloseAnimation>();
    // Set by a test: the window's own check refuses every close from then on.
    bool refuseNextClose { false };
    int closesAsked { 0 };

protected:
    bool onCancelClose(bool appQuitting) override {
        ++closesAsked;
        if (refuseNextClose)
            return true;
        return closeAnimation->cancelClose(appQuitting);
    }
};

BOOL answersReduceMotionYes(id, SEL) {
    return YES;
}

class NSWindowCloseAnimationTest : public kivo::test::KitTest {
protected:
    ~NSWindowCloseAnimationTest() override { setAnimationDisabled(false); }

    rendo::Ref<FadingWindow> shownWindow() {
        auto window = makeFrameworkWindow<FadingWindow>();
        window->AddControl(window->closeAnimation);
        window->Show();
        return window;
    }

    static void setAnimationDisabled(bool disabled) {
        objc::send<void>(Foundation::NSUserDefaultsStandard(), "setBool:forKey:"_sel, BOOL(disabled),
                         Foundation::NSString("animationDisabledForThisApplication"));
    }

    static double alphaOf(const rendo::Ref<rendo::Window>& window) {
        return objc::send<double>(objc::toId(window->Handle()), "alphaValue"_sel);
    }

    kivo::test::AnimationClock clock;
};

TEST_F(NSWindowCloseAnimationTest, TheFirstCloseFadesTheWindowAndTheEndOfTheFadeClosesIt) {
    auto window = shownWindow();
    ASSERT_TRUE(window->closeAnimation->shouldAnimate());
    window->close();
    EXPECT_FALSE(window->isClosed());
    clock.advanceBy(150);
    EXPECT_GT(alphaOf(window), 0.0);
    EXPECT_LT(alphaOf(window), 1.0);
    EXPECT_FALSE(window->isClosed());
    clock.advanceBy(150);
    EXPECT_DOUBLE_EQ(alphaOf(window), 0.0);
    ASSERT_TRUE(kivo::test::runUntil([&] { return window->isClosed(); }));
    // The close the fade started was asked too, and let through.
    EXPECT_EQ(window->closesAsked, 2);
    EXPECT_FALSE(window->closeAnimation->shouldAnimate());
}

TEST_F(NSWindowCloseAnimationTest, WindowsCloseAtOnceWithoutAFade) {
    struct Case {
        const char* name;
        bool animationOff;
        bool reduceMotion;
        bool hidden;
        bool quitting;
    };
    const Case cases[] = {
        { "animation switched off for the application", true, false, false, false },
        { "reduce motion", false, true, false, false },
        { "the application quits", false, false, false, true },
        { "a hidden window", false, false, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<kivo::test::ReplacedMethod> reduceMotion;
        if (c.reduceMotion)
            reduceMotion.emplace("NSWorkspace", "accessibilityDisplayShouldReduceMotion",
                                 &answersReduceMotionYes, "B@:");
        setAnimationDisabled(c.animationOff);
        auto window = shownWindow();
        if (c.hidden)
            window->Hide();
        if (c.quitting)
            EXPECT_TRUE(window->closeForQuit());
        else
            window->close();
        EXPECT_TRUE(window->isClosed());
        EXPECT_DOUBLE_EQ(alphaOf(window), 1.0);
    }
}

// A check that refuses the close which ends the fade must not leave an invisible window behind.
TEST_F(NSWindowCloseAnimationTest, AWindowWhoseCloseIsRefusedAfterTheFadeIsSeenAgainAndFadesNextTime) {
    auto window = shownWindow();
    window->close();
    clock.advanceBy(300);
    window->refuseNextClose = true;
    ASSERT_TRUE(kivo::test::runUntil([&] { return window->closesAsked == 2; }));
    EXPECT_FALSE(window->isClosed());
    EXPECT_DOUBLE_EQ(alphaOf(window), 1.0);
    EXPECT_TRUE(window->closeAnimation->shouldAnimate());
    window->refuseNextClose = false;
    window->close();
    EXPECT_FALSE(window->isClosed());
    clock.advanceBy(300);
    EXPECT_TRUE(kivo::test::runUntil([&] { return window->isClosed(); }));
}

} // namespace
