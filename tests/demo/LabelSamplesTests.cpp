// The label sample items of the "Labels" page: the font weights and sizes, the user-interface fonts, the text
// styles, the semantic colours. Menus open by a right-click through the window.

#include "demo/pages/text/labelColors.h"
#include "demo/pages/text/labelFontsAndSizes.h"
#include "demo/pages/text/labelWeights.h"
#include "demo/pages/text/labelmacOS11Fonts.h"
#include "platform/cocoa/appkit/drawing/FontMatching.h"
#include "platform/cocoa/appkit/drawing/SystemColors.h"
#include "platform/rendo/core/NumberText.h"
#include "platform/rendo/graphics/Clipboard.h"
#include "platform/rendo/ui/Window.h"
#include "tests/demo/DemoPageTest.h"
#include "tests/demo/ReportedSystemVersion.h"
#include "tests/support/ObjCTestHelpers.h"
#include "tests/support/RenderWindow.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QVector3D>

#include <cmath>
#include <map>
#include <optional>

namespace kivo::test {

namespace {

id nsFont() {
    return reinterpret_cast<id>(objc_getClass("NSFont"));
}

// What NSFont answers for the system font of that weight, at the default size.
std::string systemFontName(double weight, const char* selector = "fontName") {
    id font = objc::send<id>(nsFont(), "systemFontOfSize:weight:"_sel, 0.0, weight);
    return text(objc::send<id>(font, sel_registerName(selector)));
}

class LabelSamplesTest : public DemoPageTest {
protected:
    // Embeds the item in a shown window, which opens its labels.
    template <class Item> rendo::Ref<Item> opened() {
        auto item = rendo::New<Item>();
        item->EmbedWithin(window, 0, 0, item->Width(), item->Height());
        window->Show();
        processEvents();
        return item;
    }

    // Right-clicks the control through its window, as a person opens its contextual menu; once the
    // menu is open, notes its items' titles and picks item `row` with the keys (with no row, Escape
    // closes it). No titles when no menu opened.
    static std::vector<std::string> chooseFromContextualMenu(const rendo::Ref<rendo::RectControl>& control,
                                                             std::optional<int> row = std::nullopt) {
        std::vector<std::string> titles;
        // Down to the row from none chosen, then Return; or Escape. One key a turn, as typed.
        std::vector<Qt::Key> keys(row ? std::size_t(*row + 1) : 0, Qt::Key_Down);
        keys.push_back(row ? Qt::Key_Return : Qt::Key_Escape);
        QTimer poll;
        whileMenusShow(poll, [&](QMenu& menu) {
            if (titles.empty())
                for (const QAction* action : menu.actions())
                    titles.push_back(action->text().toStdString());
            QTest::keyClick(menu.windowHandle(), keys.front());
            keys.erase(keys.begin());
            return keys.empty();
        });
        QWidget* widget = widgetOf(control->nativeView());
        QTest::mouseClick(widget->window()->windowHandle(), Qt::RightButton, {},
                          widget->mapTo(widget->window(), widget->rect().center()));
        processEvents();
        return titles;
    }

    static void expectCreationOrder(const rendo::ControlParent& item,
                                    const std::vector<rendo::Ref<rendo::Control>>& expected) {
        ASSERT_EQ(item.ControlCount(), std::int64_t(expected.size()));
        for (std::size_t order = 0; order < expected.size(); ++order)
            EXPECT_EQ(item.ControlParent::Control(std::int64_t(order)), expected[order]) << order;
    }

    // Puts text on the clipboard, as another program would.
    static void putOnClipboard(const rendo::String& text) {
        auto clipboard = rendo::New<rendo::Clipboard>();
        clipboard->setText(text);
        clipboard->Close();
    }
    static rendo::String clipboardText() { return rendo::New<rendo::Clipboard>()->Text(); }

