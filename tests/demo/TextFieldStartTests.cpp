// Text fields too narrow for their text show it from the start when it is set and once the focus
// leaves them: their first characters are drawn at the field's left inset, exactly where the same
// field draws a start of the text that fits.

#include "demo/pages/appearance/colorOptions.h"
#include "demo/pages/appearance/pagePopovertester.h"
#include "demo/pages/services/pageNSAlerts.h"
#include "platform/rendo/ui/controls/TextField.h"
#include "tests/demo/DemoPageTest.h"

#include <QFontMetrics>
#include <QImage>

#include <string>
#include <vector>

namespace kivo::test {

namespace {

// Wide enough for the inset and the first few characters, narrower than the start set for comparing.
constexpr int kComparedWidth = 40;
constexpr std::size_t kStartLength = 12;

class TextFieldStartTest : public DemoPageTest {
protected:
    TextFieldStartTest() {
        window->setWidth(600);
        window->setHeight(431);
        alerts->EmbedWithin(window, 0, 0, 600, 431);
        activate(window);
    }
    ~TextFieldStartTest() override {
        if (popover) {
            popover->closePopover();
            EXPECT_TRUE(runUntil([&] { return popover->NSPopoverHandle == 0; }));
        }
    }

    static QImage leftPart(const rendo::Ref<rendo::TextField>& field) {
        processEvents();
        QWidget* widget = widgetOf(field->nativeView());
        return widget->grab(QRect(0, 0, kComparedWidth, widget->height())).toImage();
    }

    // The field's left part as it is, then with the start of its text alone, which fits.
    static void expectDrawsItsStart(const rendo::Ref<rendo::TextField>& field) {
        const rendo::String text = field->Text();
        const QWidget* widget = widgetOf(field->nativeView());
        ASSERT_GT(QFontMetrics(widget->font()).horizontalAdvance(QString::fromStdString(text.str())),
                  widget->width())
            << "the text is wider than the field";
        const QImage shown = leftPart(field);
        field->setText(text.str().substr(0, kStartLength));
        const QImage start = leftPart(field);
        field->setText(text);
        EXPECT_TRUE(shown == start);
    }

    // The popover of the colour tester, showing a colour whose values take eight places each.
    rendo::Ref<rendo::TextField> popoverField() {
        tester->EmbedWithin(testerWindow, 0, 0, 300, 224);
        testerWindow->Show();
        popover = rendo::New<colorOptions>();
        popover->setColor(objc::send<id>(classNamed("NSColor"), "colorWithSRGBRed:green:blue:alpha:"_sel,
                                         0.16260014, 0.47058823, 0.98039215, 0.50196078));
        popover->showForControl(std::static_pointer_cast<rendo::RectControl>(tester->PushButton1()),
                                VqPopover::displaySideValue::bottom);
        return popover->TextField1();
    }

    rendo::Ref<rendo::Window> window = makeFrameworkWindow();
    rendo::Ref<pageNSAlerts> alerts = rendo::New<pageNSAlerts>();
    rendo::Ref<rendo::Window> testerWindow = makeFrameworkWindow();
    rendo::Ref<pagePopovertester> tester = rendo::New<pagePopovertester>();
    rendo::Ref<colorOptions> popover;
};

} // namespace

TEST_F(TextFieldStartTest, FieldsSetByCodeDrawTheirStart) {
    const std::vector<std::pair<const char*, rendo::Ref<rendo::TextField>>> fields {
        { "Alternative Button", alerts->alternativeButton() },
        { "Suppression Button", alerts->suppressionButton() },
        { "the popover's values", popoverField() },
    };
    for (const auto& [name, field] : fields) {
        SCOPED_TRACE(name);
        expectDrawsItsStart(field);
    }
}

// Typed in at the end, then left with Tab: the field scrolls back to its start.
TEST_F(TextFieldStartTest, AFieldLeftWithTabDrawsItsStart) {
    const auto& field = alerts->alternativeButton();
    clickInside(field);
    press(window, Qt::Key_End);
    type(window, " now");
    ASSERT_EQ(field->Text(), "Download Command Line Tools now");
    press(window, Qt::Key_Tab);
    ASSERT_NE(window->Focus(), field);
    expectDrawsItsStart(field);
}

} // namespace kivo::test
