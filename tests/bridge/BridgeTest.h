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
#include "tests/support/Harness.h"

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
    std::filesystem::path folder() {
        auto path =
            sandboxHome() / "bridge" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(path);
        return path;
    }

    static std::vector<std::string> logLines() {
        std::vector<std::string> lines;
        for (const rendo::String& line : rendo::System::debugLogLines())
            lines.push_back(line.str());
        return lines;
    }

    std::vector<rendo::DialogRequest> dialogs;
    rendo::DialogButton answer { rendo::DialogButton::Action };

private:
    objc::AutoreleasePool m_pool;
    rendo::Ref<rendo::Application> m_app = rendo::New<rendo::Application>();
};

inline id ns(std::string_view text) {
    return cocoa::makeNSString(text);
}

inline std::string text(id string) {
    return cocoa::toStdString(string);
}

inline NSUInteger retainCount(id object) {
    return objc::send<NSUInteger>(object, "retainCount"_sel);
}

inline bool isKindOf(id object, const char* className) {
    return objc::send<BOOL>(object, "isKindOfClass:"_sel, objc_lookUpClass(className));
}

// A new object of the class, owned by the caller (one retain).
inline id make(const char* className) {
    return objc::send<id>(reinterpret_cast<id>(objc_lookUpClass(className)), "new"_sel);
}

} // namespace kivo::test
