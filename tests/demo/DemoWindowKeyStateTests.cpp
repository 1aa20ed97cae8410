// The window that has the input focus is the key and main window and is drawn so on screen, from
// the first paint on: at launch and after New the new window's sidebar and title show it active,
// and the window behind shows it inactive; the first paint is the final look.

#include "tests/demo/DemoWindowTest.h"
#include "tests/ui/FirstPaint.h"
#include "tests/ui/WindowInput.h"

#include <QScreen>

#include <optional>

namespace kivo::test {
namespace {

class DemoWindowKeyStateTest : public DemoWindowTest {
protected:
    // The sidebar and the window buttons, which show whether the window is active; the sidebar's
    // scroller, which fades on a timer of its own, is left out.
    static constexpr QRect kStateShown { 0, 0, 200, 600 };
    // What the window shows on screen now (its backing store), and what it would show if drawn
    // afresh in its present state.
    static QImage onScreen(const rendo::Ref<rendo::Window>& window) {
        processEvents();
        QWindow* qt = qtWindow(window);
        return qt->screen()
            ->grabWindow(qt->winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32)
            .copy(kStateShown);
    }
    static QImage drawnAfresh(const rendo::Ref<rendo::Window>& window) {
        return cocoa::widgetOfWindow(objc::toId(window->Handle()))
            ->grab()
            .toImage()
            .convertToFormat(QImage::Format_RGB32)
            .copy(kStateShown);
    }
    static bool isKey(const rendo::Ref<rendo::Window>& window) {
        return objc::send<BOOL>(objc::toId(window->Handle()), "isKeyWindow"_sel) &&
               objc::send<BOOL>(objc::toId(window->Handle()), "isMainWindow"_sel);
    }
    // The newest window, once it shows and has the focus.
    rendo::Ref<rendo::Window> newDocument() {
        const auto count = application->WindowCount();
        application->newDocument();
        rendo::Ref<rendo::Window> window;
        runUntil([&] {
            if (application->WindowCount() == count)
                return false;
            window = std::dynamic_pointer_cast<rendo::Window>(application->Window(0));
            return window->Visible() && qtWindow(window)->isExposed() && isKey(window);
        });
        return window;
    }
};

TEST_F(DemoWindowKeyStateTest, TheFocusedWindowIsKeyAndMainAndDrawnActive) {
    auto first = newDocument();
    ASSERT_TRUE(first) << "the launch's window takes the focus";
    const QImage launched = onScreen(first);
    EXPECT_EQ(launched, drawnAfresh(first)) << "drawn as the key window it is";

    auto second = newDocument();
    ASSERT_TRUE(second) << "New's window takes the focus";
    EXPECT_FALSE(isKey(first));
    EXPECT_EQ(onScreen(second), drawnAfresh(second));
    EXPECT_EQ(onScreen(first), drawnAfresh(first)) << "the window behind drawn inactive";
    EXPECT_NE(onScreen(first), launched);
}

// The window's first paint is its final look, however late the display's activation and the timers
// come: it is key as it is shown, the sidebar's list, whose rows the window adds as it opens, has
// their height when the window first draws (left to its timer, the list's height came a paint later),
// and nothing is drawn again right after it (widgets shown as the paint placed them asked for a
// paint of their own after it: the sidebar was drawn twice).
TEST_F(DemoWindowKeyStateTest, TheFirstPaintIsTheFinalLook) {
    auto window = openWindow();
    const auto& list = window->sourceList();
    std::optional<int> listHeight;
    FirstPaint first(cocoa::widgetOfWindow(objc::toId(window->Handle())),
                     [&] { listHeight = list->Height(); });
    window->Show();
    EXPECT_TRUE(isKey(window)) << "key before the display activates it";
    ASSERT_TRUE(runUntilWithoutTimers([&] { return first.hasPainted(); }));
    EXPECT_EQ(listHeight, int(list->ListCount() * list->RowHeight()));
    int paintsAfter = 0;
    FirstPaint again(cocoa::widgetOfWindow(objc::toId(window->Handle())), [&] { ++paintsAfter; });
    const AfterAskedPaints asked;
    ASSERT_TRUE(runUntilWithoutTimers([&] { return asked.hasArrived(); }));
    EXPECT_EQ(paintsAfter, 0) << "widgets shown for the first paint drawn in it, not again after it";
}

} // namespace
} // namespace kivo::test
