// The window hooks receive what AppKit sends the framework's window controller and forward it to the
// registered delegate; windows without a live delegate keep AppKit's proposals.

#include "bridge/hooks/NSWindowDelegates.h"
#include "tests/ui/FrameworkTest.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/system/System.h"

#include <QApplication>
#include <QMouseEvent>

#include <algorithm>

namespace kivo::test {

namespace {

using NSWindowDelegates::NSWindowDelegate;
using rendo::New;
using rendo::Ref;

// Records each call as "method handle"; moves proposed sheets 50 points down and adds a flag to the
// proposed presentation options.
class RecordingDelegate : public NSWindowDelegate {
public:
    void NSWindow_didChangeOcclusionState(std::int64_t window) override {
        record("didChangeOcclusionState", window);
    }
    void NSWindow_didChangeScreen(std::int64_t window) override { record("didChangeScreen", window); }
    void NSWindow_willEnterFullScreen(std::int64_t window) override { record("willEnterFullScreen", window); }
    void NSWindow_willExitFullScreen(std::int64_t window) override { record("willExitFullScreen", window); }
    void NSWindow_willMove(std::int64_t window) override { record("willMove", window); }
    void NSWindow_willStartLiveResize(std::int64_t window) override { record("willStartLiveResize", window); }
    void NSWindow_willPositionSheetUsingRect(std::int64_t window, std::int64_t,
                                             Foundation::NSRect& rect) override {
        record("willPositionSheetUsingRect", window);
        rect = NSOffsetRect(rect, 0, -50);
    }
    void NSWindow_willUseFullScreenPresentationOptions(std::int64_t window, std::uint64_t& options) override {
        record("willUseFullScreenPresentationOptions", window);
        options |= kAddedOption;
    }
    void NSWindow_newWindowForTab(std::int64_t window) override { record("newWindowForTab", window); }
    void NSWindow_didBecomeMain(std::int64_t window) override { record("didBecomeMain", window); }
    void NSWindow_didResignMain(std::int64_t window) override { record("didResignMain", window); }

    bool heard(const std::string& method, std::int64_t window) const {
        return std::ranges::count(calls, method + " " + std::to_string(window)) > 0;
    }

    static constexpr std::uint64_t kAddedOption = 1u << 20;
    std::vector<std::string> calls;

private:
    void record(const std::string& method, std::int64_t window) {
        calls.push_back(method + " " + std::to_string(window));
    }
};

// A framework window that is its own delegate, as the document windows are.
class DelegateWindow : public rendo::Window, public RecordingDelegate {
public:
    using rendo::Window::Window;
};

// A delegate that is not the window, so a test can let it go while the window stays.
class SeparateDelegate : public rendo::Object, public RecordingDelegate {};

class WindowDelegatesTest : public FrameworkTest {
protected:
    WindowDelegatesTest() {
        NSWindowDelegates::init();
        rendo::System::clearDebugLog();
    }

    Ref<DelegateWindow> registeredWindow(rendo::FrameTypes frame = rendo::FrameTypes::Document) {
        auto window = makeFrameworkWindow<DelegateWindow>(frame);
        NSWindowDelegates::registerDelegateForWindow(window, window);
        unregisterAtEnd.push_back(window);
        return window;
    }

    ~WindowDelegatesTest() override {
        for (const auto& window : unregisterAtEnd)
            NSWindowDelegates::unregisterWindow(window);
    }

    static id native(const Ref<rendo::Window>& window) { return objc::toId(window->Handle()); }
    static id controller(const Ref<rendo::Window>& window) {
        return objc::send<id>(native(window), "delegate"_sel);
    }

    static NSRect placeSheet(const Ref<rendo::Window>& parent, const Ref<rendo::Window>& sheet) {
        objc::send<void>(native(parent), "beginSheet:completionHandler:"_sel, native(sheet), nil);
        const NSRect frame = objc::send<NSRect>(native(sheet), "frame"_sel);
        objc::send<void>(native(parent), "endSheet:"_sel, native(sheet));
        return frame;
    }