    rendo::Ref<rendo::Window> window = makeFrameworkWindow();
};

using LabelWeightsTest = LabelSamplesTest;

TEST_F(LabelWeightsTest, ControlsAreMadeBoxesFirstThenWeightsUpwardThenSizes) {
    auto item = rendo::New<labelWeights>();
    EXPECT_EQ(item->Width(), 300);
    EXPECT_EQ(item->Height(), 370);
    std::vector<rendo::Ref<rendo::Control>> expected { item->GroupBox2(), item->GroupBox1() };
    for (std::size_t index = labelWeights::kWeightCount; index-- > 0;)
        expected.push_back(item->labelWeightExamples(index));
    for (std::size_t index = 0; index < labelWeights::kSizeCount; ++index)
        expected.push_back(item->labelSizeExamples(index));
    expectCreationOrder(*item, expected);
    EXPECT_EQ(item->GroupBox1()->Caption(), "Label Weights");
    EXPECT_EQ(item->GroupBox2()->Caption(), "Label Sizes");
    EXPECT_EQ(item->GroupBox2()->Top(), 271);
    for (std::size_t index = 0; index < labelWeights::kWeightCount; ++index) {
        const auto& label = item->labelWeightExamples(index);
        EXPECT_EQ(label->Index(), std::int64_t(index));
        EXPECT_EQ(label->Parent(), item->GroupBox1());
        EXPECT_EQ((std::array { label->Left(), label->Top(), label->Width(), label->Height() }),
                  (std::array { 13, 26 + 25 * int(index), 274, 20 }))
            << "inside the item, with the box's margin on both sides";
    }
    for (std::size_t index = 0; index < labelWeights::kSizeCount; ++index) {
        const auto& label = item->labelSizeExamples(index);
        EXPECT_EQ(label->Parent(), item) << "a child of the item itself";
        EXPECT_EQ(label->Top(), 296 + 25 * int(index));
        EXPECT_EQ(label->Text(), "Untitled");
    }
}

// Each weight label names its constant and takes, as its font, what NSFont names for that weight;
// the size labels state the three sizes in their design font.
TEST_F(LabelWeightsTest, OpenedLabelsShowTheirWeightInItsFontAndTheSizes) {
    const std::pair<const char*, CGFloat> weights[] = {
        { "NSFontWeightBlack", NSFontWeightBlack },
        { "NSFontWeightHeavy", NSFontWeightHeavy },
        { "NSFontWeightBold", NSFontWeightBold },
        { "NSFontWeightSemibold", NSFontWeightSemibold },
        { "NSFontWeightMedium", NSFontWeightMedium },
        { "NSFontWeightRegular", NSFontWeightRegular },
        { "NSFontWeightThin", NSFontWeightThin },
        { "NSFontWeightLight", NSFontWeightLight },
        { "NSFontWeightUltraLight", NSFontWeightUltraLight },
    };
    auto item = opened<labelWeights>();
    for (std::size_t index = 0; index < labelWeights::kWeightCount; ++index) {
        const auto& label = item->labelWeightExamples(index);
        const std::string name = systemFontName(weights[index].second);
        EXPECT_EQ(label->Text(), weights[index].first);
        EXPECT_EQ(label->TextFont(), name) << weights[index].first;
        EXPECT_EQ(label->TextSize(), 0);
        auto* shown = label->nativeWidget()->findChild<QLabel*>();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(cocoa::drawing::fontNameOf(shown->font()).toStdString(), name) << "drawn in that face";
    }
    const char* sizes[] = { "systemFontSize: 13", "smallSystemFontSize: 11", "labelFontSize: 10" };
    for (std::size_t index = 0; index < labelWeights::kSizeCount; ++index) {
        EXPECT_EQ(item->labelSizeExamples(index)->Text(), sizes[index]);
        EXPECT_EQ(item->labelSizeExamples(index)->TextFont(), "System");
    }
    EXPECT_FALSE(item->labelSizeExamples(0)->ConstructContextualMenu.isHandled());
}

TEST_F(LabelWeightsTest, AnIndexOutsideTheTableKeepsItsTextAndGetsWeightZero) {
    auto item = rendo::New<labelWeights>();
    auto label = rendo::New<rendo::Label>();
    label->setIndex(9);
    label->setText("Untitled");
    item->labelWeightExamples_Open(*label);
    EXPECT_EQ(label->Text(), "Untitled");
    EXPECT_EQ(label->TextFont(), systemFontName(0));
}

// The menu names the font and its family; only "Copy Font Name" does anything.
TEST_F(LabelWeightsTest, TheMenuNamesTheFontAndCopiesItsName) {
    auto item = opened<labelWeights>();
    const auto& label = item->labelWeightExamples(2);
    const std::string name = systemFontName(NSFontWeightBold);
    const std::vector<std::string> titles { name, systemFontName(NSFontWeightBold, "familyName"),
                                            "Copy Font Name" };
    putOnClipboard("before");
    for (int row : { 0, 1 }) {
        EXPECT_EQ(chooseFromContextualMenu(label, row), titles);
        EXPECT_EQ(clipboardText(), "before");
    }
    EXPECT_EQ(chooseFromContextualMenu(label, 2), titles);
    EXPECT_EQ(clipboardText(), name);
    EXPECT_EQ(label->TextFont(), name);
    EXPECT_TRUE(chooseFromContextualMenu(item->labelSizeExamples(0)).empty()) << "no menu on a size";
}

using LabelFontsAndSizesTest = LabelSamplesTest;

TEST_F(LabelFontsAndSizesTest, MembersAreMadeSevenDownToZeroThenEightAndNine) {
    auto item = rendo::New<labelFontsAndSizes>();
    EXPECT_EQ(item->Height(), 283);
    std::vector<rendo::Ref<rendo::Control>> expected { item->GroupBox1() };
    for (std::size_t index : { 7, 6, 5, 4, 3, 2, 1, 0, 8, 9 })
        expected.push_back(item->labelExamplesUIElement(index));
    expectCreationOrder(*item, expected);
    for (std::size_t index = 0; index < labelFontsAndSizes::kSampleCount; ++index) {
        const auto& label = item->labelExamplesUIElement(index);
        EXPECT_EQ(label->Top(), 26 + 25 * int(index));
        EXPECT_EQ(label->Parent(), index < 9 ? rendo::Ref<rendo::RectControl>(item->GroupBox1()) : item)
            << index;
    }
}

// Each member names its selector in the font the selector answers for size 0, at its point size; a
// selector that answers no font leaves the design font.
TEST_F(LabelFontsAndSizesTest, MembersShowTheirSelectorInItsFont) {
    const char* selectors[] = {
        "labelFontOfSize:",          "messageFontOfSize:",       "menuBarFontOfSize:", "menuFontOfSize:",
        "controlContentFontOfSize:", "titleBarFontOfSize:",      "paletteFontOfSize:", "toolTipsFontOfSize:",
        "userFontOfSize:",           "userFixedPitchFontOfSize:"
    };
    auto item = opened<labelFontsAndSizes>();
    for (std::size_t index = 0; index < labelFontsAndSizes::kSampleCount; ++index) {
        const auto& label = item->labelExamplesUIElement(index);
        id font = objc::send<id>(nsFont(), sel_registerName(selectors[index]), 0.0);
        ASSERT_NE(font, nil) << selectors[index];
        EXPECT_EQ(label->Text(), selectors[index]);
        EXPECT_EQ(label->TextFont(), text(objc::send<id>(font, "fontName"_sel)));
        EXPECT_EQ(label->TextSize(), double(float(objc::send<double>(font, "pointSize"_sel))));
    }
    ReplacedMethod noFont { "NSFont", "menuFontOfSize:", [](id, SEL, double) { return id(nil); }, "@@:d",
                            true };
    auto label = rendo::New<rendo::Label>();
    label->setIndex(3);
    item->labelExamplesUIElement_Open(*label);
    EXPECT_EQ(label->Text(), "menuFontOfSize:");
    EXPECT_EQ(label->TextFont(), "System");
    EXPECT_EQ(label->TextSize(), 0);
}

// The menu reads the font as it is at each request; only "Copy Font Name" acts, copying the name
// without the size.
TEST_F(LabelFontsAndSizesTest, TheMenuIsBuiltAnewAndCopiesTheNameAlone) {
    auto item = opened<labelFontsAndSizes>();
    const auto& label = item->labelExamplesUIElement(8);
    const rendo::String name = label->TextFont();
    const std::vector<std::string> titles { (name + " " + rendo::Str(float(label->TextSize()))).str(),
                                            "Copy Font Name" };
    putOnClipboard("before");
    EXPECT_EQ(chooseFromContextualMenu(label, 0), titles);
    EXPECT_EQ(clipboardText(), "before");
    EXPECT_EQ(chooseFromContextualMenu(label, 1), titles);
    EXPECT_EQ(clipboardText(), name);
    label->setTextFont("Other");
    label->setTextSize(20);
    EXPECT_EQ(chooseFromContextualMenu(label).front(), "Other 20");
}

class TextStylesTest : public LabelSamplesTest {
protected:
    TextStylesTest() { version.report(11, 0); }

