// The demo's secondary windows close from the keyboard and the File menu, as their close button
// closes them: Ctrl+W and File > Close, driven through the window as a person drives them. The HUD
// tool window, which shows no menu bar, answers the menu bar's keys while it is key.

#include "demo/pages/appearance/VqHUDTester.h"
#include "demo/pages/appearance/pageHUDTester.h"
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
        ASSERT_TRUE(activateAndWait(objc::toId(window->Handle())));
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

// Ctrl+W closes the key HUD window, not the main window behind it; Ctrl+Q asks every window to close
// for a quit, the HUD first, whose refusal here keeps the application running.
TEST_F(SecondaryWindowCloseTest, TheKeyHUDWindowAnswersControlWAndControlQ) {
    const auto main = openWindow(true);
    const auto hudWindow = [] { return rendo::New<VqHUDTester>(rendo::New<pageHUDTester>()->hudOptions()); };
    const auto closing = hudWindow();
    bringUp(closing);
    press(closing, Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(runUntil([&] { return !closing->Visible(); })) << "Ctrl+W";
    EXPECT_TRUE(main->Visible());

    const auto staying = hudWindow();
    // Refuses the first close it is asked for only, so the test's end closes it.
    auto asked = std::make_shared<std::vector<bool>>();
    staying->CancelClose = [asked](bool quitting) {
        asked->push_back(quitting);
        return asked->size() == 1;
    };
    bringUp(staying);
    press(staying, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(*asked, std::vector<bool> { true }) << "Ctrl+Q";
    EXPECT_TRUE(staying->Visible());
}

} // namespace
} // namespace kivo::test
