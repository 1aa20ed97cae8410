#include "platform/rendo/system/Keyboard.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

namespace {

namespace Keyboard = rendo::Keyboard;

class KeyboardState : public ::testing::Test {
protected:
    void TearDown() override { Keyboard::setStateForTesting(std::nullopt); }
};

TEST_F(KeyboardState, ModifiersAndTheirKeyCodesComeFromTheState) {
    Keyboard::setStateForTesting(Keyboard::State { .command = true, .option = true, .keys = { 0x31 } });
    EXPECT_TRUE(Keyboard::AsyncCommandKey());
    EXPECT_TRUE(Keyboard::AsyncOptionKey());
    EXPECT_FALSE(Keyboard::AsyncShiftKey());
    EXPECT_FALSE(Keyboard::AsyncControlKey());
    // Left and right modifier keys answer alike; other keys from the list.
    for (int code : { 0x37, 0x36, 0x3A, 0x3D, 0x31 })
        EXPECT_TRUE(Keyboard::AsyncKeyDown(code)) << code;
    for (int code : { 0x38, 0x3C, 0x3B, 0x3E, 0x00, 9999 })
        EXPECT_FALSE(Keyboard::AsyncKeyDown(code)) << code;
}

TEST_F(KeyboardState, KeysAreTrackedFromTheApplicationsKeyEvents) {
    QWidget widget;
    EXPECT_FALSE(Keyboard::AsyncKeyDown(0x00)); // starts tracking
    QKeyEvent pressA(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QKeyEvent pressLeft(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &pressA);
    QCoreApplication::sendEvent(&widget, &pressLeft);
    EXPECT_TRUE(Keyboard::AsyncKeyDown(0x00));
    EXPECT_TRUE(Keyboard::AsyncKeyDown(0x7B));
    QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a", true);
    QCoreApplication::sendEvent(&widget, &repeatRelease);
    EXPECT_TRUE(Keyboard::AsyncKeyDown(0x00)); // an auto-repeat release does not end the press
    QKeyEvent releaseA(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(&widget, &releaseA);
    EXPECT_FALSE(Keyboard::AsyncKeyDown(0x00));
    QKeyEvent releaseLeft(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &releaseLeft);
    EXPECT_FALSE(Keyboard::AsyncKeyDown(0x7B));
}

// The modifiers are asked of the display once for a stretch of work; a key pressed or released
// through a window in between is seen all the same.
TEST_F(KeyboardState, ModifiersFollowKeysPressedAndReleasedInTheApplication) {
    QWidget widget;
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    QWindow* window = widget.windowHandle();
    EXPECT_FALSE(Keyboard::AsyncOptionKey());
    QTest::keyPress(window, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_TRUE(Keyboard::AsyncOptionKey());
    EXPECT_FALSE(Keyboard::AsyncCommandKey());
    QTest::keyPress(window, Qt::Key_Control, Qt::AltModifier | Qt::ControlModifier);
    EXPECT_TRUE(Keyboard::AsyncCommandKey());
    QTest::keyRelease(window, Qt::Key_Control, Qt::AltModifier);
    QTest::keyRelease(window, Qt::Key_Alt, Qt::NoModifier);
    EXPECT_FALSE(Keyboard::AsyncOptionKey());
    EXPECT_FALSE(Keyboard::AsyncCommandKey());
}

} // namespace