    static std::vector<std::string> styleNames() {
        return { "NSFontTextStyleLargeTitle", "NSFontTextStyleTitle1",   "NSFontTextStyleTitle2",
                 "NSFontTextStyleTitle3",     "NSFontTextStyleHeadline", "NSFontTextStyleSubheadline",
                 "NSFontTextStyleBody",       "NSFontTextStyleCallout",  "NSFontTextStyleFootnote",
                 "NSFontTextStyleCaption1",   "NSFontTextStyleCaption2" };
    }
    static std::vector<std::string> texts(const labelmacOS11Fonts& item) {
        std::vector<std::string> shown;
        for (std::size_t index = 0; index < labelmacOS11Fonts::kStyleCount; ++index)
            shown.push_back(item.tLabel(index)->Text().str());
        return shown;
    }

    ReportedSystemVersion version;
};

TEST_F(TextStylesTest, LabelsStandAtTheirTopsAndTheItemKeepsItsHeight) {
    const int tops[] = { 24, 59, 89, 114, 139, 164, 189, 214, 239, 259, 279 };
    const int heights[] = { 30, 25, 20, 20, 20, 20, 20, 20, 15, 15, 15 };
    auto item = opened<labelmacOS11Fonts>();
    EXPECT_EQ(item->GroupBox1()->Caption(), "NSFontTextStyle (macOS 11 or newer)");
    for (std::size_t index = 0; index < labelmacOS11Fonts::kStyleCount; ++index) {
        const auto& label = item->tLabel(index);
        EXPECT_EQ((std::array { label->Left(), label->Top(), label->Width(), label->Height() }),
                  (std::array { 13, tops[index], 340, heights[index] }));
        EXPECT_EQ(label->Parent(), item->GroupBox1());
    }
    EXPECT_EQ(item->Height(), 314);
    ASSERT_EQ(item->fonttextStyle.size(), labelmacOS11Fonts::kStyleCount);
    EXPECT_EQ(item->fonttextStyle[4]->Right().StringValue(), "11.0");
}

// Each label names its style in the style's font; the item holds one retain of each font until
// Close, which gives each up once and forgets the fonts.
TEST_F(TextStylesTest, LabelsShowTheirStyleInItsFontRetainedUntilClose) {
    auto item = opened<labelmacOS11Fonts>();
    EXPECT_EQ(texts(*item), styleNames());
    std::map<id, NSUInteger> held;
    for (std::size_t index = 0; index < labelmacOS11Fonts::kStyleCount; ++index) {
        id font = item->NSFonts(index);
        ASSERT_NE(font, nil) << index;
        auto* shown = item->tLabel(index)->nativeWidget()->findChild<QLabel*>();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->font().pixelSize(), qRound(objc::send<double>(font, "pointSize"_sel))) << index;
        EXPECT_EQ(cocoa::drawing::fontNameOf(shown->font()).toStdString(),
                  text(objc::send<id>(font, "fontName"_sel)));
        if (held.try_emplace(font, retainCount(font)).second)
            objc_retain(font);
    }
    std::map<id, NSUInteger> expected;
    for (const auto& [font, count] : held)
        expected[font] = count + 1;
    for (std::size_t index = 0; index < labelmacOS11Fonts::kStyleCount; ++index)
        --expected[item->NSFonts(index)];
    window->close();
    processEvents();
    for (std::size_t index = 0; index < labelmacOS11Fonts::kStyleCount; ++index)
        EXPECT_EQ(item->NSFonts(index), nil);
    for (const auto& [font, count] : held) {
        EXPECT_EQ(retainCount(font), expected[font]);
        objc_release(font);
    }
    // No person reaches a closed item's menu, but a late request from code finds no font.
    auto base = rendo::New<rendo::MenuItem>();
    EXPECT_TRUE(item->tLabel_ConstructContextualMenu(*item->tLabel(0), base));
    EXPECT_EQ(base->Count(), 0) << "no menu reaches a released font";
}

// The large title's name was cut to "NSFontTextStyleLar…" in its style's font: each name shows whole.
TEST_F(TextStylesTest, EachStyleNameShowsWholeInItsFont) {
    auto item = opened<labelmacOS11Fonts>();
    for (std::size_t index = 0; index < labelmacOS11Fonts::kStyleCount; ++index) {
        const auto* shown = item->tLabel(index)->nativeWidget()->findChild<QLabel*>();
        ASSERT_NE(shown, nullptr);
        EXPECT_LE(QFontMetricsF(shown->font()).horizontalAdvance(shown->text()),
                  shown->contentsRect().width())
            << styleNames()[index];
    }
}

TEST_F(TextStylesTest, TheMenuNamesTheFontAndCopiesTheNameAlone) {
    auto item = opened<labelmacOS11Fonts>();
    const auto& label = item->tLabel(0);
    id font = item->NSFonts(0);
    const std::string name = text(objc::send<id>(font, "fontName"_sel));
    const std::vector<std::string> titles { name + " " +
                                                rendo::Str(objc::send<double>(font, "pointSize"_sel)).str(),
                                            text(objc::send<id>(font, "familyName"_sel)), "Copy Font Name" };
    putOnClipboard("before");
    for (int row : { 0, 1 }) {
        EXPECT_EQ(chooseFromContextualMenu(label, row), titles);
        EXPECT_EQ(clipboardText(), "before");
    }
    EXPECT_EQ(chooseFromContextualMenu(label, 2), titles);
    EXPECT_EQ(clipboardText(), name);
}

// Before the text styles (no call on NSFont) the labels name their styles in the design font and
// their menus stay empty.
TEST_F(TextStylesTest, WithoutTheCallTheNamesShowInTheDesignFont) {
    version.report(10, 15);
    auto item = opened<labelmacOS11Fonts>();
    EXPECT_EQ(texts(*item), styleNames());
    for (std::size_t index = 0; index < labelmacOS11Fonts::kStyleCount; ++index) {
        EXPECT_EQ(item->NSFonts(index), nil);
        EXPECT_EQ(item->tLabel(index)->TextFont(), "System");
        EXPECT_TRUE(chooseFromContextualMenu(item->tLabel(index)).empty()) << "no menu opens";
    }
}

// A style without a font keeps its label's name in the design font, with an empty menu.
TEST_F(TextStylesTest, AStyleWithoutAFontKeepsItsNameInTheDesignFont) {
    static IMP preferred = method_getImplementation(class_getClassMethod(
        objc_getClass("NSFont"), sel_registerName("preferredFontForTextStyle:options:")));
    ReplacedMethod noTitle2 { "NSFont", "preferredFontForTextStyle:options:",
                              [](id self, SEL cmd, id style, id options) {
                                  if (text(style) == "NSFontTextStyleTitle2")
                                      return id(nil);
                                  return reinterpret_cast<id (*)(id, SEL, id, id)>(preferred)(self, cmd,
                                                                                              style, options);
                              },
                              "@@:@@", true };
    auto item = opened<labelmacOS11Fonts>();
    EXPECT_EQ(item->NSFonts(2), nil);
    EXPECT_NE(item->NSFonts(3), nil);
    EXPECT_EQ(item->tLabel(2)->Text(), "NSFontTextStyleTitle2");
    auto* shown = item->tLabel(2)->nativeWidget()->findChild<QLabel*>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), "NSFontTextStyleTitle2");
    EXPECT_EQ(shown->font().pixelSize(), 13) << "the design font";
    EXPECT_TRUE(chooseFromContextualMenu(item->tLabel(2)).empty());
}

