#include "kit/animation/VqControlAnimator.h"
#include "platform/rendo/system/Keyboard.h"
#include "platform/rendo/ui/controls/Rectangle.h"
#include "tests/kit/KitTest.h"
#include "tests/support/AnimationClock.h"
#include "tests/support/RenderWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using Foundation::NSRect;
using kivo::test::AnimationClock;

// Completion handlers that note which scope finished, in order.
class FinishedScopes : public rendo::Object {
public:
    explicit FinishedScopes(std::vector<std::string>& into, std::string name)
        : m_into(into)
        , m_name(std::move(name)) {}
    void done() { m_into.push_back(m_name); }

private:
    std::vector<std::string>& m_into;
    std::string m_name;
};

NSRect frameOf(id view) {
    return objc::send<NSRect>(view, "frame"_sel);
}

double alphaOf(id view) {
    return objc::send<double>(view, "alphaValue"_sel);
}

NSRect boundsOf(id view) {
    return objc::send<NSRect>(view, "bounds"_sel);
}

NSUInteger retainCountOf(id view) {
    return objc::send<NSUInteger>(view, "retainCount"_sel);
}

const NSRect kStartFrame = NSMakeRect(10, 10, 100, 50);
const NSRect kStartBounds = NSMakeRect(0, 0, 100, 50);

