#pragma once

// Shared fixture of the panel tests: a pool and fake screen per test, no panel driver left behind,
// and exceptions escaping the event loop collected rather than ending the run.

#include "platform/cocoa/appkit/AppKitHooks.h"
#include "platform/cocoa/appkit/panels/PanelDriver.h"
#include "tests/ui/AppKitTest.h"

#include <QApplication>
#include <QWidget>

#include <memory>
#include <vector>

namespace kivo::test {

class PanelTest : public AppKitTest {
protected:
    PanelTest() {
        cocoa::setExceptionReporter([this](std::exception_ptr error) { m_reported.push_back(error); });
    }
    ~PanelTest() override {
        cocoa::setPanelDriverForTesting({});
        cocoa::setExceptionReporter({});
    }

    // A completion block that records each response; `alive` expires once the block is released.
    id recordingBlock(std::vector<NSInteger>& responses, std::weak_ptr<int>& alive) {
        auto token = std::make_shared<int>(0);
        alive = token;
        return objc::makeBlock<void, NSInteger>(
            [&responses, token](NSInteger response) { responses.push_back(response); });
    }

    // The dialog of that type once it is the active modal widget.
    template <class Dialog> Dialog* waitForDialog() {
        Dialog* found = nullptr;
        runUntil(
            [&] { return (found = qobject_cast<Dialog*>(QApplication::activeModalWidget())) != nullptr; });
        return found;
    }

    std::vector<std::exception_ptr> m_reported;
};

} // namespace kivo::test
