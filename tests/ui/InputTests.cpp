// Input through Qt's event loop: presses, drags and releases, keys and the focus, modifier bits,
// and actions sent along the responder chain.

#include "tests/ui/FrameworkTest.h"
#include "tests/ui/WindowInput.h"

#include "platform/rendo/ui/Canvas.h"
#include "platform/rendo/ui/ContainerControl.h"

#include <QEnterEvent>
#include <QTest>
#include <QWheelEvent>

namespace kivo::test {

namespace {

using rendo::Canvas;
using rendo::New;
using rendo::Ref;

class InputTest : public FrameworkTest {
protected:
    InputTest() {
        window->setBounds(New<rendo::Rect>(100, 100, 400, 328));
        canvas->setLeft(40);
        canvas->setTop(30);
        window->AddControl(canvas);
        window->Show();
    }

    QWidget* canvasWidget() { return widgetOf(canvas->nativeView()); }

    std::string at(const char* name, int x, int y) {
        return std::string(name) + "(" + std::to_string(x) + "," + std::to_string(y) + ")";
    }

    void logMouse(bool takes) {
        canvas->MouseDown = [this, takes](int x, int y) {
            log.push_back(at("MouseDown", x, y));
            return takes;
        };
        canvas->MouseDrag = [this](int x, int y) { log.push_back(at("MouseDrag", x, y)); };
        canvas->MouseUp = [this](int x, int y) { log.push_back(at("MouseUp", x, y)); };
    }

    void drag(QWidget* widget) {
        QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(5, 6));
        QMouseEvent move(QEvent::MouseMove, QPointF(15, 16), widget->mapToGlobal(QPointF(15, 16)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(15, 16));
    }

    // A MouseWheel handler that logs the name, phase, momentum phase and subtype of each event.
    std::function<bool(int, int, int, int)> logWheel(const char* name, bool withDelta = false) {
        return [this, name, withDelta](int, int, int, int) {
            id event = objc::send<id>(application(), "currentEvent"_sel);
            log.push_back(
                std::string(name) + " " + std::to_string(objc::send<NSUInteger>(event, "phase"_sel)) + "/" +
                std::to_string(objc::send<NSUInteger>(event, "momentumPhase"_sel)) + " subtype " +
                std::to_string(objc::send<short>(event, "subtype"_sel)) +
                (withDelta ? " dy " + std::to_string(int(objc::send<double>(event, "scrollingDeltaY"_sel)))
                           : ""));
            return true;
        };
    }

    // A touchpad scroll input at a point of the window's content.
    void touchpad(QPoint at, Qt::ScrollPhase phase, int dy = -12) {
        QWidget* content = widgetOf(window->controlsView());
        const QPointF inWindow = content->mapTo(content->window(), at);
        QWheelEvent event(inWindow, content->mapToGlobal(QPointF(at)), QPoint(0, dy), QPoint(0, dy * 10),
                          Qt::NoButton, Qt::NoModifier, phase, false);
        QCoreApplication::sendEvent(qtWindow(window), &event);
    }

    static id application() { return objc::send<id>(classNamed("NSApplication"), "sharedApplication"_sel); }

