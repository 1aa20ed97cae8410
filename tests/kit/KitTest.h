#pragma once

// Shared fixture of the kit's tests: the framework's windows and application (FrameworkTest), the
// bridge modules initialised, every dialog answered by a driver that records it, the debug log
// cleared, and the kit's menu registry put back as it was when the test ends.

#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "kit/util/ManagedMenus.h"
#include "platform/cocoa/foundation/system/NSBundle.h"
#include "platform/rendo/dialogs/DialogDriver.h"
#include "platform/rendo/system/System.h"
#include "tests/support/DebugLog.h"
#include "tests/support/TestFolder.h"
#include "tests/ui/FrameworkTest.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kivo::test {

class KitTest : public FrameworkTest {
protected:
    KitTest() {
        Foundation::init();
        AppKit::init();
        rendo::System::clearDebugLog();
        clearTestFolder("kit");
        rendo::setDialogDriver([this](const rendo::DialogRequest& request) {
            dialogs.push_back(request);
            return dialogAnswer(request);
        });
    }
    ~KitTest() override {
        rendo::setDialogDriver(nullptr);
        KIVO::managedMenuItems().resize(m_registered);
    }

    // A fresh folder of this test's own.
    static std::filesystem::path folder() { return testFolder("kit"); }

    static std::vector<std::string> logLines() { return loggedLines(); }

    // A bundle of this test's own, made the main bundle, whose Info.plist holds `entries` (keys and
    // values in the XML form). The caller puts the main bundle back with setMainBundleForTesting({}).
    static std::filesystem::path useTestBundle(const std::string& entries) {
        auto bundle = folder() / "Test.app";
        std::filesystem::create_directories(bundle / "Contents" / "Resources");
        std::ofstream(bundle / "Contents" / "Info.plist")
            << R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)" << entries
            << "</dict></plist>";
        cocoa::setMainBundleForTesting(bundle);
        return bundle;
    }

    // What the dialog driver answers; a message dialog's action button unless a test says otherwise.
    std::function<rendo::DialogAnswer(const rendo::DialogRequest&)> dialogAnswer =
        [](const rendo::DialogRequest&) {
            return rendo::DialogAnswer { .button = rendo::DialogButton::Action };
        };
    std::vector<rendo::DialogRequest> dialogs;

private:
    std::size_t m_registered = KIVO::managedMenuItems().size();
};

} // namespace kivo::test