class VqControlAnimatorTest : public kivo::test::KitTest {
protected:
    VqControlAnimatorTest() {
        VqControlAnimator::setDebugAnimations(true);
        setAnimationDisabled(false);
    }
    ~VqControlAnimatorTest() override {
        // Whatever still plays ends, and its handler runs, while this test's records exist.
        clock.advanceBy(60'000);
        kivo::test::processEvents();
        VqControlAnimator::setDebugAnimations(false);
        setAnimationDisabled(false);
        rendo::Keyboard::setStateForTesting(std::nullopt);
        for (id view : m_views)
            objc_release(view);
    }

    id newView() { return m_views.emplace_back(kivo::test::makeView(kStartFrame)); }

    static void setAnimationDisabled(bool disabled) {
        objc::send<void>(Foundation::NSUserDefaultsStandard(), "setBool:forKey:"_sel, BOOL(disabled),
                         Foundation::NSString("animationDisabledForThisApplication"));
    }

    rendo::Ref<VqControlAnimator> scope(const rendo::String& identifier, const std::string& name) {
        auto made = rendo::New<VqControlAnimator>(identifier);
        auto handler = rendo::New<FinishedScopes>(finished, name);
        m_handlers.push_back(handler);
        made->setCompletionHandler(
            VqControlAnimator::completionHandlerDelegate::Bind(handler, &FinishedScopes::done));
        return made;
    }

    static std::size_t linesStartingWith(const std::string& prefix) {
        const auto lines = logLines();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    }

    // Waits until the playback timer has played `groups` groups since the test began.
    static bool played(std::size_t groups) {
        return kivo::test::runUntil([&] { return linesStartingWith("VqControlAnimator.start ") == groups; });
    }

    // Waits until the test's one group has been played, lets it run its default 0.3 s, and waits for its
    // completion handler.
    void playToTheEnd() {
        ASSERT_TRUE(played(1));
        clock.advanceBy(300);
        EXPECT_TRUE(kivo::test::runUntil([&] { return finished.size() == 1; }));
    }

    AnimationClock clock;
    std::vector<std::string> finished;

private:
    std::vector<id> m_views;
    std::vector<rendo::Ref<FinishedScopes>> m_handlers;
};

struct ScopeCase {
    const char* name;
    std::int64_t options;
    std::function<void(id view)> change;
    // Whether a record is queued, played and its handler called.
    bool animated;
    // What the view shows right after the scope ends (put back, or the new value kept).
    NSRect frameAfterScope;
    double alphaAfterScope;
    NSRect boundsAfterScope;
};

const NSRect kTaller = NSMakeRect(10, 10, 100, 80);
const NSRect kShifted = NSMakeRect(5, 5, 100, 50);

const ScopeCase kScopeCases[] = {
    { "unchanged, options 0", 0, [](id) {}, false, kStartFrame, 1, kStartBounds },
    { "height only", 0, [](id v) { objc::send<void>(v, "setFrame:"_sel, kTaller); }, true, kStartFrame, 1,
      kStartBounds },
    { "alpha alone", 0, [](id v) { objc::send<void>(v, "setAlphaValue:"_sel, 0.5); }, true, kStartFrame, 1,
      kStartBounds },
    { "bounds without bit 4", 0, [](id v) { objc::send<void>(v, "setBounds:"_sel, kShifted); }, false,
      kStartFrame, 1, kShifted },
    { "bounds with bit 4", 4, [](id v) { objc::send<void>(v, "setBounds:"_sel, kShifted); }, true,
      kStartFrame, 1, kStartBounds },
    { "bit 1, unchanged", 1, [](id) {}, true, kStartFrame, 1, kStartBounds },
};

TEST_F(VqControlAnimatorTest, ScopeCasesPutBackAnimateAndReleaseTheirViews) {
    for (const ScopeCase& scopeCase : kScopeCases) {
        SCOPED_TRACE(scopeCase.name);
        finished.clear();
        rendo::System::clearDebugLog();
        id view = newView();
        auto animator = scope(scopeCase.name, scopeCase.name);
        animator->registerView(objc::toInteger(view), scopeCase.options);
        EXPECT_EQ(retainCountOf(view), 2u);
        scopeCase.change(view);
        const NSRect endFrame = frameOf(view);
        const double endAlpha = alphaOf(view);
        const NSRect endBounds = boundsOf(view);
        animator.reset();
        EXPECT_TRUE(NSEqualRects(frameOf(view), scopeCase.frameAfterScope));
        EXPECT_EQ(alphaOf(view), scopeCase.alphaAfterScope);
        EXPECT_TRUE(NSEqualRects(boundsOf(view), scopeCase.boundsAfterScope));
        if (!scopeCase.animated) {
            EXPECT_EQ(retainCountOf(view), 1u);
            EXPECT_EQ(logLines(),
                      std::vector<std::string> { "VqControlAnimator.skip \"" + std::string(scopeCase.name) +
                                                 "\" animation as no items changed" });
            continue;
        }
        playToTheEnd();
        EXPECT_TRUE(NSEqualRects(frameOf(view), endFrame));
        EXPECT_EQ(alphaOf(view), endAlpha);
        EXPECT_TRUE(NSEqualRects(boundsOf(view), endBounds));
        EXPECT_EQ(retainCountOf(view), 1u);
        EXPECT_EQ(linesStartingWith("VqControlAnimator.ended \"" + std::string(scopeCase.name) + "\"."), 1u);
    }
}

TEST_F(VqControlAnimatorTest, ViewRegisteredTwiceStartsFromItsSecondRegistration) {
    id view = newView();
    auto animator = scope("twice", "twice");
    animator->registerView(objc::toInteger(view), 0);
    objc::send<void>(view, "setFrame:"_sel, kTaller);
    animator->registerView(objc::toInteger(view), 0);
    EXPECT_EQ(retainCountOf(view), 2u);
    objc::send<void>(view, "setFrame:"_sel, kShifted);
    animator.reset();
    EXPECT_TRUE(NSEqualRects(frameOf(view), kTaller));
    playToTheEnd();
    EXPECT_TRUE(NSEqualRects(frameOf(view), kShifted));
    EXPECT_EQ(retainCountOf(view), 1u);
}

TEST_F(VqControlAnimatorTest, AnimationOffAtTheEndKeepsTheNewValuesAndCallsNothing) {
    id view = newView();
    auto animator = scope("off", "off");
    animator->registerView(objc::toInteger(view), 1);
    objc::send<void>(view, "setFrame:"_sel, kTaller);
    setAnimationDisabled(true);
    animator.reset();
    EXPECT_TRUE(NSEqualRects(frameOf(view), kTaller));
    EXPECT_EQ(retainCountOf(view), 1u);
    kivo::test::processEvents();
    EXPECT_TRUE(finished.empty());
    EXPECT_TRUE(logLines().empty());
}

TEST_F(VqControlAnimatorTest, AnimationOffAtTheStartButOnAtTheEndStillPlays) {
    id view = newView();
    setAnimationDisabled(true);
    auto animator = scope("late", "late");
    setAnimationDisabled(false);
    animator->registerView(objc::toInteger(view), 0);
    objc::send<void>(view, "setFrame:"_sel, kTaller);
    animator.reset();
    EXPECT_TRUE(NSEqualRects(frameOf(view), kStartFrame));
    playToTheEnd();
    EXPECT_TRUE(NSEqualRects(frameOf(view), kTaller));
}

TEST_F(VqControlAnimatorTest, BlankIdentifierShowsTheTickCount) {
    rendo::System::setClockForTesting(2'000'000);
    id view = newView();
    auto animator = rendo::New<VqControlAnimator>("  ");
    animator->registerView(objc::toInteger(view), 0);
    animator.reset();
    auto moved = rendo::New<VqControlAnimator>("");
    moved->registerView(objc::toInteger(view), 2);
    moved.reset();
    rendo::System::setClockForTesting(std::nullopt);
    EXPECT_EQ(logLines(), std::vector<std::string> { "VqControlAnimator.skip \"no-id: 120\" animation as no "
                                                     "items changed" });
    ASSERT_TRUE(played(1));
    EXPECT_EQ(logLines().back(), "VqControlAnimator.start \"no-id: 120\" default 1 items");
}

TEST_F(VqControlAnimatorTest, DurationIsTenTimesLongerWhileAltIsHeld) {
    rendo::Keyboard::State altHeld;
    altHeld.option = true;
    rendo::Keyboard::setStateForTesting(altHeld);
    auto animator = rendo::New<VqControlAnimator>("slow");
    EXPECT_DOUBLE_EQ(animator->duration(),
                     3.0); // the default 0.3, through the setter
    id context = objc::send<id>(NSClassFromString("NSAnimationContext"), "currentContext"_sel);
    EXPECT_DOUBLE_EQ(objc::send<double>(context, "duration"_sel), 3.0);
    animator->setDuration(0);
    EXPECT_EQ(animator->duration(), 0);
    EXPECT_DOUBLE_EQ(objc::send<double>(context, "duration"_sel),
                     3.0); // 0 is stored, not applied
}

TEST_F(VqControlAnimatorTest, CurrentAnimatorIsSharedWhileHeld) {
    auto first = VqControlAnimator::currentAnimator();
    EXPECT_EQ(first->debugInfo(), "createdFromCurrentAnimator");
    EXPECT_EQ(first->identifier(), "VqControlAnimator.currentAnimator.Get");
    auto again = VqControlAnimator::currentAnimator();
    EXPECT_EQ(again, first);
    EXPECT_EQ(first->debugInfo(), "sharedFromCurrentAnimator");
    again.reset();
    first.reset();
    auto next = VqControlAnimator::currentAnimator();
    EXPECT_EQ(next->debugInfo(), "createdFromCurrentAnimator");
    EXPECT_EQ(VqControlAnimator::defaultTimingFunction(), "default");
}

// Three scopes of one event: one timer, three groups in the order the scopes ended; each handler runs when
// its own group ends, the shortest first.
TEST_F(VqControlAnimatorTest, ScopesOfOneEventPlayTogetherAndCompleteOnTheirOwn) {
    const std::vector<std::pair<std::string, double>> scopes { { "long", 0.5 },
                                                               { "middle", 0.3 },
                                                               { "short", 0.1 } };
    for (const auto& [name, seconds] : scopes) {
        id view = newView();
        auto animator = scope(name, name);
        animator->setDuration(seconds);
        animator->registerView(objc::toInteger(view), 0);
        objc::send<void>(view, "setFrame:"_sel, kTaller);
    }
    ASSERT_TRUE(played(3));
    auto lines = logLines();
    EXPECT_EQ(lines, (std::vector<std::string> { "VqControlAnimator.start \"long\" default 1 items",
                                                 "VqControlAnimator.start \"middle\" default 1 items",
                                                 "VqControlAnimator.start \"short\" default 1 items" }));
    for (const std::string name : { "short", "middle", "long" }) {
        clock.advanceBy(100);
        clock.advanceBy(name == "short" ? 0 : 100);
        EXPECT_TRUE(kivo::test::runUntil([&] { return !finished.empty() && finished.back() == name; }));
        EXPECT_EQ(logLines().back(), "VqControlAnimator.ended \"" + name + "\".");
    }
    EXPECT_EQ(finished, (std::vector<std::string> { "short", "middle", "long" }));
}

TEST_F(VqControlAnimatorTest, CurvesAtChosenTimes) {
    struct CurveCase {
        const char* name;
        std::function<bool(double x)> halfway; // x of a move from 0 to 100, 60% into it
    };
    const CurveCase curves[] = {
        { "linear", [](double x) { return std::abs(x - 60) < 1e-3; } },
        { "easeIn", [](double x) { return x < 60; } },
        { "VqAnimationTimingEaseOutBack", [](double x) { return x > 100; } },
    };
    std::size_t groups = 0;
    for (const CurveCase& curve : curves) {
        SCOPED_TRACE(curve.name);
        id view = newView();
        objc::send<void>(view, "setFrame:"_sel, NSMakeRect(0, 0, 10, 10));
        auto animator = scope(curve.name, curve.name);
        animator->setTimingFunction(curve.name);
        animator->setDuration(1.0);
        animator->registerView(objc::toInteger(view), 0);
        objc::send<void>(view, "setFrameOrigin:"_sel, NSMakePoint(100, 0));
        animator.reset();
        ASSERT_TRUE(played(++groups));
        clock.advanceBy(600);
        EXPECT_TRUE(curve.halfway(frameOf(view).origin.x)) << frameOf(view).origin.x;
        clock.advanceBy(400);
        EXPECT_EQ(frameOf(view).origin.x, 100);
    }
}

TEST_F(VqControlAnimatorTest, RenderedHalfwayTheControlStandsBetweenItsFrames) {
    auto window = makeFrameworkWindow();
    window->setBounds(rendo::New<rendo::Rect>(100, 100, 400, 200));
    auto swatch = rendo::New<rendo::Rectangle>();
    swatch->setFillColor(rendo::RGB(255, 0, 0));
    swatch->setBorderThickness(0);
    swatch->setLeft(20);
    swatch->setTop(20);
    swatch->setWidth(40);
    swatch->setHeight(40);
    window->AddControl(swatch);
    window->Show();
    {
        auto animator = VqControlAnimator::currentAnimator();
        animator->setTimingFunction("linear");
        animator->registerView(swatch, 0);
        swatch->setLeft(320);
    }
    EXPECT_EQ(swatch->Left(), 20);
    ASSERT_TRUE(played(1));
    clock.advanceBy(150);
    EXPECT_EQ(swatch->Left(), 170);
    const QImage image = kivo::test::renderWindow(window);
    const int titleBar = 28; // the window's own title bar, above its content
    EXPECT_EQ(image.pixelColor(190, titleBar + 40), QColor(255, 0, 0));
    EXPECT_NE(image.pixelColor(40, titleBar + 40), QColor(255, 0, 0));
    EXPECT_NE(image.pixelColor(340, titleBar + 40), QColor(255, 0, 0));
    clock.advanceBy(150);
    EXPECT_EQ(swatch->Left(), 320);
}

} // namespace