    Ref<rendo::Window> window = makeFrameworkWindow();
    Ref<Canvas> canvas = New<Canvas>();
};

// The press taken and the canvas's vibrancy share a word with its sink: neither disturbs the other.
TEST_F(InputTest, ATakenPressIsFollowedByItsDragAndRelease) {
    logMouse(true);
    id view = canvas->nativeView();
    for (const BOOL vibrant : { NO, YES, NO }) {
        log.clear();
        objc::send<void>(view, "setAllowsVibrancy:"_sel, vibrant);
        drag(canvasWidget());
        EXPECT_EQ(log, (std::vector<std::string> { "MouseDown(5,6)", "MouseDrag(15,16)", "MouseUp(15,16)" }));
        EXPECT_EQ(objc::send<BOOL>(view, "allowsVibrancy"_sel), vibrant);
    }
}

TEST_F(InputTest, APressNotTakenEndsThere) {
    logMouse(false);
    window->MouseDown = [this](int, int) {
        log.push_back("window.MouseDown");
        return true;
    };
    drag(canvasWidget());
    EXPECT_EQ(log, (std::vector<std::string> { "MouseDown(5,6)" }));
}

TEST_F(InputTest, TheWindowGetsPressesOnItsContent) {
    window->MouseDown = [this](int x, int y) {
        log.push_back(at("window.MouseDown", x, y));
        return false;
    };
    QWidget* content = widgetOf(window->controlsView());
    QTest::mouseClick(content, Qt::LeftButton, {}, QPoint(300, 200));
    EXPECT_EQ(log, (std::vector<std::string> { "window.MouseDown(300,200)" }));
}

// The window hears the pointer come in and go out over its whole frame: moving from the content into
// the title bar or over a control is no crossing.
TEST_F(InputTest, TheWindowHearsThePointerCrossOnlyItsOuterEdge) {
    window->MouseEnter = [this] { log.push_back("enter"); };
    window->MouseExit = [this] { log.push_back("exit"); };
    QWindow* native = qtWindow(window);
    QWidget* content = widgetOf(window->controlsView());
    const auto inContent = [&](int x, int y) { return content->mapTo(content->window(), QPoint(x, y)); };
    const QPointF inside = inContent(300, 200);
    QEnterEvent enter(inside, inside, native->mapToGlobal(inside));
    QApplication::sendEvent(native, &enter);
    QTest::mouseMove(native, inContent(300, 200));
    QTest::mouseMove(native, QPoint(300, 10));
    QTest::mouseMove(native, inContent(60, 40));
    QTest::mouseMove(native, inContent(300, 200));
    EXPECT_EQ(log, std::vector<std::string> { "enter" });
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(native, &leave);
    EXPECT_EQ(log, (std::vector<std::string> { "enter", "exit" }));
}

TEST_F(InputTest, KeysGoToTheFocusedControlThenTheWindow) {
    canvas->setAllowFocus(true);
    canvas->KeyDown = [this](rendo::String key) {
        log.push_back("canvas " + key.str());
        return key == "a";
    };
    window->KeyDown = [this](rendo::String key) {
        log.push_back("window " + key.str());
        return true;
    };
    clickAt(window, QPoint(45, 35));
    ASSERT_EQ(window->Focus(), canvas);
    press(window, Qt::Key_A);
    press(window, Qt::Key_Up);
    EXPECT_EQ(log, (std::vector<std::string> { "canvas a", "canvas \x1e", "window \x1e" }));
}

TEST_F(InputTest, QtModifiersBecomeAppKitsBits) {
    struct Case {
        Qt::KeyboardModifiers qt;
        NSUInteger appKit;
    };
    const Case cases[] = {
        { Qt::ControlModifier, NSEventModifierFlagCommand },
        { Qt::AltModifier, NSEventModifierFlagOption },
        { Qt::MetaModifier, NSEventModifierFlagControl },
        { Qt::ShiftModifier, NSEventModifierFlagShift },
        { Qt::ControlModifier | Qt::ShiftModifier, NSEventModifierFlagCommand | NSEventModifierFlagShift },
    };
    id application = objc::send<id>(classNamed("NSApplication"), "sharedApplication"_sel);
    for (const Case& c : cases) {
        clickAt(window, QPoint(45, 35), c.qt);
        id event = objc::send<id>(application, "currentEvent"_sel);
        EXPECT_EQ(objc::send<NSUInteger>(event, "modifierFlags"_sel), c.appKit);
    }
}

// The scroll code looks ahead for the next scroll event; the event still arrives afterwards.
TEST_F(InputTest, WaitingForAnEventLeavesItQueued) {
    canvas->MouseWheel = [this](int, int, int, int deltaY) {
        log.push_back("MouseWheel " + std::to_string(deltaY));
        return true;
    };
    id application = objc::send<id>(classNamed("NSApplication"), "sharedApplication"_sel);
    id soon = objc::send<id>(classNamed("NSDate"), "dateWithTimeIntervalSinceNow:"_sel, 2.0);
    QWidget* widget = canvasWidget();
    const QPointF inside(5, 5);
    QCoreApplication::postEvent(widget, new QWheelEvent(inside, widget->mapToGlobal(inside), QPoint(),
                                                        QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                                                        Qt::NoScrollPhase, false));
    id event = objc::send<id>(application, "nextEventMatchingMask:untilDate:inMode:dequeue:"_sel,
                              NSEventMaskScrollWheel, soon, ns("NSEventTrackingRunLoopMode"), NO);
    ASSERT_NE(event, nil);
    EXPECT_EQ(objc::send<NSUInteger>(event, "type"_sel), NSEventTypeScrollWheel);
    EXPECT_EQ(objc::send<double>(event, "scrollingDeltaY"_sel), -1);
    EXPECT_TRUE(log.empty());
    ASSERT_TRUE(runUntil([&] { return !log.empty(); }));
    EXPECT_EQ(log, (std::vector<std::string> { "MouseWheel 1" }));
    EXPECT_EQ(objc::send<id>(application, "nextEventMatchingMask:untilDate:inMode:dequeue:"_sel,
                             NSEventMaskScrollWheel, nil, nil, NO),
              nil);
}

// A mouse wheel turned with Shift held scrolls sideways, as AppKit delivers it; a touchpad's
// precise deltas and a sideways wheel keep their direction.
TEST_F(InputTest, ShiftTurnsAWheelSideways) {
    struct Case {
        const char* name;
        QPoint pixels;
        QPoint angle;
        Qt::KeyboardModifiers modifiers;
        std::string logged;
    };
    const Case cases[] = {
        { "a wheel notch", {}, { 0, -120 }, Qt::NoModifier, "dx 0 dy -1 lines 0,1" },
        { "with Shift", {}, { 0, -120 }, Qt::ShiftModifier, "dx -1 dy 0 lines 1,0" },
        { "a sideways wheel with Shift", {}, { 120, 0 }, Qt::ShiftModifier, "dx 1 dy 0 lines -1,0" },
        { "a touchpad with Shift", { 0, -12 }, { 0, -120 }, Qt::ShiftModifier, "dx 0 dy -12 lines 0,1" },
    };
    std::string logged;
    canvas->MouseWheel = [&](int, int, int deltaX, int deltaY) {
        id event = objc::send<id>(application(), "currentEvent"_sel);
        logged = "dx " + std::to_string(int(objc::send<double>(event, "scrollingDeltaX"_sel))) + " dy " +
                 std::to_string(int(objc::send<double>(event, "scrollingDeltaY"_sel))) + " lines " +
                 std::to_string(deltaX) + "," + std::to_string(deltaY);
        return true;
    };
    QWidget* content = widgetOf(window->controlsView());
    const QPoint at(45, 35);
    for (const Case& c : cases) {
        logged.clear();
        QWheelEvent event(content->mapTo(content->window(), QPointF(at)), content->mapToGlobal(QPointF(at)),
                          c.pixels, c.angle, Qt::NoButton, c.modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(qtWindow(window), &event);
        EXPECT_EQ(logged, c.logged) << c.name;
    }
}

// A scroll gesture stays with the view it began over, momentum included, when the pointer moves
// on to a sibling; a plain wheel turn afterwards goes to the view under the pointer. Logged: phase,
// momentum phase and subtype of each event.
TEST_F(InputTest, TheEventsOfOneScrollGestureStayWithTheViewItBeganOver) {
    auto sibling = New<Canvas>();
    sibling->setLeft(150);
    sibling->setTop(30);
    window->AddControl(sibling);
    canvas->MouseWheel = logWheel("first");
    sibling->MouseWheel = logWheel("sibling");
    const QPoint overFirst(60, 50);
    const QPoint overSibling(170, 50);
    touchpad(overFirst, Qt::ScrollBegin);
    touchpad(overFirst, Qt::ScrollUpdate);
    touchpad(overSibling, Qt::ScrollUpdate);
    touchpad(overSibling, Qt::ScrollMomentum);
    touchpad(overSibling, Qt::ScrollMomentum);
    touchpad(overSibling, Qt::ScrollEnd);
    touchpad(overSibling, Qt::NoScrollPhase);
    EXPECT_EQ(log,
              (std::vector<std::string> { "first 1/0 subtype 1", "first 4/0 subtype 1", "first 4/0 subtype 1",
                                          "first 8/0 subtype 1", "first 0/1 subtype 1", "first 0/4 subtype 1",
                                          "first 0/8 subtype 1", "sibling 0/0 subtype 0" }));
}

// Linux touchpads give no momentum: a gesture that ends while the fingers move goes on with
// momentum the platform makes, whose first event waits in the queue as the end is handled (so a
// 1/60 s look-ahead finds it), with deltas dying away and a momentum end last.
TEST_F(InputTest, AFastTouchpadEndContinuesWithSynthesisedMomentum) {
    auto record = logWheel("canvas", true);
    bool foundAhead = false;
    canvas->MouseWheel = [&](int x, int y, int dx, int dy) {
        record(x, y, dx, dy);
        id event = objc::send<id>(application(), "currentEvent"_sel);
        if (objc::send<NSUInteger>(event, "phase"_sel) == NSEventPhaseEnded) {
            id soon = objc::send<id>(classNamed("NSDate"), "dateWithTimeIntervalSinceNow:"_sel, 1.0 / 60);
            foundAhead =
                objc::send<id>(application(), "nextEventMatchingMask:untilDate:inMode:dequeue:"_sel,
                               NSEventMaskScrollWheel, soon, ns("NSEventTrackingRunLoopMode"), NO) != nil;
        }
        return true;
    };
    const QPoint over(60, 50);
    touchpad(over, Qt::ScrollBegin, 0);
    touchpad(over, Qt::ScrollUpdate, -20);
    touchpad(over, Qt::ScrollUpdate, -20);
    touchpad(over, Qt::ScrollEnd, 0);
    EXPECT_TRUE(foundAhead);
    ASSERT_TRUE(runUntil([&] { return log.back().starts_with("canvas 0/8"); }));
    ASSERT_GE(log.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 5),
              (std::vector<std::string> { "canvas 1/0 subtype 1 dy 0", "canvas 4/0 subtype 1 dy -20",
                                          "canvas 4/0 subtype 1 dy -20", "canvas 8/0 subtype 1 dy 0",
                                          "canvas 0/1 subtype 1 dy -20" }));
    int previous = 20;
    for (std::size_t i = 5; i + 1 < log.size(); ++i) {
        SCOPED_TRACE(log[i]);
        ASSERT_TRUE(log[i].starts_with("canvas 0/4 subtype 1 dy -"));
        const int delta = -std::stoi(log[i].substr(log[i].rfind(' ') + 1));
        EXPECT_LE(delta, previous);
        previous = delta;
    }
}

// A slow end stops there; a new touch ends running momentum; a gesture cut short by the window
// going away is cancelled.
TEST_F(InputTest, MomentumOnlyWithSpeedAndEndedByANewTouchOrAHiddenWindow) {
    canvas->MouseWheel = logWheel("canvas");
    const QPoint over(60, 50);
    touchpad(over, Qt::ScrollBegin, 0);
    touchpad(over, Qt::ScrollUpdate, -1);
    touchpad(over, Qt::ScrollEnd, 0);
    processEvents();
    EXPECT_EQ(log, (std::vector<std::string> { "canvas 1/0 subtype 1", "canvas 4/0 subtype 1",
                                               "canvas 8/0 subtype 1" }));

    log.clear();
    touchpad(over, Qt::ScrollBegin, 0);
    touchpad(over, Qt::ScrollUpdate, -30);
    touchpad(over, Qt::ScrollEnd, 0);
    ASSERT_TRUE(runUntil([&] { return log.back() == "canvas 0/1 subtype 1"; }));
    touchpad(over, Qt::ScrollBegin, 0);
    EXPECT_EQ(std::vector<std::string>(log.end() - 2, log.end()),
              (std::vector<std::string> { "canvas 0/8 subtype 1", "canvas 1/0 subtype 1" }));

    touchpad(over, Qt::ScrollUpdate, -3);
    window->Hide();
    EXPECT_EQ(log.back(), "canvas 16/0 subtype 1");
}

// Classes made at run time that log which object an action reached.
std::vector<std::string> s_actions;

Class actionClass(const char* name, const char* superclass) {
    if (Class existing = objc_lookUpClass(name))
        return existing;
    Class cls = objc_allocateClassPair(objc_getClass(superclass), name, 0);
    class_addMethod(
        cls, "copyLink:"_sel, +[](id self, SEL, id) { s_actions.push_back(object_getClassName(self)); },
        "v@:@");
    objc_registerClassPair(cls);
    return cls;
}

TEST_F(InputTest, ANilTargetWalksTheResponderChain) {
    s_actions.clear();
    id application = objc::send<id>(classNamed("NSApplication"), "sharedApplication"_sel);
    const SEL action = "copyLink:"_sel;
    id delegate = objc::send<id>(reinterpret_cast<id>(actionClass("ActionDelegate", "NSObject")), "new"_sel);
    id host =
        objc::send<id>(objc::send<id>(reinterpret_cast<id>(actionClass("ActionView", "NSView")), "alloc"_sel),
                       "initWithFrame:"_sel, NSMakeRect(0, 0, 300, 200));
    objc::send<void>(window->controlsView(), "addSubview:"_sel, host);
    objc::send<void>(host, "addSubview:"_sel, canvas->nativeView());
    canvas->setAllowFocus(true);
    activate(window);
    canvas->SetFocus();
    EXPECT_TRUE(objc::send<BOOL>(application, "sendAction:to:from:"_sel, action, nil, nil));
    // Without a responder in the window, the application's delegate answers.
    objc::send<void>(application, "setDelegate:"_sel, delegate);
    objc::send<void>(host, "removeFromSuperview"_sel);
    EXPECT_TRUE(objc::send<BOOL>(application, "sendAction:to:from:"_sel, action, nil, nil));
    objc::send<void>(application, "setDelegate:"_sel, nil);
    EXPECT_FALSE(objc::send<BOOL>(application, "sendAction:to:from:"_sel, action, nil, nil));
    EXPECT_EQ(s_actions, (std::vector<std::string> { "ActionView", "ActionDelegate" }));
    objc_release(delegate);
    objc_release(host);
}

} // namespace

} // namespace kivo::test
