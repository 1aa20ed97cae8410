#include "bridge/core/OSVersionFlags.h"
#include "bridge/hooks/RendoCanvasDelegates.h"
#include "kit/native/VqDestructiveButton.h"
#include "kit/windows/VqConfirmDeletePopover.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/rendo/ui/controls/Label.h"
#include "platform/rendo/ui/controls/PushButton.h"
#include "tests/kit/KitTest.h"
#include "tests/ui/WindowInput.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <string>
#include <vector>

namespace {

// Which button each decision named.
class Decisions : public rendo::Object {
public:
    void decided(rendo::Ref<VqConfirmDeletePopover> popover, rendo::Ref<rendo::PushButton> button) {
        heard.push_back(button == popover->deleteButton() ? "delete" : "cancel");
    }
    std::vector<std::string> heard;
};

class VqConfirmDeletePopoverTest : public kivo::test::KitTest {
protected:
    VqConfirmDeletePopoverTest() {
        // The destructive button hosts its push button through the canvas hooks the start-up installs.
        RendoCanvasDelegates::init();
        KIVO::operatingSystemisAtLeastMojave = true;
        anchorWindow->setWidth(400);
        anchorWindow->setHeight(300);
        trash = placeControl<rendo::PushButton>(anchorWindow, 150, 220, 80, 22);
        trash->setCaption("Delete…");
        anchorWindow->Show();
    }
    ~VqConfirmDeletePopoverTest() override {
        for (const auto& popover : popovers)
            popover->closeForQuit();
        KIVO::operatingSystemisAtLeastBigSur = false;
        KIVO::operatingSystemisAtLeastMojave = false;
    }

    // As the pages make one: texts, the handler, then shown at the clicked button.
    rendo::Ref<VqConfirmDeletePopover> asked(bool bigSur) {
        KIVO::operatingSystemisAtLeastBigSur = bigSur;
        auto popover = rendo::New<VqConfirmDeletePopover>();
        popovers.push_back(popover);
        windows.push_back(popover);
        popover->setAnimates(false);
        popover->setAutoClose(VqPopover::autoCloseValue::transient);
        popover->setMessage("Delete “Quarterly report.numbers”?");
        popover->setExplaination(VqConfirmDeletePopover::kCaptionCannotBeUndone());
        popover->action = VqConfirmDeletePopover::confirmDeleteDelegate::Bind(decisions, &Decisions::decided);
        return popover;
    }

    static QWidget* popup() { return QApplication::activePopupWidget(); }
    static void clickIn(const rendo::Ref<rendo::RectControl>& control) {
        QWidget* widget = kivo::test::widgetOf(control->nativeView());
        QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {},
                          widget->mapTo(widget->window(), widget->rect().center()));
    }

    rendo::Ref<rendo::Window> anchorWindow = makeFrameworkWindow();
    rendo::Ref<rendo::PushButton> trash;
    rendo::Ref<Decisions> decisions = rendo::New<Decisions>();
    std::vector<rendo::Ref<VqConfirmDeletePopover>> popovers;
};

int bottomOf(const rendo::Ref<rendo::RectControl>& control) {
    return control->Top() + control->Height();
}

rendo::Ref<rendo::Label> labelAt(const rendo::Ref<rendo::Window>& window, int index) {
    return rendo::Cast<rendo::Label>(window->Control(index));
}

TEST_F(VqConfirmDeletePopoverTest, BeforeBigSurTheDesignedGapsAndButtonsStay) {
    auto popover = asked(false);
    auto label1 = labelAt(popover, 0);
    auto label2 = labelAt(popover, 1);
    EXPECT_EQ(label2->Top() - bottomOf(label1), 6);
    EXPECT_EQ(popover->deleteButton()->Top() - bottomOf(label2), 26);
    EXPECT_EQ(popover->Height() - bottomOf(popover->deleteButton()), 14);
    EXPECT_EQ(popover->cancelButton()->Left(), 108);
    EXPECT_EQ(popover->deleteButton()->Left(), 200);
    EXPECT_EQ(popover->deleteButton()->Width(), 80);
    EXPECT_TRUE(popover->deleteButton()->Visible());
}

TEST_F(VqConfirmDeletePopoverTest, FromBigSurTheDestructiveButtonTakesDeletesPlaceAndCaption) {
    auto popover = asked(true);
    popover->deleteButton()->setCaption("Remove");
    popover->showForControl(trash);
    auto destructive = popover->VqDestructiveButton21();
    EXPECT_EQ(popover->cancelButton()->Left(), 20);
    EXPECT_EQ(popover->cancelButton()->Width(), 124);
    EXPECT_EQ(destructive->Left(), 156);
    EXPECT_EQ(destructive->Width(), 124);
    EXPECT_EQ(destructive->Height(), 40);
    EXPECT_EQ(destructive->Top(), popover->deleteButton()->Top() - 3);
    EXPECT_FALSE(popover->deleteButton()->Visible());
    EXPECT_EQ(Foundation::textOf(objc::send<id>(destructive->NSButtonHandle(), "title"_sel)), "Remove");
    // Two layouts from 11 on leave 24 points under the buttons.
    EXPECT_EQ(popover->Height() - bottomOf(popover->deleteButton()), 24);
    const QImage shot = popup()->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    shot.save(QString::fromStdString((folder() / "confirm-delete.png").string()));
}

TEST_F(VqConfirmDeletePopoverTest, TheHandlerHearsExactlyOneDecision) {
    struct Case {
        const char* name;
        bool bigSur;
        std::function<void(VqConfirmDeletePopoverTest&, const rendo::Ref<VqConfirmDeletePopover>&)> decide;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        { "Delete", false, [](auto&, const auto& p) { clickIn(p->deleteButton()); }, { "delete" } },
        { "the destructive button",
          true,
          [](auto&, const auto& p) { clickIn(p->VqDestructiveButton21()); },
          { "delete" } },
        { "Cancel", false, [](auto&, const auto& p) { clickIn(p->cancelButton()); }, { "cancel" } },
        { "Return",
          false,
          [](auto&, const auto&) { kivo::test::press(popup()->windowHandle(), Qt::Key_Return); },
          { "delete" } },
        { "Escape",
          false,
          [](auto&, const auto&) { kivo::test::press(popup()->windowHandle(), Qt::Key_Escape); },
          { "cancel" } },
        { "a click outside",
          false,
          [this](auto&, const auto&) { kivo::test::clickAt(anchorWindow, QPoint(20, 20)); },
          { "cancel" } },
        { "closePopover", false, [](auto&, const auto& p) { p->closePopover(); }, { "cancel" } },
        { "the application quits", false, [](auto&, const auto& p) { p->closeForQuit(); }, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        decisions->heard.clear();
        auto popover = asked(c.bigSur);
        popover->showForControl(trash);
        ASSERT_NE(popup(), nullptr);
        c.decide(*this, popover);
        EXPECT_TRUE(kivo::test::runUntil([&] { return popover->isClosed(); }));
        EXPECT_EQ(decisions->heard, c.heard);
        EXPECT_FALSE(popover->action);
    }
}

TEST_F(VqConfirmDeletePopoverTest, AMultiLineMessageGrowsTheWindowItShowsAtItsFirstShowing) {
    auto popover = asked(false);
    const int oneLine = popover->Height();
    popover->setMessage(
        "Delete the 14 selected items from the folder “Quarterly reports 2026”, with everything "
        "they contain?");
    EXPECT_GT(popover->Height(), oneLine);
    popover->showForControl(trash);
    EXPECT_EQ(popup()->height() - 10, popover->Height());
}

} // namespace
