#include "bridge/core/OSVersionFlags.h"
#include "bridge/registry/NSObjectToRendoMap.h"
#include "kit/windows/VqPopover.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/ui/Canvas.h"
#include "tests/kit/KitTest.h"
#include "tests/ui/WindowInput.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <string>
#include <vector>

namespace {

using Side = VqPopover::displaySideValue;

class VqPopoverTest : public kivo::test::KitTest {
protected:
    VqPopoverTest() {
        KIVO::operatingSystemisAtLeastMojave = true;
        anchorWindow->setWidth(400);
        anchorWindow->setHeight(300);
        anchor = placeControl<rendo::Canvas>(anchorWindow, 50, 100, 80, 100);
        anchorWindow->Show();
        popover->setWidth(200);
        popover->setHeight(120);
        windows.push_back(popover);
    }
    // The handlers below use the fixture, so the popover goes while it exists.
    ~VqPopoverTest() override {
        refuse = false;
        popover->closeForQuit();
        KIVO::operatingSystemisAtLeastMojave = false;
    }

    id nativePopover() const { return objc::toId(popover->NSPopoverHandle); }
    NSRect anchorRect() const { return objc::send<NSRect>(nativePopover(), "positioningRect"_sel); }
    bool shown() const { return objc::send<BOOL>(objc::toId(shownPopover), "isShown"_sel); }

    void show() {
        popover->showForControl(anchor, Side::top);
        shownPopover = popover->NSPopoverHandle;
        ASSERT_TRUE(shown());
    }

    rendo::Ref<rendo::Window> anchorWindow = makeFrameworkWindow();
    rendo::Ref<rendo::Canvas> anchor;
    rendo::Ref<VqPopover> popover = rendo::New<VqPopover>();
    std::int64_t shownPopover { 0 };
    std::vector<std::string> events;
    // What the tests' cancelClose handlers answer.
    bool refuse { false };
};

TEST_F(VqPopoverTest, TheAnchorRectangleCountsUpFromTheControlsBottomEdge) {
    popover->showPopover(anchor, Side::top, 10, 5, 20, 10);
    const NSRect rect = anchorRect();
    EXPECT_EQ(rect.origin.x, 10);
    EXPECT_EQ(rect.origin.y, 85);
    EXPECT_EQ(rect.size.width, 20);
    EXPECT_EQ(rect.size.height, 10);
    popover->showPopover(anchor, Side::top, 0, 0, 0, -1);
    const NSRect whole = anchorRect();
    EXPECT_EQ(whole.origin.y, 0);
    EXPECT_EQ(whole.size.width, 80);
    EXPECT_EQ(whole.size.height, 100);
}

TEST_F(VqPopoverTest, ShowingMovesTheWindowsContentIntoThePopoverAtItsDesignedSize) {
    popover->setAutoClose(VqPopover::autoCloseValue::transient);
    EXPECT_EQ(popover->autoClose(), VqPopover::autoCloseValue::transient);
    show();
    id content = objc::send<id>(objc::toId(popover->Handle()), "contentView"_sel);
    id popupWindow = objc::send<id>(content, "window"_sel);
    EXPECT_NE(popupWindow, objc::toId(popover->Handle()));
    EXPECT_TRUE(objc::send<BOOL>(popupWindow, "isVisible"_sel));
    EXPECT_FALSE(popover->Visible());
    const NSRect frame = objc::send<NSRect>(content, "frame"_sel);
    EXPECT_EQ(frame.size.width, 200);
    EXPECT_EQ(frame.size.height, 120);
    // Above the anchor, as preferred, with the arrow under the content.
    const QRect popup = kivo::test::widgetOf(content)->window()->geometry();
    const QRect anchorOnScreen(kivo::test::widgetOf(anchor->nativeView())->mapToGlobal(QPoint(0, 0)),
                               QSize(80, 100));
    EXPECT_EQ(popup.bottom() + 1, anchorOnScreen.top());
    EXPECT_EQ(popup.center().x(), anchorOnScreen.center().x());
}

TEST_F(VqPopoverTest, TheWindowRefusesToCloseWhileThePopoverIsShownUnlessTheApplicationQuits) {
    popover->CancelClose = [this](bool quitting) {
        events.push_back(quitting ? "cancelClose(True)" : "cancelClose(False)");
        return refuse;
    };
    show();
    popover->close();
    EXPECT_FALSE(popover->isClosed());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(popover->closeForQuit());
    EXPECT_EQ(events, (std::vector<std::string> { "cancelClose(True)" }));
    EXPECT_TRUE(popover->isClosed());
}

TEST_F(VqPopoverTest, AClickOutsideATransientPopoverClosesItAndItsWindowAfterwards) {
    {
        // What the close hands around autoreleased goes with this pool, as with a turn of the loop.
        objc::AutoreleasePool pool;
        popover->setAutoClose(VqPopover::autoCloseValue::transient);
        popover->setAnimates(false);
        show();
        kivo::test::clickAt(anchorWindow, QPoint(300, 20));
        EXPECT_FALSE(shown());
        EXPECT_EQ(popover->NSPopoverHandle, 0);
        ASSERT_TRUE(kivo::test::runUntil([&] { return popover->isClosed(); }));
        EXPECT_EQ(VqPopover::forwardingMap().lookup(shownPopover), nullptr);
    }
    // Released with its window: the runtime keeps its memory as a zombie that refuses messages.
    EXPECT_THROW(objc::send<BOOL>(objc::toId(shownPopover), "isShown"_sel), rendo::ObjCException);
}

TEST_F(VqPopoverTest, CancelCloseCanKeepATransientPopoverOpen) {
    popover->setAutoClose(VqPopover::autoCloseValue::transient);
    popover->setAnimates(false);
    refuse = true;
    popover->CancelClose = [this](bool quitting) {
        events.push_back(quitting ? "cancelClose(True)" : "cancelClose(False)");
        return refuse;
    };
    show();
    kivo::test::clickAt(anchorWindow, QPoint(300, 20));
    EXPECT_TRUE(shown());
    EXPECT_EQ(events, (std::vector<std::string> { "cancelClose(False)" }));
}

TEST_F(VqPopoverTest, BeforeMojaveTheHiddenWindowStaysOpenAfterThePopoverClosed) {
    KIVO::operatingSystemisAtLeastMojave = false;
    popover->setAnimates(false);
    show();
    popover->closePopover();
    EXPECT_FALSE(shown());
    EXPECT_EQ(popover->NSPopoverHandle, 0);
    kivo::test::processEvents();
    EXPECT_FALSE(popover->isClosed());
    // Showing again after the close does nothing.
    popover->showForControl(anchor, Side::top);
    EXPECT_FALSE(shown());
}

TEST_F(VqPopoverTest, KeysNoControlTakesReachTheKeyDownEvent) {
    popover->setAnimates(false);
    popover->KeyDown = [this](rendo::String key) {
        events.push_back("keyDown(" + key.str() + ")");
        return true;
    };
    show();
    kivo::test::press(QApplication::activePopupWidget()->windowHandle(), Qt::Key_X);
    EXPECT_EQ(events, (std::vector<std::string> { "keyDown(x)" }));
}

} // namespace
