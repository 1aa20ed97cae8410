// A label's native cell: attributed text given to it shows with its font, colour and alignment. A
// label coming into sight shows what was set on it before. A font's name draws that very face. And a
// canvas's own vibrancy setting.

#include "tests/ui/controls/ControlsTest.h"

#include "platform/cocoa/appkit/drawing/AppKitDrawing.h"
#include "platform/cocoa/appkit/drawing/FontMatching.h"
#include "platform/rendo/ui/Canvas.h"
#include "platform/rendo/ui/controls/Label.h"
#include "tests/support/RenderWindow.h"

#include <QLabel>

namespace kivo::test {

namespace {

using LabelCellTest = ControlsTest;

id classObject(const char* name) {
    return reinterpret_cast<id>(objc_getClass(name));
}

// An autoreleased attributed string in a bold 20-point system font, red and centred.
id styledText(const char* string) {
    id font =
        objc::send<id>(classObject("NSFont"), "systemFontOfSize:weight:"_sel, 20.0, double(NSFontWeightBold));
    id style = objc::send<id>(objc::send<id>(classObject("NSParagraphStyle"), "defaultParagraphStyle"_sel),
                              "mutableCopy"_sel);
    objc::send<void>(style, "setAlignment:"_sel, NSInteger(NSTextAlignmentCenter));
    id attributes = objc::send<id>(classObject("NSMutableDictionary"), "dictionary"_sel);
    objc::send<void>(attributes, "setObject:forKey:"_sel, font, ns("NSFont"));
    objc::send<void>(attributes, "setObject:forKey:"_sel,
                     objc::send<id>(classObject("NSColor"), "redColor"_sel), ns("NSColor"));
    objc::send<void>(attributes, "setObject:forKey:"_sel, style, ns("NSParagraphStyle"));
    objc_release(style);
    id text = objc::send<id>(objc::send<id>(classObject("NSAttributedString"), "alloc"_sel),
                             "initWithString:attributes:"_sel, ns(string), attributes);
    return objc::send<id>(text, "autorelease"_sel);
}

TEST_F(LabelCellTest, ShowsAttributedTextWithItsFontColourAndAlignment) {
    auto label = add<rendo::Label>(10, 10, 200, 30);
    label->setText("Before");
    id cell = objc::send<id>(objc::toId(label->Handle()), "cell"_sel);
    ASSERT_NE(cell, nil);
    EXPECT_EQ(objc::send<id>(objc::toId(label->Handle()), "cell"_sel), cell);
    objc::send<void>(cell, "setAttributedStringValue:"_sel, styledText("After"));
    auto* shown = hosted<QLabel>(label);
    EXPECT_EQ(shown->text(), "After");
    EXPECT_EQ(label->Text(), "After");
    EXPECT_EQ(shown->font().pixelSize(), 20);
    EXPECT_TRUE(shown->font().bold());
    EXPECT_EQ(shown->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_TRUE(shown->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(text(objc::send<id>(cell, "stringValue"_sel)), "After");
    // Nil shows no text.
    objc::send<void>(cell, "setAttributedStringValue:"_sel, id(nil));
    EXPECT_EQ(shown->text(), "");
    EXPECT_EQ(objc::send<id>(cell, "attributedStringValue"_sel), nil);
}

// A label out of sight has no QLabel yet; moved into sight, it shows the text and font set before,
// and a click on it reaches its MouseDown.
TEST_F(LabelCellTest, ALabelComingIntoSightShowsWhatWasSetAndTakesClicks) {
    std::vector<rendo::Ref<rendo::Label>> labels;
    for (int index = 0; index < 20; ++index) {
        labels.push_back(add<rendo::Label>(10, 40 * index, 200, 30));
        labels.back()->setText("Label " + std::to_string(index));
    }
    const rendo::Ref<rendo::Label>& late = labels[15];
    late->setBold(true);
    int presses = 0;
    late->MouseDown = [&](int, int) { return ++presses > 0; };
    window->Show();
    processEvents();
    const auto shownTexts = [&] {
        QStringList texts;
        for (const QLabel* shown :
             cocoa::widgetOfWindow(objc::toId(window->Handle()))->findChildren<QLabel*>())
            texts << shown->text();
        return texts;
    };
    EXPECT_TRUE(shownTexts().contains("Label 7"));
    EXPECT_FALSE(shownTexts().contains("Label 15"));
    late->setTop(100);
    processEvents();
    EXPECT_TRUE(shownTexts().contains("Label 15"));
    clickOn(late);
    EXPECT_EQ(presses, 1);
    auto* shown = hosted<QLabel>(late);
    EXPECT_EQ(shown->text(), "Label 15");
    EXPECT_TRUE(shown->font().bold());
    EXPECT_EQ(shown->geometry().size(), QSize(200, 30));
}

// The darkness of the label's area of a window rendered whole, summed over its pixels.
long inkOf(const QImage& image, const rendo::Ref<rendo::Label>& label) {
    constexpr int kTitleBar = 28;
    long ink = 0;
    for (int y = label->Top(); y < label->Top() + label->Height(); ++y)
        for (int x = label->Left(); x < label->Left() + label->Width(); ++x)
            ink += 255 - qGray(image.pixel(x, y + kTitleBar));
    return ink;
}

// The names NSFont answers for the system font's weights choose those faces, not the family's
// regular one: each label shows its face, and a heavier face lays more ink.
TEST_F(LabelCellTest, AFontNameDrawsExactlyThatFaceWeightIncluded) {
    const CGFloat weights[] = { NSFontWeightUltraLight, NSFontWeightRegular, NSFontWeightBold };
    std::vector<std::pair<std::string, rendo::Ref<rendo::Label>>> samples;
    for (CGFloat weight : weights) {
        id font = objc::send<id>(classObject("NSFont"), "systemFontOfSize:weight:"_sel, 13.0, double(weight));
        auto label = add<rendo::Label>(10, 10 + 30 * int(samples.size()), 300, 24);
        label->setText("NSFontWeight");
        label->setTextColor(rendo::RGB(0, 0, 0));
        label->setTextFont(text(objc::send<id>(font, "fontName"_sel)));
        samples.emplace_back(label->TextFont().str(), label);
    }
    ASSERT_NE(samples[1].first, samples[2].first) << "the desktop's font needs a bold face";
    window->Show();
    const QImage image = renderWindow(window);
    long lighter = 0;
    std::string lighterName;
    for (const auto& [name, label] : samples) {
        EXPECT_EQ(cocoa::drawing::fontNameOf(hosted<QLabel>(label)->font()).toStdString(), name);
        const long ink = inkOf(image, label);
        if (name != lighterName) {
            EXPECT_GT(ink, lighter) << name;
        }
        lighter = ink;
        lighterName = name;
    }
}

TEST_F(LabelCellTest, ACellThatOutlivesItsLabelKeepsWorking) {
    id cell = nil;
    {
        auto label = rendo::New<rendo::Label>();
        cell = objc_retain(objc::send<id>(objc::toId(label->Handle()), "cell"_sel));
    }
    objc::send<void>(cell, "setAttributedStringValue:"_sel, styledText("Orphan"));
    EXPECT_EQ(text(objc::send<id>(cell, "stringValue"_sel)), "Orphan");
    objc_release(cell);
}

TEST_F(LabelCellTest, CanvasesChooseTheirVibrancy) {
    auto canvas = add<rendo::Canvas>(10, 50, 50, 50);
    id view = objc::toId(canvas->Handle());
    EXPECT_FALSE(objc::send<BOOL>(view, "allowsVibrancy"_sel));
    objc::send<void>(view, "setAllowsVibrancy:"_sel, YES);
    EXPECT_TRUE(objc::send<BOOL>(view, "allowsVibrancy"_sel));
    // Other framework views answer as AppKit's views do and have no setter.
    auto label = add<rendo::Label>(10, 10, 50, 20);
    EXPECT_FALSE(objc::send<BOOL>(objc::toId(label->Handle()), "allowsVibrancy"_sel));
    EXPECT_THROW(objc::send<void>(objc::toId(label->Handle()), "setAllowsVibrancy:"_sel, YES),
                 objc::Exception);
}

} // namespace

} // namespace kivo::test