using LabelColorsTest = LabelSamplesTest;

// Each label's text and the NSColor method of its colour.
struct ColorRow {
    const char* text;
    const char* method;
};
constexpr ColorRow kColors[] = {
    { "labelColor", "labelColor" },
    { "secondarylabelColor", "secondaryLabelColor" },
    { "teriarylabelColor", "tertiaryLabelColor" },
    { "quarternarylabelColor", "quaternaryLabelColor" },
    { "linkColor", "linkColor" },
    { "selectedTextColor", "selectedTextColor" },
    { "headerTextColor", "headerTextColor" },
    { "controlTextColor", "controlTextColor" },
    { "disabledControlTextColor", "disabledControlTextColor" },
    { "selectedControlTextColor", "selectedControlTextColor" },
    { "alternateSelectedControlTextColor", "alternateSelectedControlTextColor" },
    { "selectedMenuItemTextColor", "selectedMenuItemTextColor" },
    { "TextColor", "textColor" },
};

bool onSelection(std::size_t index) {
    return index == 10 || index == 11;
}

std::string colorName(id color) {
    return text(objc::send<id>(color, "colorNameComponent"_sel));
}

id fieldOf(const rendo::Ref<rendo::Label>& label) {
    return objc::toId(label->Handle());
}

id shownTextOf(const rendo::Ref<rendo::Label>& label) {
    return objc::send<id>(objc::send<id>(fieldOf(label), "cell"_sel), "attributedStringValue"_sel);
}

