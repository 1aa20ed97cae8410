// The wheel scrolls the page, wherever the pointer is over it: a pop-up, segmented button, slider or
// stepper under the pointer keeps its value and leaves the keyboard focus where it was, and a disabled
// control passes the turn to what holds it, as on the platform the kit stands in for. Only what
// scrolls itself, a text view with more text than it shows, keeps the wheel.

#include "tests/demo/DemoWindowTest.h"
#include "tests/demo/EveryPage.h"
#include "tests/ui/WindowInput.h"

#include "demo/pages/gallery/pageCheatSheet.h"
#include "demo/pages/text/pageTextArea.h"
#include "platform/rendo/ui/controls/Slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kivo::test {
namespace {

class WheelOverControlsTest : public DemoWindowTest {
protected:
    WheelOverControlsTest() {
        const auto list = window->sourceList();
        EXPECT_TRUE(runUntil([&] { return list->Height() >= 26 * list->RowHeight(); }));
        EXPECT_TRUE(activateAndWait(objc::toId(window->Handle())));
    }

    id responder() const { return objc::send<id>(objc::toId(window->Handle()), "firstResponder"_sel); }

    // Where the view lies in the window's content, from its top left.
    QRect inContent(id view) const {
        const QRectF rect = viewInContent(window, view);
        return QRect(int(std::lround(rect.x())), int(std::lround(rect.y())), int(std::lround(rect.width())),
                     int(std::lround(rect.height())));
    }
    QPoint middleOf(id view) const { return inContent(view).center(); }

    void notchAt(QPoint point) {
        turnWheelAt(window, point, 1);
        processEvents();
    }

    rendo::Ref<demoWindow> window = openWindow(true);
};

// What a person reads of the control's value: the row, segment or position chosen, the text.
std::string valueOf(const rendo::RectControl& control) {
    if (const auto* popup = dynamic_cast<const rendo::PopupMenu*>(&control))
        return "row " + std::to_string(popup->ListIndex());
    if (const auto* segments = dynamic_cast<const rendo::SegmentedButton*>(&control))
        return "segment " + std::to_string(segments->SelectedSegmentIndex());
    if (const auto* slider = dynamic_cast<const rendo::Slider*>(&control))
        return "value " + std::to_string(slider->Value());
    if (const auto* area = dynamic_cast<const rendo::TextArea*>(&control))
        return area->Text().str();
    return {};
}

// On Controls, with the sidebar holding the focus, one notch over each control scrolls the page as
// far as a notch over its empty margin does.
TEST_F(WheelOverControlsTest, ANotchOverAControlScrollsThePageOnControls) {
    showPage(*window, demoPageID::controls);
    const auto list = window->sourceList();
    clickAt(window, QPoint(list->Left() + 60, list->Top() + 2 * list->RowHeight() + list->RowHeight() / 2));
    const id sidebar = responder();
    const auto page = std::dynamic_pointer_cast<pageCheatSheet>(window->currentContainer);
    ASSERT_TRUE(page);
    auto& bar = *window->scrollViewOnPagePanel()->vScrollbar();
    const auto sample = [&](const char* caption, bool enabled) {
        for (const auto& row : page->samples())
            if (row.caption == caption)
                return enabled ? row.enabled : row.disabled;
        return rendo::Ref<rendo::RectControl>();
    };
    // Beside the first row's caption, in the page's margin.
    notchAt(QPoint(inContent(page->nativeView()).left() + 5,
                   middleOf(sample("Push Button", true)->nativeView()).y()));
    const std::int64_t notch = bar.value();
    ASSERT_GT(notch, 0) << "a notch over the page's margin scrolls it";

    const struct {
        const char* caption;
        bool enabled;
    } cases[] = {
        { "Pop-up Menu", true },    { "Segmented Button", true }, { "Slider", true },
        { "Up/Down Arrows", true }, { "Pop-up Menu", false },     { "Segmented Button", false },
        { "Text Area", false },
    };
    for (const auto& c : cases) {
        const std::string name = std::string(c.enabled ? "the enabled " : "the disabled ") + c.caption;
        SCOPED_TRACE(name);
        const rendo::Ref<rendo::RectControl> control = sample(c.caption, c.enabled);
        ASSERT_TRUE(control);
        bar.setValue(0);
        processEvents();
        const std::string before = valueOf(*control);
        notchAt(middleOf(control->nativeView()));
        EXPECT_EQ(valueOf(*control), before) << "the wheel changes nothing";
        EXPECT_EQ(responder(), sidebar) << "the focus stays in the sidebar";
        EXPECT_EQ(bar.value(), notch) << "the page scrolls by the notch";
        objc::send<BOOL>(objc::toId(window->Handle()), "makeFirstResponder:"_sel, sidebar);
    }
}

// On Text Areas the text area has the focus and more text than it shows: a notch over it scrolls the
// text and not the options beside it; a notch over the Border pop-up among the options scrolls the
// options, keeps the border and leaves the focus in the text.
TEST_F(WheelOverControlsTest, OnlyTheTextThatScrollsKeepsTheWheel) {
    showPage(*window, demoPageID::textAreas);
    const auto page = std::dynamic_pointer_cast<pageTextArea>(window->currentContainer);
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitUntilSettled(cocoa::widgetOfWindow(objc::toId(window->Handle()))));
    id textScroller = objc::toId(page->TextArea1()->Handle());
    clickAt(window, middleOf(textScroller));
    ASSERT_EQ(window->Focus(), page->TextArea1());
    const id text = responder();
    // What the window shows of the text: the lines move when it scrolls.
    QWidget* top = cocoa::widgetOfWindow(objc::toId(window->Handle()));
    const QRect textArea =
        inContent(textScroller).translated(widgetOf(window->controlsView())->mapTo(top, QPoint()));
    const auto shownText = [&] {
        EXPECT_TRUE(waitUntilSettled(top));
        return top->grab(textArea).toImage();
    };
    const QImage before = shownText();
    const auto& options = *page->VqScrollView1()->vScrollbar();

    notchAt(middleOf(textScroller));
    EXPECT_NE(shownText(), before) << "the text scrolls";
    EXPECT_EQ(options.value(), 0) << "the options stay";
    EXPECT_EQ(responder(), text);

    const std::string border = valueOf(*page->borderType());
    notchAt(middleOf(page->borderType()->nativeView()));
    EXPECT_GT(options.value(), 0) << "the options scroll";
    EXPECT_EQ(valueOf(*page->borderType()), border) << "the border stays";
    EXPECT_EQ(responder(), text) << "the focus stays in the text";
}

} // namespace
} // namespace kivo::test
