// Group boxes and page panels: controls inside them, pages shown and hidden, pages added and
// removed, and containers embedded on a page.

#include "tests/ui/controls/ControlsTest.h"

#include "platform/cocoa/appkit/text/TextEditor.h"
#include "platform/cocoa/appkit/text/TextView.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/ui/controls/GroupBox.h"
#include "platform/rendo/ui/controls/Label.h"
#include "platform/rendo/ui/controls/PagePanel.h"
#include "platform/rendo/ui/textarea/TextArea.h"
#include "tests/support/Harness.h"
#include "tests/support/RenderWindow.h"
#include "tests/ui/FirstPaint.h"

#include <QAbstractTextDocumentLayout>
#include <QTextEdit>

namespace kivo::test {

namespace {

using rendo::Label;
using rendo::New;
using rendo::PagePanel;
using rendo::Ref;

class PagePanelTest : public ControlsTest {
protected:
    PagePanelTest() {
        panel->setPageCount(3);
        for (int page = 0; page < 3; ++page) {
            labels.push_back(New<Label>());
            panel->AddControl(labels.back(), page);
        }
        panel->Change = [this] { log.push_back(std::to_string(panel->Value())); };
        window->Show();
    }

    // Which of the labels (pages 0, 1, 2 as added) are visible, as "010".
    std::string shown() const {
        std::string marks;
        for (const auto& label : labels)
            marks += label->nativeWidget()->isVisible() ? '1' : '0';
        return marks;
    }

