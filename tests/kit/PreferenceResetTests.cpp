#include "bridge/support/SystemInfo.h"
#include "kit/util/PreferenceReset.h"
#include "platform/cocoa/foundation/system/NSUserDefaults.h"
#include "platform/rendo/system/Keyboard.h"
#include "platform/rendo/system/Shell.h"
#include "tests/kit/KitTest.h"

#include <unistd.h>

namespace kivo::test {
namespace {

// The build's own defaults tool: kit_tests lies in <build>/tests/kit.
std::filesystem::path buildDefaultsTool() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path() /
           "platform" / "cocoa" / "kivo-defaults";
}

class PreferenceResetTest : public KitTest {
protected:
    PreferenceResetTest() {
        useTestBundle("<key>CFBundleIdentifier</key><string>org.example.reset</string>"
                      "<key>CFBundleName</key><string>Resettable</string>");
        rendo::Shell::registerSubstitute("/usr/bin/defaults", buildDefaultsTool());
        std::ofstream(domainFile())
            << R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict/></plist>)";
    }
    ~PreferenceResetTest() override {
        rendo::Keyboard::setStateForTesting(std::nullopt);
        rendo::Shell::unregisterSubstitute("/usr/bin/defaults");
        std::filesystem::remove(domainFile());
        cocoa::setMainBundleForTesting({});
    }

    static std::filesystem::path domainFile() { return cocoa::userDefaultsDomainFile("org.example.reset"); }
    static void hold(bool command, bool option) {
        rendo::Keyboard::State held;
        held.command = command;
        held.option = option;
        rendo::Keyboard::setStateForTesting(held);
    }
};

TEST_F(PreferenceResetTest, OfferedOnlyWithCommandAndOption) {
    for (auto [command, option] : { std::pair { false, false }, { true, false }, { false, true } }) {
        hold(command, option);
        KIVO::checkForHardReset();
    }
    EXPECT_TRUE(dialogs.empty());
    EXPECT_TRUE(std::filesystem::exists(domainFile()));
}

TEST_F(PreferenceResetTest, CancelKeepsThePreferences) {
    hold(true, true);
    dialogAnswer = [](const rendo::DialogRequest&) {
        return rendo::DialogAnswer { .button = rendo::DialogButton::Cancel };
    };
    KIVO::checkForHardReset();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(domainFile()));
}

TEST_F(PreferenceResetTest, ResetDeletesTheDomainThroughTheDefaultsTool) {
    hold(true, true);
    KIVO::checkForHardReset();
    ASSERT_EQ(dialogs.size(), 1u);
    const rendo::DialogRequest& dialog = dialogs[0];
    EXPECT_FALSE(dialog.withinWindow) << "application-modal";
    EXPECT_EQ(dialog.title, KIVO::infoLocalizedAppName(app));
    EXPECT_EQ(dialog.message.str(),
              "Are you sure you want to reset " + KIVO::infoLocalizedAppName(app).str() + "'s preferences?");
    EXPECT_EQ(dialog.buttons,
              (std::vector<std::pair<rendo::DialogButton, rendo::String>> {
                  { rendo::DialogButton::Action, "Reset" }, { rendo::DialogButton::Cancel, "Cancel" } }));
    EXPECT_FALSE(std::filesystem::exists(domainFile()));
    EXPECT_TRUE(logLines().empty());

    KIVO::checkForHardReset();
    EXPECT_EQ(logLines(),
              std::vector<std::string> {
                  "KIVO.checkForHardReset unable to delete the preferences plist file Domain "
                  "org.example.reset not found.\n" })
        << "the domain is gone already";
}

} // namespace
} // namespace kivo::test