id shownColorOf(const rendo::Ref<rendo::Label>& label) {
    return objc::send<id>(shownTextOf(label), "attribute:atIndex:effectiveRange:"_sel, ns("NSColor"),
                          NSUInteger(0), static_cast<NSRange*>(nullptr));
}

void setAppearance(const rendo::Ref<rendo::Window>& window, const char* name) {
    objc::send<void>(objc::toId(window->Handle()), "setAppearance:"_sel,
                     objc::send<id>(reinterpret_cast<id>(objc_getClass("NSAppearance")),
                                    "appearanceNamed:"_sel, ns(name)));
}

// The label's rectangle in a picture of its whole window.
QRect rectInWindow(const rendo::Ref<rendo::Label>& label) {
    QWidget* widget = widgetOf(label->nativeView());
    return QRect(widget->mapTo(widget->window(), QPoint()), widget->size());
}

// Right of the text, where only the label's background shows.
QColor backgroundOf(const QImage& image, const rendo::Ref<rendo::Label>& label) {
    const QRect area = rectInWindow(label);
    return image.pixelColor(area.right() - 1, area.center().y());
}

// The colour of a semantic name in a light or dark appearance, over `background`.
QColor systemColorOver(const char* name, bool dark, const QColor& background) {
    const cocoa::drawing::Rgba color = *cocoa::drawing::systemColorFor(name, dark);
    const auto mix = [&](double own, double under) {
        return int(std::lround(255 * (own * color.alpha) + under * (1 - color.alpha)));
    };
    return QColor(mix(color.red, background.red()), mix(color.green, background.green()),
                  mix(color.blue, background.blue()));
}

