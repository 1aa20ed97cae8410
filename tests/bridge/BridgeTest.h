#pragma once

// Shared fixture of the bridge tests: the bridge modules initialised, an application object (the
// error dialogs read its version), every dialog answered by a driver that records it, the debug log
// cleared, and an autorelease pool around each test.

#include "bridge/core/AppKitShared.h"
#include "bridge/foundation/Foundation.h"
#include "platform/cocoa/Foundation.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/dialogs/DialogDriver.h"
#include "platform/rendo/system/System.h"
#include "tests/support/DebugLog.h"
#include "tests/support/Harness.h"
#include "tests/support/ObjCTestHelpers.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kivo::test {

class BridgeTest : public ::testing::Test {
protected:
    BridgeTest() {
        Foundation::init();
        AppKit::init();
        rendo::Application::registerInstance(m_app);
        rendo::System::clearDebugLog();
        clearTestFolder("bridge");
        rendo::setDialogDriver([this](const rendo::DialogRequest& request) {
            dialogs.push_back(request);
            return rendo::DialogAnswer { .button = answer };
        });
    }
    ~BridgeTest() override {
        rendo::setDialogDriver(nullptr);
        rendo::Application::registerInstance(nullptr);
    }

    // A fresh folder of this test's own.
    std::filesystem::path folder() { return testFolder("bridge"); }

    static std::vector<std::string> logLines() { return loggedLines(); }

    std::vector<rendo::DialogRequest> dialogs;
    rendo::DialogButton answer { rendo::DialogButton::Action };

private:
    objc::AutoreleasePool m_pool;
    rendo::Ref<rendo::Application> m_app = rendo::New<rendo::Application>();
};

// A new object of the class, owned by the caller (one retain).
inline id make(const char* className) {
    return objc::send<id>(reinterpret_cast<id>(objc_lookUpClass(className)), "new"_sel);
}

} // namespace kivo::test
