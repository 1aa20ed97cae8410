// One focus for every standard control: a click, SetFocus, Tab and Shift-Tab give it the window's
// focus and Qt's, after one LostFocus of the previous holder and before one GotFocus of its own, and
// typed text lands where the focus is. The focus ring follows in the rendered window.

#include "tests/ui/controls/ControlsTest.h"

#include "platform/rendo/ui/controls/CheckBox.h"
#include "platform/rendo/ui/controls/PopupMenu.h"
#include "platform/rendo/ui/controls/PushButton.h"
#include "platform/rendo/ui/controls/RadioButton.h"
#include "platform/rendo/ui/controls/SegmentedButton.h"
#include "platform/rendo/ui/controls/Slider.h"
#include "platform/rendo/ui/controls/TextField.h"
#include "platform/rendo/ui/textarea/TextArea.h"
#include "tests/support/RenderWindow.h"

#include <QApplication>
#include <QPainter>

#include <functional>

namespace kivo::test {

namespace {

using rendo::New;
using rendo::RectControl;
using rendo::Ref;
using rendo::TextField;

struct ControlCase {
    const char* name;
    std::function<Ref<RectControl>()> make;
    // The control's text, for controls that take typing; nullptr for the others.
    std::function<std::string(RectControl&)> text;
};

void PrintTo(const ControlCase& control, std::ostream* out) {
    *out << control.name;
}

template <class C> Ref<RectControl> make() {
    return New<C>();
}

std::string fieldText(RectControl& control) {
    return static_cast<TextField&>(control).Text().str();
}

std::string areaText(RectControl& control) {
    return static_cast<rendo::TextArea&>(control).Text().str();
}

Ref<RectControl> makeSegmented() {
    auto segmented = New<rendo::SegmentedButton>();
    segmented->setSegmentCount(2);
    return segmented;
}

Ref<RectControl> makePopup() {
    auto popup = New<rendo::PopupMenu>();
    popup->AddRows({ "Red", "Green" });
    return popup;
}

const ControlCase kControls[] = {
    { "TextField", &make<TextField>, &fieldText },         { "TextArea", &make<rendo::TextArea>, &areaText },
    { "PushButton", &make<rendo::PushButton>, nullptr },   { "CheckBox", &make<rendo::CheckBox>, nullptr },
    { "RadioButton", &make<rendo::RadioButton>, nullptr }, { "PopupMenu", &makePopup, nullptr },
    { "Slider", &make<rendo::Slider>, nullptr },           { "SegmentedButton", &makeSegmented, nullptr },
};

enum class Way { Click, SetFocus, Tab, ShiftTab };

class FocusTest : public ControlsTest, public ::testing::WithParamInterface<ControlCase> {
protected:
    FocusTest() {
        control->setLeft(20);
        control->setTop(60);
        control->setWidth(200);
        control->setHeight(60);
        window->AddControl(control);
        watch("before", before);
        watch("control", control);
        watch("after", after);
        activate(window);
    }

    void watch(const std::string& name, const Ref<RectControl>& watched) {
        watched->GotFocus = [this, name] { log.push_back(name + " got"); };
        watched->LostFocus = [this, name] { log.push_back(name + " lost"); };
    }

