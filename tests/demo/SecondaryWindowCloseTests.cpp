// The demo's secondary windows close from the keyboard and the File menu, as their close button
// closes them: Ctrl+W and File > Close, driven through the window as a person drives them.

#include "demo/windows/preferencesWindow.h"
#include "demo/windows/toolbarPlayground.h"
#include "tests/demo/DemoWindowTest.h"
#include "tests/ui/WindowInput.h"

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
        ASSERT_TRUE(chooseMenuItem(window, "File", "Close")) << window->Title().str();
        EXPECT_TRUE(runUntil([&] { return !window->Visible(); })) << window->Title().str();
    }
}

} // namespace
} // namespace kivo::test