    // Presses on the title bar and drags, as a user moving the window does.
    static void dragTitlebar(const Ref<rendo::Window>& window) {
        id titlebar = objc::send<id>(
            objc::send<id>(native(window), "standardWindowButton:"_sel, NSInteger(0)), "superview"_sel);
        QWidget* widget = widgetOf(titlebar);
        for (auto [type, at, buttons] :
             { std::tuple { QEvent::MouseButtonPress, QPointF(200, 10), Qt::LeftButton },
               { QEvent::MouseMove, QPointF(220, 12), Qt::LeftButton },
               { QEvent::MouseButtonRelease, QPointF(220, 12), Qt::NoButton } }) {
            QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(widget, &event);
        }
    }

    std::vector<Ref<rendo::Window>> unregisterAtEnd;
};

TEST_F(WindowDelegatesTest, ActivationReachesTheDelegatesOfBothWindows) {
    auto first = registeredWindow();
    auto second = registeredWindow();
    activate(first);
    EXPECT_TRUE(first->heard("didBecomeMain", first->Handle()));
    activate(second);
    EXPECT_TRUE(second->heard("didBecomeMain", second->Handle()));
    EXPECT_TRUE(first->heard("didResignMain", first->Handle()));
    EXPECT_FALSE(first->heard("didBecomeMain", second->Handle()));
}

TEST_F(WindowDelegatesTest, MovingResizingAndFullScreenReachTheDelegate) {
    auto window = registeredWindow();
    window->Show();
    ASSERT_TRUE(runUntil([&] { return window->heard("didChangeOcclusionState", window->Handle()); }));
    dragTitlebar(window);
    EXPECT_TRUE(window->heard("willMove", window->Handle()));
    objc::send<void>(native(window), "toggleFullScreen:"_sel, nil);
    EXPECT_TRUE(window->heard("willEnterFullScreen", window->Handle()));
    EXPECT_TRUE(window->heard("willUseFullScreenPresentationOptions", window->Handle()));
    objc::send<void>(native(window), "toggleFullScreen:"_sel, nil);
    EXPECT_TRUE(window->heard("willExitFullScreen", window->Handle()));
}

TEST_F(WindowDelegatesTest, TheDelegateMovesTheSheetAndChangesTheOptions) {
    auto plain = makeFrameworkWindow();
    auto registered = registeredWindow();
    for (const auto& parent : { plain, Ref<rendo::Window>(registered) }) {
        parent->setBounds(New<rendo::Rect>(100, 100, 400, 328));
        parent->Show();
    }
    auto sheet = makeFrameworkWindow(rendo::FrameTypes::Sheet);
    sheet->setWidth(200);
    sheet->setHeight(100);
    const NSRect proposed = placeSheet(plain, sheet);
    EXPECT_EQ(placeSheet(registered, sheet), NSOffsetRect(proposed, 0, -50));
    EXPECT_TRUE(registered->heard("willPositionSheetUsingRect", registered->Handle()));

    const char* selector = "window:willUseFullScreenPresentationOptions:";
    for (const auto& window : { plain, Ref<rendo::Window>(registered) }) {
        const bool hasDelegate = window == registered;
        EXPECT_EQ(objc::send<NSUInteger>(controller(window), selector, native(window), NSUInteger(6)),
                  hasDelegate ? 6 | RecordingDelegate::kAddedOption : 6);
    }
}

// The delegate is held weakly: once it has gone, the window's messages reach nothing and log nothing.
TEST_F(WindowDelegatesTest, AGoneDelegateIsSkippedSilently) {
    auto window = makeFrameworkWindow();
    auto delegate = New<SeparateDelegate>();
    NSWindowDelegates::registerDelegateForWindow(delegate, window);
    unregisterAtEnd.push_back(window);
    activate(window);
    ASSERT_TRUE(delegate->heard("didBecomeMain", window->Handle()));
    std::weak_ptr<SeparateDelegate> watch = delegate;
    delegate.reset();
    ASSERT_TRUE(watch.expired());
    dragTitlebar(window);
    objc::send<void>(native(window), "toggleFullScreen:"_sel, nil);
    objc::send<void>(native(window), "toggleFullScreen:"_sel, nil);
    EXPECT_EQ(objc::send<NSUInteger>(controller(window), "window:willUseFullScreenPresentationOptions:"_sel,
                                     native(window), NSUInteger(6)),
              6u);
    EXPECT_TRUE(rendo::System::debugLogLines().empty());
}

// The registry caches the entry found last; unregistering must still cut the window off.
TEST_F(WindowDelegatesTest, AfterUnregisteringAJustUsedWindowHearsNothing) {
    auto window = makeFrameworkWindow<DelegateWindow>();
    NSWindowDelegates::registerDelegateForWindow(window, window);
    activate(window);
    ASSERT_TRUE(window->heard("didBecomeMain", window->Handle()));
    NSWindowDelegates::unregisterWindow(window);
    window->calls.clear();
    dragTitlebar(window);
    objc::send<void>(native(window), "toggleFullScreen:"_sel, nil);
    EXPECT_TRUE(window->calls.empty());
}

TEST_F(WindowDelegatesTest, AnUnexpectedNotificationIsLoggedAndNotForwarded) {
    auto window = registeredWindow();
    id notification = objc::send<id>(classNamed("NSNotification"), "notificationWithName:object:"_sel,
                                     ns("NSWindowDidMiniaturizeNotification"), native(window));
    objc::send<void>(controller(window), "windowWillMove:"_sel, notification);
    EXPECT_TRUE(window->calls.empty());
    EXPECT_EQ(rendo::System::debugLogLines(),
              (std::vector<rendo::String> { "NSWindowDelegates.windowEventWithNotification unhandled "
                                            "notification: \"NSWindowDidMiniaturizeNotification\"." }));
}

TEST_F(WindowDelegatesTest, ANewTabRequestIsForwardedFromTheWindowOrOneOfItsViews) {
    auto window = registeredWindow();
    id contentView = objc::send<id>(native(window), "contentView"_sel);
    for (id receiver : { native(window), contentView })
        NSWindowDelegates::windowNewWindowForTab(objc::toInteger(receiver), nullptr, 0);
    EXPECT_EQ(std::ranges::count(window->calls, "newWindowForTab " + std::to_string(window->Handle())), 2);
    NSWindowDelegates::windowNewWindowForTab(objc::toInteger(ns("tab")), nullptr, 0);
    ASSERT_EQ(rendo::System::debugLogLines().size(), 1u);
    EXPECT_TRUE(rendo::System::debugLogLines().front().bytes().starts_with(
        "NSWindowDelegates.windowNewWindowForTab unknown object type: "));
}

// Windows here answer setAllowsAutomaticWindowTabbing:, so the tab method is installed.
TEST_F(WindowDelegatesTest, InitRunsOnceAndInstallsTheTabMethod) {
    const auto map = NSWindowDelegates::forwardingMap;
    NSWindowDelegates::init();
    EXPECT_EQ(NSWindowDelegates::forwardingMap, map);
    EXPECT_TRUE(class_respondsToSelector(objc_getClass("RDOWindow"), "newWindowForTab:"_sel));
}

TEST_F(WindowDelegatesTest, UnregisteringFailsAsTheRegistryDoes) {
    EXPECT_THROW(NSWindowDelegates::unregisterWindow(nullptr), rendo::NilObjectException);
    auto window = makeFrameworkWindow();
    NSWindowDelegates::unregisterWindow(window);
    EXPECT_EQ(
        rendo::System::debugLogLines(),
        (std::vector<rendo::String> { "NSObjectToRendoMap.unregister No RendoObject was found for NSObject(" +
                                      std::to_string(window->Handle()) + ")" }));
    const auto map = std::exchange(NSWindowDelegates::forwardingMap, nullptr);
    EXPECT_THROW(NSWindowDelegates::unregisterWindow(window), rendo::NilObjectException);
    NSWindowDelegates::forwardingMap = map;
}

} // namespace

} // namespace kivo::test
