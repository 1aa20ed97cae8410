// Labels, sliders and progress bars: their properties reach the Qt widget, bad values raise, a label
// measures text as it draws it, and the slider reports changes made with the keyboard.

#include "tests/ui/controls/ControlsTest.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/ui/controls/Label.h"
#include "platform/rendo/ui/controls/ProgressBar.h"
#include "platform/rendo/ui/controls/ProgressWheel.h"
#include "platform/rendo/ui/controls/Slider.h"

#include "tests/support/RenderWindow.h"

#include <cmath>

#include <QFontMetricsF>
#include <QLabel>
#include <QProgressBar>
#include <QSlider>

namespace kivo::test {

namespace {

using rendo::Label;
using rendo::TextAlignments;

class ValueControlTest : public ControlsTest {};

TEST_F(ValueControlTest, LabelFontsFollowTheirNames) {
    struct Case {
        const char* name;
        double size;
        int pixels;
    };
    const Case cases[] = {
        { "System", 0, 13 }, { "SmallSystem", 0, 11 }, { "System", 20, 20 }, { "Courier", 0, 13 }
    };
    auto label = add<Label>(20, 20, 200, 24);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        label->setFontName(c.name);
        label->setFontSize(c.size);
        EXPECT_EQ(hosted<QLabel>(label)->font().pixelSize(), c.pixels);
    }
    EXPECT_EQ(hosted<QLabel>(label)->font().family(), "Courier");
    EXPECT_THROW(label->setFontSize(-1), rendo::InvalidArgumentException);
    label->setTextFont("System");
    label->setTextSize(15);
    EXPECT_EQ(label->FontName(), "System");
    EXPECT_EQ(label->TextSize(), 15);
    EXPECT_EQ(hosted<QLabel>(label)->font().pixelSize(), 15);
}

// Measured before the label is in a window, and the same once its QLabel draws the text.
TEST_F(ValueControlTest, ALabelMeasuresTextInTheFontItDrawsWith) {
    const rendo::String word = "Measured";
    const rendo::String sentence = "A sentence far too long for one line of a narrow label";
    auto label = rendo::New<Label>();
    label->setFontSize(15);
    label->setBold(true);
    const double line = label->LineHeight();
    const double wordWidth = label->TextWidth(word);
    EXPECT_DOUBLE_EQ(label->TextHeight(word, 0), line);
    EXPECT_DOUBLE_EQ(label->TextHeight("one\ntwo\r\nthree", 0), 3 * line);
    EXPECT_DOUBLE_EQ(label->TextHeight(sentence, 0), line) << "unwrapped";
    const double wrapped = label->TextHeight(sentence, 100);
    EXPECT_GE(wrapped, 4 * line);
    EXPECT_DOUBLE_EQ(std::fmod(wrapped, line), 0) << "whole lines";
    label->setBold(false);
    EXPECT_LT(label->TextWidth(word), wordWidth) << "bold is wider";
    label->setBold(true);

    label->setLeft(20);
    label->setTop(20);
    label->setWidth(200);
    label->setHeight(24);
    label->setText(word);
    window->AddControl(label);
    window->Show();
    const QFontMetricsF drawn(hosted<QLabel>(label)->font());
    EXPECT_DOUBLE_EQ(label->LineHeight(), line);
    EXPECT_DOUBLE_EQ(drawn.lineSpacing(), line);
    EXPECT_DOUBLE_EQ(label->TextWidth(word), wordWidth);
    EXPECT_DOUBLE_EQ(drawn.horizontalAdvance(QString("Measured")), wordWidth);
}

TEST_F(ValueControlTest, AProgressWheelIsASpinnerThatTurnsWhileShown) {
    auto wheel = rendo::New<rendo::ProgressWheel>();
    EXPECT_EQ(wheel->Width(), 16);
    EXPECT_EQ(wheel->Height(), 16);
    wheel->setLeft(20);
    wheel->setTop(20);
    window->AddControl(wheel);
    id view = objc::toId(wheel->Handle());
    EXPECT_TRUE(objc::send<BOOL>(view, "isKindOfClass:"_sel, classNamed("NSProgressIndicator")));
    EXPECT_EQ(objc::send<NSUInteger>(view, "style"_sel), 1u);
    EXPECT_TRUE(objc::send<BOOL>(view, "isIndeterminate"_sel));
    window->Show();
    auto spokes = [&] { return renderWindow(window).copy(20, 28 + 20, 16, 16); };
    const QImage first = spokes();
    EXPECT_TRUE(runUntil([&] { return spokes() != first; })) << "the wheel turns";
    wheel->setVisible(false);
    const QImage hidden = spokes();
    QImage blank(hidden.size(), hidden.format());
    blank.fill(hidden.pixelColor(0, 0));
    EXPECT_EQ(hidden, blank) << "nothing is drawn while hidden";
}

TEST_F(ValueControlTest, LabelTextStyleAndAlignment) {
    auto label = add<Label>(20, 20, 200, 24);
    label->setText("<b>not markup</b>");
    label->setBold(true);
    label->setUnderline(true);
    label->setTextAlignment(TextAlignments::Right);
    label->setSelectable(true);
    QLabel* widget = hosted<QLabel>(label);
    EXPECT_EQ(label->Text(), "<b>not markup</b>");
    EXPECT_EQ(widget->textFormat(), Qt::PlainText);
    EXPECT_TRUE(widget->font().bold());
    EXPECT_TRUE(widget->font().underline());
    EXPECT_FALSE(widget->font().italic());
    EXPECT_EQ(widget->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_TRUE(widget->textInteractionFlags() & Qt::TextSelectableByMouse);
    label->setMultiline(true);
    label->setTextAlignment(TextAlignments::Center);
    EXPECT_EQ(widget->alignment(), Qt::AlignHCenter | Qt::AlignTop);
    EXPECT_TRUE(widget->wordWrap());
}

TEST_F(ValueControlTest, SliderKeysMoveByTheirStepsWithinTheRange) {
    auto slider = add<rendo::Slider>(20, 20, 200, 24);
    slider->setMaximum(50);
    slider->setLineStep(5);
    slider->setPageStep(20);
    slider->setValue(45);
    slider->ValueChanged = [&] { log.push_back(std::to_string(slider->Value())); };
    activate(window);
    slider->SetFocus();
    for (Qt::Key key : { Qt::Key_Left, Qt::Key_PageDown, Qt::Key_Right, Qt::Key_Right })
        press(window, key);
    slider->setValue(500);
    EXPECT_EQ(log, (std::vector<std::string> { "40", "20", "25", "30", "50" }));
    slider->setMaximum(10);
    EXPECT_EQ(slider->Value(), 10);
    EXPECT_THROW(slider->setMinimum(11), rendo::InvalidArgumentException);
    EXPECT_EQ(slider->Minimum(), 0);
}

TEST_F(ValueControlTest, SliderTickMarksStandWhereTheirStyleSaysAtEveryPageStep) {
    auto slider = add<rendo::Slider>(20, 20, 200, 28);
    slider->setMaximum(100);
    slider->setPageStep(20);
    using Style = rendo::Slider::TickMarkStyles;
    const std::pair<Style, QSlider::TickPosition> cases[] = {
        { Style::TopLeft, QSlider::TicksAbove },
        { Style::BottomRight, QSlider::TicksBelow },
        { Style::Both, QSlider::TicksBothSides },
        { Style::None, QSlider::NoTicks },
    };
    for (const auto& [style, position] : cases) {
        slider->setTickMarkStyle(style);
        EXPECT_EQ(slider->TickMarkStyle(), style);
        EXPECT_EQ(hosted<QSlider>(slider)->tickPosition(), position);
    }
    EXPECT_EQ(hosted<QSlider>(slider)->tickInterval(), 20);
}

TEST_F(ValueControlTest, ASliderTallerThanWideStandsUp) {
    auto slider = add<rendo::Slider>(20, 20, 24, 200);
    EXPECT_EQ(hosted<QSlider>(slider)->orientation(), Qt::Vertical);
    slider->setWidth(300);
    EXPECT_EQ(hosted<QSlider>(slider)->orientation(), Qt::Horizontal);
}

TEST_F(ValueControlTest, ProgressBarClampsAndGoesIndeterminateAtMaximumZero) {
    auto bar = add<rendo::ProgressBar>(20, 20, 200, 16);
    bar->setMaximum(10);
    bar->setValue(15);
    EXPECT_EQ(bar->Value(), 10);
    bar->setValue(-3);
    EXPECT_EQ(bar->Value(), 0);
    bar->setMaximum(0);
    EXPECT_TRUE(bar->isIndeterminate());
    EXPECT_EQ(hosted<QProgressBar>(bar)->maximum(), 0);
    EXPECT_THROW(bar->setMaximum(-1), rendo::InvalidArgumentException);
}

// Indeterminate shows activity and keeps the measure, which comes back when it is turned off.
TEST_F(ValueControlTest, AnIndeterminateProgressBarKeepsItsMeasure) {
    auto bar = add<rendo::ProgressBar>(20, 20, 200, 16);
    bar->setMaximum(100);
    bar->setValue(50);
    bar->setIndeterminate(true);
    id view = objc::toId(bar->Handle());
    EXPECT_TRUE(bar->isIndeterminate());
    EXPECT_TRUE(objc::send<BOOL>(view, "isIndeterminate"_sel));
    EXPECT_EQ(hosted<QProgressBar>(bar)->maximum(), 0);
    EXPECT_EQ(bar->Maximum(), 100);
    EXPECT_EQ(bar->Value(), 50);
    bar->setIndeterminate(false);
    EXPECT_FALSE(objc::send<BOOL>(view, "isIndeterminate"_sel));
    EXPECT_EQ(hosted<QProgressBar>(bar)->maximum(), 100);
    EXPECT_EQ(hosted<QProgressBar>(bar)->value(), 50);
}

} // namespace

} // namespace kivo::test
