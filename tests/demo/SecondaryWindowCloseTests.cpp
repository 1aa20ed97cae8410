// The demo's secondary windows close from the keyboard and the File menu, as their close button
// closes them: Ctrl+W and File > Close, driven through the window as a person drives them.

#include "demo/windows/preferencesWindow.h"
#include "demo/windows/toolbarPlayground.h"
#include "tests/demo/DemoWindowTest.h"
#include "tests/ui/WindowInput.h"

#include <QMenu>
#include <QMenuBar>

namespace kivo::test {
namespace {

class SecondaryWindowCloseTest : public DemoWindowTest {
protected:
    // Shown and made the key window, as a click on it would.
    static void bringUp(const rendo::Ref<rendo::Window>& window) {
        window->Show();
        cocoa::widgetOfWindow(objc::toId(window->Handle()))->activateWindow();
        ASSERT_TRUE(runUntil(
            [&] { return bool(objc::send<BOOL>(objc::toId(window->Handle()), "isKeyWindow"_sel)); }));
    }
    // Clicks the menu's title in the window's menu bar, then the row, as a person chooses an item;
    // false when the row is missing or disabled.
    static bool choose(const rendo::Ref<rendo::Window>& window, const QString& menu, const QString& row) {
        QWidget* widget = cocoa::widgetOfWindow(objc::toId(window->Handle()));
        auto* bar = widget->findChild<QMenuBar*>();
        QAction* title = nullptr;
        for (QAction* action : bar->actions())
            if (action->text().remove('&') == menu)
                title = action;
        if (!title)
            return false;
        QTest::mouseClick(qtWindow(window), Qt::LeftButton, {},
                          bar->mapTo(widget, bar->actionGeometry(title).center()));
        QMenu* open = nullptr;
        if (!runUntil([&] { return (open = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }))
            return false;
        for (QAction* action : open->actions())
            if (action->text().remove('&') == row && action->isEnabled() && action->isVisible()) {
                QTest::mouseClick(open->windowHandle(), Qt::LeftButton, {},
                                  open->actionGeometry(action).center());
                return true;
            }
        open->close();
        return false;
    }
};

TEST_F(SecondaryWindowCloseTest, ControlWClosesThePlaygroundAndThePreferences) {
    for (rendo::Ref<rendo::Window> window :
         { rendo::Ref<rendo::Window>(toolbarPlayground()), rendo::Ref<rendo::Window>(preferencesWindow()) }) {
        bringUp(window);
        press(window, Qt::Key_W, Qt::ControlModifier);
        EXPECT_TRUE(runUntil([&] { return !window->Visible(); })) << window->Title().str();
    }
}

TEST_F(SecondaryWindowCloseTest, FileCloseIsEnabledInThemAndClosesThem) {
    for (rendo::Ref<rendo::Window> window :
         { rendo::Ref<rendo::Window>(toolbarPlayground()), rendo::Ref<rendo::Window>(preferencesWindow()) }) {
        bringUp(window);
        ASSERT_TRUE(choose(window, "File", "Close")) << window->Title().str();
        EXPECT_TRUE(runUntil([&] { return !window->Visible(); })) << window->Title().str();
    }
}

} // namespace
} // namespace kivo::test