    void reach(Way way) {
        switch (way) {
        case Way::Click:
            clickOn(control);
            break;
        case Way::SetFocus:
            control->SetFocus();
            break;
        case Way::Tab:
            press(window, Qt::Key_Tab);
            break;
        case Way::ShiftTab:
            press(window, Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        }
        // A popup menu opens its menu on a click; Escape closes it, as a person would.
        if (QWidget* menu = QApplication::activePopupWidget())
            QTest::keyClick(menu->windowHandle(), Qt::Key_Escape);
    }

    static bool hasQtFocus(const Ref<RectControl>& control) {
        QWidget* focused = QApplication::focusWidget();
        QWidget* own = control->nativeWidget();
        return focused && (focused == own || own->isAncestorOf(focused));
    }

    Ref<TextField> before = add<TextField>(20, 20, 200, 24);
    Ref<RectControl> control = GetParam().make();
    Ref<TextField> after = add<TextField>(20, 200, 200, 24);
};

TEST_P(FocusTest, EveryWayGivesTheSameFocusAndTypingFollowsIt) {
    struct Reach {
        Way way;
        const char* name;
        const char* from;
    };
    const Reach ways[] = {
        { Way::Click, "click", "before" },
        { Way::SetFocus, "SetFocus", "before" },
        { Way::Tab, "Tab", "before" },
        { Way::ShiftTab, "Shift-Tab", "after" },
    };
    for (const Reach& reach : ways) {
        SCOPED_TRACE(reach.name);
        const Ref<TextField>& from = std::string(reach.from) == "before" ? before : after;
        from->SetFocus();
        ASSERT_EQ(window->Focus(), from);
        log.clear();

        this->reach(reach.way);
        EXPECT_EQ(window->Focus(), control);
        EXPECT_TRUE(hasQtFocus(control));
        EXPECT_EQ(log, (std::vector<std::string> { std::string(reach.from) + " lost", "control got" }));

        type(window, "ab");
        if (GetParam().text) {
            EXPECT_EQ(GetParam().text(*control), "ab");
        }
        EXPECT_EQ(before->Text(), "");
        EXPECT_EQ(after->Text(), "");

        log.clear();
        clickOn(before);
        EXPECT_EQ(window->Focus(), before);
        EXPECT_TRUE(hasQtFocus(before));
        EXPECT_EQ(log, (std::vector<std::string> { "control lost", "before got" }));
        before->setText("");
        if (auto field = std::dynamic_pointer_cast<TextField>(control))
            field->setText("");
        if (auto area = std::dynamic_pointer_cast<rendo::TextArea>(control))
            area->setText("");
    }
}

INSTANTIATE_TEST_SUITE_P(StandardControls, FocusTest, ::testing::ValuesIn(kControls),
                         [](const auto& info) { return std::string(info.param.name); });

// Tab and Shift-Tab move on from every control, whatever its widget would make of the key (a pop-up
// menu searches its rows for typed characters).
TEST_P(FocusTest, TabAndShiftTabMoveOnFromIt) {
    control->SetFocus();
    press(window, Qt::Key_Tab);
    EXPECT_EQ(window->Focus(), after);
    control->SetFocus();
    press(window, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(window->Focus(), before);
}

// The ring is drawn around the first responder only, so it moves with Tab.
TEST_P(FocusTest, TheFocusRingFollowsTheFocus) {
    const auto ringAround = [&](const QImage& image, const Ref<RectControl>& ringed) {
        QWidget* content = widgetOf(window->controlsView());
        const QPoint corner = content->mapTo(content->window(), QPoint(ringed->Left(), ringed->Top()));
        const QColor pixel = image.pixelColor(corner + QPoint(ringed->Width() / 2, -2));
        const QColor accent = QApplication::palette().color(QPalette::Highlight);
        return std::abs(pixel.hue() - accent.hue()) < 20 && pixel.saturation() > 60;
    };
    before->SetFocus();
    const QImage first = renderWindow(window);
    press(window, Qt::Key_Tab);
    const QImage second = renderWindow(window);
    EXPECT_TRUE(ringAround(first, before));
    EXPECT_FALSE(ringAround(first, control));
    EXPECT_FALSE(ringAround(second, before));
    EXPECT_TRUE(ringAround(second, control));
}

// The ring stands out by 3:1 from what lies beside it, in the light and in the dark: its pixels are
// those round the control that change when the focus comes to it, each against what showed there
// before.
TEST_P(FocusTest, TheFocusRingStandsOutFromWhatLiesBesideIt) {
    QWidget* content = widgetOf(window->controlsView());
    const QRect place(content->mapTo(content->window(), QPoint(control->Left(), control->Top())),
                      QSize(control->Width(), control->Height()));
    for (const char* name : { "NSAppearanceNameAqua", "NSAppearanceNameDarkAqua" }) {
        SCOPED_TRACE(name);
        id appearance = objc::send<id>(reinterpret_cast<id>(objc_getClass("NSAppearance")),
                                       "appearanceNamed:"_sel, ns(name));
        objc::send<void>(objc::toId(window->Handle()), "setAppearance:"_sel, appearance);
        before->SetFocus();
        const QImage bare = renderWindow(window);
        control->SetFocus();
        QImage ringed = renderWindow(window);
        // The control itself may change as it takes the focus (a caret, a pressed look).
        QPainter(&ringed).drawImage(place, bare, place);
        const inkMeasure ring = measureInk(ringed, bare, place.adjusted(-4, -4, 4, 4));
        EXPECT_GE(ring.ratio, 3.0) << QColor(ring.ink).name().toStdString() << " on "
                                   << QColor(ring.ground).name().toStdString();
    }
}

} // namespace

} // namespace kivo::test
