// A label's native cell: attributed text given to it shows with its font, colour and alignment, its
// colours and the field's background resolved at each paint. A label coming into sight shows what was set on
// it before. A font's name draws that very face. And a canvas's own vibrancy setting.

#include "tests/ui/controls/ControlsTest.h"

#include "platform/cocoa/appkit/drawing/AppKitDrawing.h"
#include "platform/cocoa/appkit/drawing/FontMatching.h"
#include "platform/cocoa/appkit/drawing/SystemColors.h"
#include "platform/rendo/ui/Canvas.h"
#include "platform/rendo/ui/controls/Label.h"
#include "tests/support/RenderWindow.h"

#include <QLabel>

#include <algorithm>
#include <cstdint>
#include <functional>

namespace kivo::test {

namespace {

using LabelCellTest = ControlsTest;

id classObject(const char* name) {
    return reinterpret_cast<id>(objc_getClass(name));
}

id autoreleasedText(const char* string, id attributes) {
    id text = objc::send<id>(objc::send<id>(classObject("NSAttributedString"), "alloc"_sel),
                             "initWithString:attributes:"_sel, ns(string), attributes);
    return objc::send<id>(text, "autorelease"_sel);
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
    return autoreleasedText(string, attributes);
}

// An autoreleased attributed string in that colour alone.
id coloredText(const char* string, id color) {
    return autoreleasedText(string, objc::send<id>(classObject("NSDictionary"),
                                                   "dictionaryWithObject:forKey:"_sel, color, ns("NSColor")));
}

constexpr int kWindowTitleBar = 28;

// Calls `visit` with each pixel of the label's area in a window rendered whole.
template <class Visit>
void forEachPixel(const QImage& image, const rendo::Ref<rendo::Label>& label, Visit visit) {
    for (int y = label->Top(); y < label->Top() + label->Height(); ++y)
        for (int x = label->Left(); x < label->Left() + label->Width(); ++x)
            visit(image.pixel(x, y + kWindowTitleBar));
}

bool isRed(QRgb pixel) {
    return qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
}

template <class Test> int pixelsOf(const QImage& image, const rendo::Ref<rendo::Label>& label, Test test) {
    int count = 0;
    forEachPixel(image, label, [&](QRgb pixel) { count += test(pixel) ? 1 : 0; });
    return count;
}

void setAppearance(const rendo::Ref<rendo::Window>& window, const char* name) {
    objc::send<void>(objc::toId(window->Handle()), "setAppearance:"_sel,
                     objc::send<id>(classObject("NSAppearance"), "appearanceNamed:"_sel, ns(name)));
}

int darkestIn(const QImage& image, const rendo::Ref<rendo::Label>& label) {
    int darkest = 255;
    forEachPixel(image, label, [&](QRgb pixel) { darkest = std::min(darkest, qGray(pixel)); });
    return darkest;
}

int lightestIn(const QImage& image, const rendo::Ref<rendo::Label>& label) {
    int lightest = 0;
    forEachPixel(image, label, [&](QRgb pixel) { lightest = std::max(lightest, qGray(pixel)); });
    return lightest;
}

TEST_F(LabelCellTest, ShowsAttributedTextWithItsFontColourAndAlignment) {
    auto label = add<rendo::Label>(10, 10, 200, 30);
    label->setText("Before");
    id cell = objc::send<id>(objc::toId(label->Handle()), "cell"_sel);
    ASSERT_NE(cell, nil);
    EXPECT_EQ(objc::send<id>(objc::toId(label->Handle()), "cell"_sel), cell);
    objc::send<void>(cell, "setAttributedStringValue:"_sel, styledText("After"));
    window->Show();
    const QImage image = renderWindow(window);
    auto* shown = hosted<QLabel>(label);
    EXPECT_EQ(shown->text(), "After");
    EXPECT_EQ(label->Text(), "Before") << "Text keeps its own value";
    EXPECT_EQ(shown->font().pixelSize(), 20);
    EXPECT_TRUE(shown->font().bold());
    EXPECT_EQ(shown->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_GT(pixelsOf(image, label, isRed), 20);
    EXPECT_TRUE(shown->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(text(objc::send<id>(cell, "stringValue"_sel)), "After");
    // Nil shows no text, and Text still has its value.
    objc::send<void>(cell, "setAttributedStringValue:"_sel, id(nil));
    EXPECT_EQ(shown->text(), "");
    EXPECT_EQ(label->Text(), "Before");
    EXPECT_EQ(objc::send<id>(cell, "attributedStringValue"_sel), nil);
    // Setting the text shows the label's own again, in its own font and colour.
    objc::send<void>(cell, "setAttributedStringValue:"_sel, styledText("After"));
    label->setText("Again");
    EXPECT_EQ(shown->text(), "Again");
    EXPECT_EQ(shown->font().pixelSize(), 13);
    EXPECT_EQ(pixelsOf(renderWindow(window), label, isRed), 0);
    EXPECT_EQ(objc::send<id>(cell, "attributedStringValue"_sel), nil);
}

// The label's view answers stringValue, as a text field does, with the text it shows: its Text, the
// native text while that shows, nothing after nil, and its Text again once that is set.
TEST_F(LabelCellTest, ItsViewAnswersTheShownTextAsItsStringValue) {
    auto label = add<rendo::Label>(10, 10, 200, 30);
    id view = objc::toId(label->Handle());
    id cell = objc::send<id>(view, "cell"_sel);
    const auto shownValue = [view] { return text(objc::send<id>(view, "stringValue"_sel)); };
    label->setText("Own");
    EXPECT_EQ(shownValue(), "Own");
    objc::send<void>(cell, "setAttributedStringValue:"_sel, styledText("Native"));
    EXPECT_EQ(shownValue(), "Native");
    objc::send<void>(cell, "setAttributedStringValue:"_sel, id(nil));
    EXPECT_EQ(shownValue(), "");
    label->setText("Again");
    EXPECT_EQ(shownValue(), "Again");
}

// A line too long for its label ends in an ellipsis and the whole text becomes the view's tool tip;
// given room, the label shows the whole line and the tip goes. A tool tip of the label's own stays.
TEST_F(LabelCellTest, ALineTooLongEndsInAnEllipsisWithTheWholeTextAsItsToolTip) {
    const char* line = "IBeamForVerticalLayout and more";
    auto narrow = add<rendo::Label>(10, 10, 60, 20);
    auto own = add<rendo::Label>(10, 40, 60, 20);
    for (const auto& label : { narrow, own })
        label->setText(line);
    objc::send<void>(objc::toId(own->Handle()), "setToolTip:"_sel, ns("Its own"));
    window->Show();
    const auto toolTip = [](const rendo::Ref<rendo::Label>& label) {
        return text(objc::send<id>(objc::toId(label->Handle()), "toolTip"_sel));
    };
    renderWindow(window);
    EXPECT_EQ(toolTip(narrow), line);
    EXPECT_EQ(toolTip(own), "Its own");
    narrow->setWidth(380);
    renderWindow(window);
    EXPECT_EQ(toolTip(narrow), "");
}

// A label elides its text once for each text, font and width: its showing, its resizes and each of
// its paints asked for it, and each eliding shaped the whole text again.
TEST_F(LabelCellTest, ALabelElidesItsTextOnceForEachTextFontAndWidth) {
    auto fits = add<rendo::Label>(10, 10, 200, 20);
    auto cut = add<rendo::Label>(10, 40, 60, 20);
    fits->setText("Short");
    cut->setText("IBeamForVerticalLayout and more");
    const std::uint64_t before = rendo::Label::elisionCount();
    window->Show();
    renderWindow(window);
    renderWindow(window);
    EXPECT_EQ(rendo::Label::elisionCount() - before, 2u);
    struct Change {
        const char* what;
        std::function<void()> change;
    };
    const Change changes[] = {
        { "a new text", [&] { cut->setText("Another line too long to fit"); } },
        { "bold", [&] { cut->setBold(true); } },
        { "wider", [&] { cut->setWidth(90); } },
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const std::uint64_t was = rendo::Label::elisionCount();
        change.change();
        renderWindow(window);
        renderWindow(window);
        EXPECT_EQ(rendo::Label::elisionCount() - was, 1u);
    }
}

// The colours of a label's text field stay colour objects: a semantic text colour and background
// are drawn in the colours of the window's appearance at each paint, and the background only once
// the field draws one.
TEST_F(LabelCellTest, SemanticColoursAreResolvedAtEveryPaint) {
    auto label = add<rendo::Label>(10, 10, 300, 30);
    label->setText("XXXXXXXXXXXXXXXX");
    id field = objc::toId(label->Handle());
    id colors = classObject("NSColor");
    id text = coloredText("XXXXXXXXXXXXXXXX", objc::send<id>(colors, "labelColor"_sel));
    objc::send<void>(objc::send<id>(field, "cell"_sel), "setAttributedStringValue:"_sel, text);
    objc::send<void>(field, "setBackgroundColor:"_sel,
                     objc::send<id>(colors, "selectedContentBackgroundColor"_sel));
    EXPECT_FALSE(objc::send<BOOL>(field, "drawsBackground"_sel));
    window->Show();
    // Right of the text, where only a background shows.
    const auto backgroundOf = [&](const QImage& image) {
        return image.pixel(label->Left() + label->Width() - 2, label->Top() + 2 + kWindowTitleBar);
    };
    const auto selection = [](bool dark) {
        return cocoa::drawing::toQColor(
                   *cocoa::drawing::systemColorFor("selectedContentBackgroundColor", dark))
            .rgb();
    };
    setAppearance(window, "NSAppearanceNameAqua");
    QImage image = renderWindow(window);
    EXPECT_LT(darkestIn(image, label), 100) << "dark text in the light appearance";
    EXPECT_NE(backgroundOf(image), selection(false)) << "no background before drawsBackground";
    objc::send<void>(field, "setDrawsBackground:"_sel, YES);
    EXPECT_EQ(backgroundOf(renderWindow(window)), selection(false));
    setAppearance(window, "NSAppearanceNameDarkAqua");
    image = renderWindow(window);
    EXPECT_GT(lightestIn(image, label), 180) << "light text in the dark appearance";
    EXPECT_EQ(backgroundOf(image), selection(true));
}

// A colour object given to the label's view draws its own text, resolved in the window's appearance
// at each paint, and the view answers it as its textColor, so a named colour keeps its name and the
// role it plays. The framework's TextColor, set later, takes its place.
TEST_F(LabelCellTest, AColourGivenToItsViewDrawsTheTextAndKeepsItsName) {
    auto label = add<rendo::Label>(10, 10, 300, 30);
    label->setText("XXXXXXXXXXXXXXXX");
    id field = objc::toId(label->Handle());
    EXPECT_EQ(objc::send<id>(field, "textColor"_sel), nil) << "no colour object of its own yet";
    objc::send<void>(field, "setTextColor:"_sel, objc::send<id>(classObject("NSColor"), "labelColor"_sel));
    EXPECT_EQ(text(objc::send<id>(objc::send<id>(field, "textColor"_sel), "colorNameComponent"_sel)),
              "labelColor");
    window->Show();
    setAppearance(window, "NSAppearanceNameAqua");
    EXPECT_LT(darkestIn(renderWindow(window), label), 100) << "dark text in the light appearance";
    setAppearance(window, "NSAppearanceNameDarkAqua");
    EXPECT_GT(lightestIn(renderWindow(window), label), 180) << "light text in the dark appearance";
    label->setTextColor(rendo::RGB(255, 0, 0));
    EXPECT_EQ(objc::send<id>(field, "textColor"_sel), nil);
    EXPECT_GT(pixelsOf(renderWindow(window), label, isRed), 20);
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
    long ink = 0;
    forEachPixel(image, label, [&](QRgb pixel) { ink += 255 - qGray(pixel); });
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