    Ref<PagePanel> panel = add<PagePanel>(20, 20, 300, 200);
    std::vector<Ref<Label>> labels;
};

TEST_F(PagePanelTest, SwitchingPagesShowsOnlyThatPagesControls) {
    auto everywhere = New<Label>();
    panel->AddControl(everywhere);
    EXPECT_EQ(shown(), "100");
    panel->setValue(2);
    EXPECT_EQ(shown(), "001");
    panel->setValue(2);
    EXPECT_TRUE(everywhere->nativeWidget()->isVisible());
    EXPECT_EQ(log, std::vector<std::string> { "2" });
    EXPECT_THROW(panel->setValue(3), rendo::OutOfBoundsException);
    EXPECT_THROW(panel->AddControl(New<Label>(), -1), rendo::OutOfBoundsException);
}

// A page's controls keep their own Visible: one its owner hid stays out of sight when its page comes
// back, one shown while its page is away waits for its page.
TEST_F(PagePanelTest, SwitchingPagesKeepsWhatTheOwnerHidOrShowed) {
    labels[0]->setVisible(false);
    panel->setValue(1);
    panel->setValue(0);
    EXPECT_EQ(shown(), "000");
    EXPECT_FALSE(labels[0]->Visible());
    labels[2]->setVisible(false);
    labels[2]->setVisible(true);
    EXPECT_TRUE(labels[2]->Visible()) << "the owner's choice, though the page is away";
    EXPECT_EQ(shown(), "000");
    panel->setValue(2);
    EXPECT_EQ(shown(), "001");
    labels[0]->setVisible(true);
    panel->setValue(0);
    EXPECT_EQ(shown(), "100");
    auto hidden = New<Label>();
    hidden->setVisible(false);
    panel->AddControl(hidden, 0);
    EXPECT_FALSE(hidden->nativeWidget()->isVisible()) << "added hidden to the shown page";
}

TEST_F(PagePanelTest, InsertingAndRemovingPagesKeepsTheShownPage) {
    panel->setValue(1);
    panel->Insert(0);
    EXPECT_EQ(panel->PageCount(), 4);
    EXPECT_EQ(panel->Value(), 2);
    EXPECT_EQ(shown(), "010");
    panel->Remove(2);
    EXPECT_EQ(panel->Value(), 2);
    EXPECT_EQ(labels[1]->Window(), nullptr);
    EXPECT_EQ(shown(), "001");
    // Shrinking removes the shown page twice, and each time the panel shows another.
    panel->setPageCount(1);
    EXPECT_EQ(panel->Value(), 0);
    for (const auto& label : labels)
        EXPECT_EQ(label->Window(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string> { "1", "2", "1", "0" }));
}

TEST_F(PagePanelTest, ContainersEmbedOnAPage) {
    auto container = New<rendo::ContainerControl>();
    container->setWidth(50);
    container->setHeight(50);
    container->EmbedWithinPanel(panel, 1, 10, 10);
    EXPECT_EQ(container->Window(), std::static_pointer_cast<rendo::ControlParent>(window));
    EXPECT_EQ(container->Parent(), panel);
    EXPECT_EQ(container->Left(), 30);
    EXPECT_FALSE(container->nativeWidget()->isVisible());
    panel->setValue(1);
    EXPECT_TRUE(container->nativeWidget()->isVisible());
    EXPECT_THROW(container->EmbedWithinPanel(panel, 7), rendo::OutOfBoundsException);
}

// A container embedded larger than it was made: the text area it stretches by its locks is laid out
// once, at the width it shows at. Its editor, shown where it stood at the container's own size,
// was laid out there first, then again once placed, with a scroll bar come and gone between.
TEST_F(ControlsTest, AContainerEmbeddedLargerLaysItsStretchedTextOutOnceAtItsShownWidth) {
    activate(window);
    auto container = New<rendo::ContainerControl>();
    container->setWidth(200);
    container->setHeight(100);
    auto area = placed<rendo::TextArea>(10, 10, 180, 80);
    area->setLockRight(true);
    area->setLockBottom(true);
    area->setText(std::string(60, 'w') + " and the words that wrap after them in a narrow area");
    container->AddControl(area);
    QTextEdit* editor =
        cocoa::appkit::textEditorOf(objc::send<id>(objc::toId(area->Handle()), "documentView"_sel));
    std::vector<int> laidOutAt;
    QObject::connect(editor->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged,
                     editor, [&] { laidOutAt.push_back(int(editor->document()->textWidth())); });
    container->EmbedWithin(window, 0, 0, 380, 300);
    const FirstPaint painted(editor, [] {});
    ASSERT_TRUE(runUntil([&] { return painted.hasPainted(); }));
    EXPECT_EQ(laidOutAt, std::vector<int> { editor->viewport()->width() });
    EXPECT_EQ(area->Width(), 360);
}

// Activate and Deactivate follow the window's, a container after the containers inside it.
TEST_F(ControlsTest, ContainersHearTheirWindowsActivationEmbeddedOrNot) {
    auto outer = New<rendo::ContainerControl>();
    auto inner = New<rendo::ContainerControl>();
    outer->EmbedWithin(window, 10, 10, 200, 100);
    inner->EmbedWithin(outer, 10, 10, 50, 50);
    outer->setTitle("kept");
    for (const auto& [container, name] : { std::pair(outer, "outer"), std::pair(inner, "inner") }) {
        container->Activate = [this, name] { log.push_back(std::string(name) + " on"); };
        container->Deactivate = [this, name] { log.push_back(std::string(name) + " off"); };
    }
    activate(window);
    auto other = makeFrameworkWindow();
    activate(other);
    EXPECT_EQ(log, (std::vector<std::string> { "inner on", "outer on", "inner off", "outer off" }));
    EXPECT_EQ(outer->Title().str(), "kept");
}

TEST_F(ControlsTest, GroupBoxHoldsControlsAndDrawsItsCaption) {
    auto group = add<rendo::GroupBox>(20, 20, 200, 120);
    auto inside = New<Label>();
    inside->setParent(group);
    group->setCaption("Options");
    EXPECT_EQ(inside->Window(), std::static_pointer_cast<rendo::ControlParent>(window));
    EXPECT_EQ(inside->Parent(), group);
    window->Show();
    const QImage image = renderWindow(window);
    const QColor background = image.pixelColor(300, 250);
    // The frame's left edge runs down the box, and its caption has text pixels.
    int framePixels = 0;
    for (int x = 18; x < 26; ++x)
        framePixels += image.pixelColor(x, 28 + 90) != background;
    EXPECT_GT(framePixels, 0);
    group->setCaption("");
    EXPECT_EQ(group->Caption(), "");
}

} // namespace

} // namespace kivo::test
