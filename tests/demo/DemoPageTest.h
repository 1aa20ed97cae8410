#pragma once

// Shared fixture of the tests of the demo's pages and rows: the kit's test set-up, the canvas hooks
// the application's start-up installs (controls that host native views need them), the notification
// centre and the OS flags put back after each test, and input delivered to a control wherever it
// lies in its window.

#include "bridge/core/OSVersionFlags.h"
#include "bridge/hooks/RendoCanvasDelegates.h"
#include "kit/notifications/vqNotificationCenter.h"
#include "kit/util/InterfaceSettings.h"
#include "platform/rendo/ui/RectControl.h"
#include "tests/kit/KitTest.h"
#include "tests/support/KeyInput.h"
#include "tests/ui/WindowInput.h"

#include <QTest>
#include <QWidget>

namespace kivo::test {

class DemoPageTest : public KitTest {
protected:
    DemoPageTest() { RendoCanvasDelegates::init(); }
    ~DemoPageTest() override {
        KIVO::setFullColorIconsUsersChoice(app, false);
        processEvents();
        vqNotificationCenter::resetForTesting();
        KIVO::operatingSystemisAtLeastBigSur = false;
    }
};

} // namespace kivo::test