// Whether the label's most inked pixel lies on the way from its background to `ink`: antialiased
// text has that colour at full cover and mixes it with the background at the edges.
::testing::AssertionResult inkedIn(const QImage& image, const rendo::Ref<rendo::Label>& label,
                                   const QColor& ink) {
    const QColor background = backgroundOf(image, label);
    const QVector3D under(background.red(), background.green(), background.blue());
    const QVector3D way = QVector3D(ink.red(), ink.green(), ink.blue()) - under;
    QVector3D most;
    const QRect area = rectInWindow(label);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const QVector3D off = QVector3D(pixel.red(), pixel.green(), pixel.blue()) - under;
            if (off.length() > most.length())
                most = off;
        }
    if (way.length() < 24)
        return ::testing::AssertionSuccess() << "too close to its background to tell";
    const float along = QVector3D::dotProduct(most, way) / way.lengthSquared();
    const float aside = (most - along * way).length();
    if (along > 0.5f && along < 1.15f && aside < 32)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "ink " << along << " of the way, " << aside << " aside";
}

TEST_F(LabelColorsTest, LabelsStandInTheBoxMadeFromTheBottomUp) {
    auto item = rendo::New<labelColors>();
    EXPECT_EQ(item->Width(), 300);
    EXPECT_EQ(item->Height(), 358);
    std::vector<rendo::Ref<rendo::Control>> expected { item->GroupBox1() };
    for (std::size_t index = labelColors::kColorCount; index-- > 0;)
        expected.push_back(item->labelColorExamples(index));
    expectCreationOrder(*item, expected);
    EXPECT_EQ(item->GroupBox1()->Caption(), "Label Colors");
    EXPECT_TRUE(item->GroupBox1()->LockBottom());
    for (std::size_t index = 0; index < labelColors::kColorCount; ++index) {
        const auto& label = item->labelColorExamples(index);
        EXPECT_EQ(label->Index(), std::int64_t(index));
        EXPECT_EQ(label->Parent(), item->GroupBox1());
        EXPECT_EQ((std::array { label->Left(), label->Top(), label->Width(), label->Height() }),
                  (std::array { 13, 26 + 25 * int(index), 274, 20 }));
        EXPECT_TRUE(label->LockRight());
        EXPECT_EQ(label->Text(), kColors[index].text);
    }
}

