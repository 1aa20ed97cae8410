#include "app/menus/MainMenuBar.h"
#include "app/shell/FileTypeGroup1.h"
#include "bridge/core/FoundationText.h"
#include "bridge/wrappers/OSObject.h"
#include "demo/mainwindow/demoWindow.h"
#include "kit/animation/VqControlAnimator.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "platform/rendo/system/Keyboard.h"
#include "tests/app/ShellTest.h"
#include "tests/support/RenderWindow.h"

namespace kivo::test {
namespace {

// Records the system notifications the centre forwards.
class SystemListener : public rendo::Object, public vqNotificationListener {
public:
    void notificationReceived(const rendo::String& name, const rendo::Variant& value,
                              const rendo::Variant& sender) override {
        received.push_back(name.str());
        auto wrapper = rendo::Cast<bridge::OSObject>(value.ObjectValue());
        EXPECT_TRUE(wrapper && wrapper->Handle());
        EXPECT_TRUE(sender.IsNull());
    }
    std::vector<std::string> received;
};

using StartupTest = ShellTest;

TEST_F(StartupTest, TheFileTypeGroupHoldsText) {
    EXPECT_EQ(FileTypeGroup1::All(), "Text");
    auto text = FileTypeGroup1::Text();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Extensions(), ".text;.txt");
    EXPECT_EQ(text->UTI(), "public.text");
    EXPECT_EQ(text->MacType(), "TEXT");
    EXPECT_EQ(application->Version(), "") << "the version text stays empty";
}

// Open reworks the one menu bar and installs hooks for the rest of the process: a process of its own.
TEST_F(StartupTest, OpenRunsItsStepsInOrderAndReworksTheBar) {
    // Control and Alt held at launch, let go once the reset is offered.
    rendo::Keyboard::State held;
    held.command = true;
    held.option = true;
    rendo::Keyboard::setStateForTesting(held);
    rendo::setDialogDriver([this](const rendo::DialogRequest& request) {
        dialogs.push_back(request);
        rendo::Keyboard::setStateForTesting(std::nullopt);
        return rendo::DialogAnswer { .button = rendo::DialogButton::Cancel };
    });
    cocoa::setReportedOSVersion(10, 15, 7);
    application->launch({});
    cocoa::resetReportedOSVersion();
    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(dialogs[0].buttons.at(0).second, "Reset") << "the preference reset was offered first";
    EXPECT_EQ(application->startupTrace(),
              (std::vector<std::string> {
                  "KIVO.checkForHardReset", "KIVO.initWithArguments", "App.AllowAutoQuit",
                  "VqQLPreviewController.hack", "RendoListBoxHacker.hack", "RendoCanvasDelegates.init",
                  "NSWindowDelegates.init", "VqControlAnimator.defaultTimingFunction",
                  "vqNotificationCenter.registerForOSNotifications", "MainMenuBar.rework",
                  "MainMenuBar.removeTabItems", "appKitWindowRestora" }))
        << "macOS 10.15: no toolbar hook";
    EXPECT_EQ(VqControlAnimator::defaultTimingFunction(), "VqAnimationTimingEaseOutBack");

    auto bar = application->MenuBar();
    for (const char* kept :
         { "ViewMergeAllWindows", "ViewNextTab", "ViewPreviousTab", "ViewMoveTabtoWindow" })
        EXPECT_TRUE(bar->FindItem(kept)) << kept << ": windows have tabs here";
    EXPECT_EQ(bar->Child("ViewMenu")->Count(), 8);
    EXPECT_EQ(HelpContactpublisher()->Text(), "Contact Brenwick for support or feedback...");
    EXPECT_EQ(HelpVisitpublishersWebsite()->Text(), "Visit Brenwick's Website...");
    // The kit renames five items; their accessors answer them all the same.
    const std::pair<rendo::Ref<rendo::MenuItem>, const char*> renamed[] = {
        { ViewEnterFullScreen(), "viewFullScreen" }, { FileCloseAll(), "fileCloseAll" },
        { HelpAboutAppName(), "appAboutApp" },       { HelpApphelp(), "helpApplicationHelp" },
        { FileOpenRecent(), "OpenRecentMenu" },
    };
    for (const auto& [item, name] : renamed) {
        ASSERT_TRUE(item) << name;
        EXPECT_EQ(item, bar->FindItem(name)) << name;
        EXPECT_EQ(item->Name().str(), name);
    }
    ASSERT_TRUE(WindowMenu());
    EXPECT_GT(WindowMenu()->Count(), 0);
    EXPECT_TRUE(bar->FindItem("FileSaveAs")->isAlternate());

    // Launching went on from Open to NewDocument.
    ASSERT_TRUE(runUntil([&] { return application->WindowCount() == 1; })) << "nothing was restored";
    // The first window shows the menu bar's captions right above its content, under its title bar
    // and toolbar.
    auto first = std::dynamic_pointer_cast<rendo::Window>(application->Window(0));
    auto main = std::dynamic_pointer_cast<demoWindow>(first);
    ASSERT_TRUE(main);
    EXPECT_EQ(main->ViewEnterFullScreen(), ViewEnterFullScreen()) << "the window's accessors too";
    EXPECT_EQ(main->FileOpenRecent(), FileOpenRecent());
    const QImage picture = renderWindow(first);
    const int contentTop = picture.height() - first->Height();
    int dark = 0;
    for (int y = contentTop - 18; y < contentTop; ++y)
        for (int x = 0; x < 200; ++x)
            dark += qGray(picture.pixel(x, y)) < 100 ? 1 : 0;
    EXPECT_GT(dark, 30) << "menu captions";

    auto listener = rendo::New<SystemListener>();
    const std::vector<std::string> names { "NSProcessInfoThermalStateDidChangeNotification",
                                           "NSProcessInfoPowerStateDidChangeNotification",
                                           "NSCurrentLocaleDidChangeNotification" };
    vqNotificationCenter::listen(listener,
                                 { rendo::String(names[0]), rendo::String(names[1]), rendo::String(names[2]),
                                   "NSWorkspaceAccessibilityDisplayOptionsDidChangeNotification" });
    for (const auto& name : names)
        objc::send<void>(Foundation::NSNotificationCenterDefaultCenter(), "postNotificationName:object:"_sel,
                         Foundation::NSString(name), nil);
    ASSERT_TRUE(runUntil([&] { return listener->received.size() == 3; }));
    EXPECT_EQ(listener->received, names);
}

// The choice ticked in an earlier run holds from the launch: closing the one window quits.
TEST_F(StartupTest, TheStoredAutoQuitChoiceHoldsFromTheLaunch) {
    id defaults = Foundation::NSUserDefaultsStandard();
    objc::send<void>(defaults, "setBool:forKey:"_sel, YES, Foundation::NSString(App::kAutoQuitKey));
    int quits = 0;
    application->Close = [&] { ++quits; };
    application->launch({});
    objc::send<void>(defaults, "removeObjectForKey:"_sel, Foundation::NSString(App::kAutoQuitKey));
    ASSERT_TRUE(runUntil([&] { return application->WindowCount() == 1; }));
    EXPECT_TRUE(application->AllowAutoQuit());
    std::dynamic_pointer_cast<rendo::Window>(application->Window(0))->close();
    EXPECT_TRUE(runUntil([&] { return quits == 1; }));
}

} // namespace
} // namespace kivo::test
