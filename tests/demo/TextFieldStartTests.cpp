// One-line text fields too narrow for their text show it from the start when it is set and once the
// focus leaves them: their first characters are drawn at the field's left inset, exactly where the
// same field draws a start of the text that fits. Text fields, an editable combo box and a search
// field alike.

#include "demo/pages/appearance/colorOptions.h"
#include "demo/pages/appearance/pagePopovertester.h"
#include "demo/pages/services/pageNSAlerts.h"
#include "kit/native/NSSearchField.h"
#include "platform/rendo/ui/controls/ComboBox.h"
#include "platform/rendo/ui/controls/TextField.h"
#include "tests/demo/DemoPageTest.h"

#include <QFontMetrics>
#include <QImage>

#include <functional>
#include <string>
#include <vector>

namespace kivo::test {

namespace {

// Wide enough for the inset and the first few characters, narrower than the start set for comparing.
constexpr int kComparedWidth = 40;
constexpr std::size_t kStartLength = 12;
constexpr const char* kLongText = "Download Command Line Tools";

// A field as code reads and sets its text, and the view that draws it.
struct shownField {
    const char* name;
    rendo::Ref<rendo::RectControl> control;
    std::function<id()> view;
    std::function<rendo::String()> text;
    std::function<void(const rendo::String&)> setText;
};

shownField fieldOf(const char* name, const rendo::Ref<rendo::TextField>& field) {
    return { name, field, [field] { return field->nativeView(); }, [field] { return field->Text(); },
             [field](const rendo::String& text) { field->setText(text); } };
}

shownField fieldOf(const char* name, const rendo::Ref<rendo::ComboBox>& box) {
    return { name, box, [box] { return box->nativeView(); }, [box] { return box->Text(); },
             [box](const rendo::String& text) { box->setText(text); } };
}

// The kit's search field is a canvas that holds the native field.
shownField fieldOf(const char* name, const rendo::Ref<KIVO::NSSearchField>& field) {
    return { name, field, [field] { return field->NSSearchFieldHandle(); },
             [field] { return field->stringValue(); },
             [field](const rendo::String& text) { field->setStringValue(text); } };
}

class TextFieldStartTest : public DemoPageTest {
protected:
    TextFieldStartTest() {
        window->setWidth(600);
        window->setHeight(480);
        alerts->EmbedWithin(window, 0, 0, 600, 431);
        for (const auto& [control, left] :
             { std::pair<rendo::Ref<rendo::RectControl>, int> { combo, 20 },
               std::pair<rendo::Ref<rendo::RectControl>, int> { search, 200 } }) {
            control->setLeft(left);
            control->setTop(444);
            control->setWidth(150);
            control->setHeight(22);
            window->AddControl(control);
        }
        activate(window);
    }
    ~TextFieldStartTest() override {
        if (popover) {
            popover->closePopover();
            EXPECT_TRUE(runUntil([&] { return popover->NSPopoverHandle == 0; }));
        }
    }

    static QWidget* drawnBy(const shownField& field) { return widgetOf(field.view()); }

    static void clickInside(const shownField& field) {
        QWidget* widget = drawnBy(field);
        QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {},
                          widget->mapTo(widget->window(), widget->rect().center()));
    }

    static QImage leftPart(const shownField& field) {
        processEvents();
        QWidget* widget = drawnBy(field);
        return widget->grab(QRect(0, 0, kComparedWidth, widget->height())).toImage();
    }

    // The field's left part as it is, then with the start of its text alone, which fits, and with no
    // text: the start must be drawn, or two blank pictures would pass for the same start.
    static void expectDrawsItsStart(const shownField& field) {
        const rendo::String text = field.text();
        const QWidget* widget = drawnBy(field);
        ASSERT_GT(QFontMetrics(widget->font()).horizontalAdvance(QString::fromStdString(text.str())),
                  widget->width())
            << "the text is wider than the field";
        const QImage shown = leftPart(field);
        field.setText(text.str().substr(0, kStartLength));
        const QImage start = leftPart(field);
        field.setText("");
        const QImage empty = leftPart(field);
        field.setText(text);
        EXPECT_TRUE(start != empty) << "the start of the text is not drawn";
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

    // The fields of the page, the combo box and the search field, each set to more than it shows.
    std::vector<shownField> editedFields() {
        combo->setText(kLongText);
        search->setStringValue(kLongText);
        return { fieldOf("Alternative Button", alerts->alternativeButton()), fieldOf("combo box", combo),
                 fieldOf("search field", search) };
    }

    rendo::Ref<rendo::Window> window = makeFrameworkWindow();
    rendo::Ref<pageNSAlerts> alerts = rendo::New<pageNSAlerts>();
    rendo::Ref<rendo::ComboBox> combo = rendo::New<rendo::ComboBox>();
    rendo::Ref<KIVO::NSSearchField> search = rendo::New<KIVO::NSSearchField>();
    rendo::Ref<rendo::Window> testerWindow = makeFrameworkWindow();
    rendo::Ref<pagePopovertester> tester = rendo::New<pagePopovertester>();
    rendo::Ref<colorOptions> popover;
};

} // namespace

TEST_F(TextFieldStartTest, FieldsSetByCodeDrawTheirStart) {
    std::vector<shownField> fields = editedFields();
    fields.push_back(fieldOf("Suppression Button", alerts->suppressionButton()));
    fields.push_back(fieldOf("the popover's values", popoverField()));
    for (const shownField& field : fields) {
        SCOPED_TRACE(field.name);
        expectDrawsItsStart(field);
    }
}

// Typed in at the end, then left with Tab: the field scrolls back to its start.
TEST_F(TextFieldStartTest, AFieldLeftWithTabDrawsItsStart) {
    for (const shownField& field : editedFields()) {
        SCOPED_TRACE(field.name);
        clickInside(field);
        press(window, Qt::Key_End);
        type(window, " now");
        ASSERT_EQ(field.text(), std::string(kLongText) + " now");
        press(window, Qt::Key_Tab);
        ASSERT_NE(window->Focus(), field.control);
        expectDrawsItsStart(field);
    }
}

} // namespace kivo::test