// Each label shows its design text in the colour object NSColor answers for its row, and is drawn in
// that colour; only labels 10 and 11 stand on a background, the selection's.
TEST_F(LabelColorsTest, EachLabelIsDrawnInItsColourObject) {
    setAppearance(window, "NSAppearanceNameAqua");
    auto item = opened<labelColors>();
    const QImage image = renderWindow(window);
    const QColor selection =
        cocoa::drawing::toQColor(*cocoa::drawing::systemColorFor("selectedContentBackgroundColor", false));
    for (std::size_t index = 0; index < labelColors::kColorCount; ++index) {
        const auto& label = item->labelColorExamples(index);
        EXPECT_EQ(label->Text(), kColors[index].text);
        EXPECT_EQ(text(objc::send<id>(shownTextOf(label), "string"_sel)), kColors[index].text);
        EXPECT_EQ(colorName(shownColorOf(label)), kColors[index].method);
        EXPECT_EQ(bool(objc::send<BOOL>(fieldOf(label), "drawsBackground"_sel)), onSelection(index)) << index;
        EXPECT_EQ(backgroundOf(image, label).rgb() == selection.rgb(), onSelection(index)) << index;
        EXPECT_TRUE(
            inkedIn(image, label, systemColorOver(kColors[index].method, false, backgroundOf(image, label))))
            << kColors[index].method;
    }
    for (std::size_t index : { 10, 11 })
        EXPECT_EQ(colorName(objc::send<id>(fieldOf(item->labelColorExamples(index)), "backgroundColor"_sel)),
                  "selectedContentBackgroundColor");
}

// Before the selection's background colour came (10.14), the labels stand on the older one.
TEST_F(LabelColorsTest, AnOlderSystemTakesTheOlderSelectionColour) {
    ReportedSystemVersion version;
    version.report(10, 13);
    auto item = opened<labelColors>();
    for (std::size_t index : { 10, 11 }) {
        id field = fieldOf(item->labelColorExamples(index));
        EXPECT_EQ(colorName(objc::send<id>(field, "backgroundColor"_sel)), "alternateSelectedControlColor");
        EXPECT_TRUE(objc::send<BOOL>(field, "drawsBackground"_sel));
    }
}

// The labels the item made at Open are drawn again in the dark appearance's colours as soon as the
// window turns dark: the item redraws itself and sets no colour again. After Close the hooks no
// longer reach it.
TEST_F(LabelColorsTest, AnAppearanceSwitchRedrawsTheSameLabelsInTheNewColours) {
    class CountingColors : public labelColors {
    public:
        void viewDidChangeEffectiveAppearance(std::int64_t view) override {
            ++changes;
            labelColors::viewDidChangeEffectiveAppearance(view);
        }
        int changes { 0 };
    };
    setAppearance(window, "NSAppearanceNameAqua");
    auto item = opened<CountingColors>();
    int paints = 0;
    item->Paint = [&](rendo::Ref<rendo::Graphics>, std::vector<rendo::Ref<rendo::Rect>>) { ++paints; };
    renderWindow(window);
    std::vector<id> shown;
    for (std::size_t index = 0; index < labelColors::kColorCount; ++index)
        shown.push_back(shownTextOf(item->labelColorExamples(index)));
    const int changesBefore = item->changes;
    paints = 0;
    setAppearance(window, "NSAppearanceNameDarkAqua");
    processEvents();
    EXPECT_GT(item->changes, changesBefore);
    EXPECT_GT(paints, 0) << "the item redraws itself";
    const QImage image = renderWindow(window);
    for (std::size_t index = 0; index < labelColors::kColorCount; ++index) {
        const auto& label = item->labelColorExamples(index);
        EXPECT_EQ(shownTextOf(label), shown[index]) << "no colour set again";
        EXPECT_TRUE(
            inkedIn(image, label, systemColorOver(kColors[index].method, true, backgroundOf(image, label))))
            << kColors[index].method;
    }
    EXPECT_EQ(
        backgroundOf(image, item->labelColorExamples(10)).rgb(),
        cocoa::drawing::toQColor(*cocoa::drawing::systemColorFor("selectedContentBackgroundColor", true))
            .rgb());
    window->close();
    processEvents();
    const int changesAtClose = item->changes;
    objc::send<void>(objc::toId(item->Handle()), "setAppearance:"_sel,
                     objc::send<id>(reinterpret_cast<id>(objc_getClass("NSAppearance")),
                                    "appearanceNamed:"_sel, ns("NSAppearanceNameAqua")));
    EXPECT_EQ(item->changes, changesAtClose);
}

} // namespace

} // namespace kivo::test
