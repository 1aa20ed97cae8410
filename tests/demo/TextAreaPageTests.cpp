// The text areas page: its layout and opening, the options and the settings record they keep
// minimal, find, fonts and the Edit menu's text items, and the report appended to the text.

#include "app/menus/MainMenuBar.h"
#include "app/shell/App.h"
#include "bridge/core/FoundationText.h"
#include "demo/DemoRegistration.h"
#include "demo/pages/text/pageTextArea.h"
#include "kit/util/TextHelpers.h"
#include "platform/cocoa/appkit/drawing/AppKitDrawing.h"
#include "platform/cocoa/appkit/text/SpellDictionary.h"
#include "platform/cocoa/appkit/text/TextEditor.h"
#include "platform/cocoa/appkit/text/TextView.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/appkit/windows/Screens.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/rendo/menus/MenuSystem.h"
#include "platform/rendo/system/System.h"
#include "tests/demo/DemoPageTest.h"
#include "tests/demo/ReportedSystemVersion.h"
#include "tests/support/FileDialogs.h"
#include "tests/support/HeapInUse.h"
#include "tests/support/ObjCTestHelpers.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/RenderWindow.h"
#include "tests/ui/FirstPaint.h"

#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <string_view>
#include <vector>

namespace {
// The letters shaped on this thread: Qt's text layout shapes each run of a line through HarfBuzz,
// whose calls from the program this definition sees on their way to the library.
thread_local std::int64_t t_shapedLetters = 0;
} // namespace

extern "C" int hb_shape_full(void* font, void* buffer, const void* features, unsigned features_count,
                             const char* const* shapers) {
    using Shape = int (*)(void*, void*, const void*, unsigned, const char* const*);
    using Length = unsigned (*)(void*);
    static const auto next = reinterpret_cast<Shape>(dlsym(RTLD_NEXT, "hb_shape_full"));
    static const auto length = reinterpret_cast<Length>(dlsym(RTLD_DEFAULT, "hb_buffer_get_length"));
    t_shapedLetters += length(buffer);
    return next(font, buffer, features, features_count, shapers);
}

namespace kivo::test {
namespace {

using cocoa::appkit::SpellDictionary;
using rendo::JSONItem;
using rendo::New;
using rendo::Ref;

class TextAreaPageTest : public DemoPageTest {
protected:
    // The page as the main window shows it: the record handed over before it is embedded.
    void open(const char* record = "{}") {
        settings = New<JSONItem>(record);
        page = New<pageTextArea>();
        page->setSettings(settings);
        window->setBounds(New<rendo::Rect>(40, 40, 700, 640));
        page->EmbedWithin(window, 0, 0, 700, 600);
        activate(window);
    }

    id textView() const { return KIVO::NSTextView(page->TextArea1()); }
    QTextDocument& document() const { return *cocoa::appkit::textEditorOf(textView())->document(); }

    // The page in a dark window, checking grammar, over `paragraphs` paragraphs that each say a word
    // twice; once every paragraph in sight and around it is marked (a spelling dictionary still
    // loading marks them all again when it has loaded).
    void darkWithRepeats(int paragraphs) {
        open();
        objc::send<void>(objc::toId(window->Handle()), "setAppearance:"_sel,
                         objc::send<id>(classNamed("NSAppearance"), "appearanceNamed:"_sel,
                                        cocoa::makeNSString("NSAppearanceNameDarkAqua")));
        objc::send<void>(textView(), "setGrammarCheckingEnabled:"_sel, YES);
        std::string text;
        for (int index = 0; index < paragraphs; ++index)
            text += "Paragraph " + std::to_string(index) + " says it it twice.\n";
        page->TextArea1()->setText(text);
        page->TextArea1()->setSelStart(0);
        waitForTheDictionary();
        ASSERT_TRUE(runUntil([&] { return marked(document().firstBlock()); }));
    }
    // Runs the event loop until the spelling dictionary, if one is installed, has loaded: its load
    // marks the text again and grows the heap on a thread of its own.
    static void waitForTheDictionary() {
        QObject context;
        bool loaded =
            !SpellDictionary::installed() || SpellDictionary::current(&context, [&] { loaded = true; });
        ASSERT_TRUE(runUntil([&] { return loaded; }));
    }
    // Runs `change`, then the event loop until the text view's text (or, `wholeView`, any of its
    // parts: the bar, the scroll bar) has painted and every paint asked for meanwhile is done; false
    // when it never paints.
    bool paintedAfter(const std::function<void()>& change, bool wholeView = false) const {
        auto* editor = cocoa::appkit::textEditorOf(textView());
        FirstPaint painted(wholeView ? static_cast<QWidget*>(editor) : editor->viewport(), [] {});
        change();
        if (!runUntil([&] { return painted.hasPainted(); }))
            return false;
        AfterAskedPaints asked;
        return runUntil([&] { return asked.hasArrived(); });
    }
    // Whether a word of the paragraph is marked.
    static bool marked(const QTextBlock& block) {
        const auto formats = block.layout()->formats();
        return std::ranges::any_of(formats, [](const QTextLayout::FormatRange& range) {
            return range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline;
        });
    }

    // The font panel once it shows on screen; nullptr when it never does.
    static QFontDialog* shownFontPanel() {
        QFontDialog* panel = nullptr;
        runUntil([&] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* shown = qobject_cast<QFontDialog*>(widget); shown && shown->isVisible())
                    panel = shown;
            return panel && panel->windowHandle()->isExposed();
        });
        return panel && panel->windowHandle()->isExposed() ? panel : nullptr;
    }
    id scrollView() const { return objc::toId(page->TextArea1()->Handle()); }
    bool textViewAnswers(const char* getter) const {
        return objc::send<BOOL>(textView(), sel_registerName(getter));
    }

    // The program's application in place of the plain one, with the main menu bar in the window: the
    // Edit menu's items and their keys do what they do in the program.
    void useTheProgramsMenus() {
        demo::registerWithShell();
        shell = New<class App>();
        rendo::Application::registerInstance(shell);
        ApplicationAddMenuHandlers(*shell);
        shell->setMenuBar(MainMenuBar::instance());
        window->setMenuBar(MainMenuBar::instance());
    }

    std::string text() const {
        return Foundation::textOf(objc::send<id>(objc::send<id>(textView(), "textStorage"_sel), "string"_sel))
            .str();
    }

    // Where the characters lie on the desktop (Qt's coordinates), as the layout manager places them in
    // the text view, which shows its text from the top.
    QRectF onScreen(NSRange range) const {
        id view = textView();
        NSRect rect = objc::send<NSRect>(objc::send<id>(view, "layoutManager"_sel),
                                         "boundingRectForGlyphRange:inTextContainer:"_sel, range,
                                         objc::send<id>(view, "textContainer"_sel));
        const NSSize inset = objc::send<NSSize>(view, "textContainerInset"_sel);
        rect = NSOffsetRect(rect, inset.width, inset.height);
        const NSRect inWindow = objc::send<NSRect>(view, "convertRect:toView:"_sel, rect, id(nil));
        return cocoa::fromScreenRect(
            objc::send<NSRect>(objc::send<id>(view, "window"_sel), "convertRectToScreen:"_sel, inWindow));
    }

    Ref<rendo::Window> window = makeFrameworkWindow();
    Ref<class App> shell;
    Ref<JSONItem> settings;
    Ref<pageTextArea> page;
};

TEST_F(TextAreaPageTest, OpensWithTheFocusInTheTextAndTheOptionsScrolling) {
    open();
    EXPECT_EQ(window->Focus(), page->TextArea1());
    EXPECT_EQ(objc::send<id>(scrollView(), "documentView"_sel), textView());
    EXPECT_EQ(page->VqScrollView1()->document(), page->findOptionsPanel());
    EXPECT_TRUE(page->VqScrollView1()->scrollbarVertically());
    EXPECT_FALSE(page->VqScrollView1()->scrollbarHorizontally());
    const std::string text = page->TextArea1()->Text().str();
    EXPECT_EQ(text.rfind("Nam id dui libero."), text.size() - 18);
    EXPECT_EQ(settings->ToString(), "{}") << "opening writes nothing";
}

// Each option, turned away from what the fresh text view reported and back: the key comes and goes,
// and the text view (or scroll view) answers the value.
TEST_F(TextAreaPageTest, EachOptionKeepsTheRecordMinimal) {
    open();
    for (std::int64_t index = 0; index < 12; ++index) {
        const auto& box = page->taControls(index);
        const rendo::String key = box->tag.StringValue();
        SCOPED_TRACE(key.str());
        ASSERT_TRUE(box->Enabled());
        const bool fresh = page->defaultSettings->Value(key).BooleanValue();
        EXPECT_EQ(box->Value(), fresh);
        box->setValue(!fresh);
        EXPECT_EQ(settings->Value(key).BooleanValue(), !fresh);
        box->setValue(fresh);
        EXPECT_FALSE(settings->HasName(key));
    }
    EXPECT_TRUE(textViewAnswers("smartInsertDeleteEnabled"));
    clickInside(page->taControls(0));
    EXPECT_TRUE(textViewAnswers("usesInspectorBar"));
    EXPECT_EQ(settings->ToString(), R"({"inspectorBar":true})");
}

// The text area has its bezel from the design: that is the fresh border.
TEST_F(TextAreaPageTest, TheBorderKeyIsKeptOnlyAwayFromTheFreshBorder) {
    open();
    EXPECT_EQ(page->borderType()->Text(), "Bezel");
    page->borderType()->setListIndex(4);
    EXPECT_EQ(objc::send<NSUInteger>(scrollView(), "borderType"_sel), 1u);
    EXPECT_EQ(settings->Value("borderType").IntegerValue(), 1);
    page->borderType()->setListIndex(0);
    EXPECT_EQ(objc::send<NSUInteger>(scrollView(), "borderType"_sel), 0u);
    EXPECT_EQ(settings->Value("borderType").IntegerValue(), 0);
    page->borderType()->setListIndex(2);
    EXPECT_EQ(settings->ToString(), "{}");
}

// A record handed over before embedding is applied as the controls open, and kept as it was,
// unknown keys included.
TEST_F(TextAreaPageTest, ARecordSetBeforeEmbeddingOpensThePageAsRecorded) {
    open(R"({"borderType":2,"inspectorBar":true,"future":5})");
    EXPECT_EQ(objc::send<NSUInteger>(scrollView(), "borderType"_sel), 2u);
    EXPECT_EQ(page->borderType()->Text(), "Bezel");
    EXPECT_TRUE(page->taControls(0)->Value());
    EXPECT_TRUE(textViewAnswers("usesInspectorBar"));
    EXPECT_EQ(settings->ToString(), R"({"borderType":2,"inspectorBar":true,"future":5})");
}

// Applied to an open page: the record's keys take effect; options it lacks stay as they are.
TEST_F(TextAreaPageTest, ARecordSetAfterEmbeddingAppliesItsKeysOnly) {
    open();
    page->taControls(0)->setValue(true);
    rendo::System::clearDebugLog();
    auto restored = New<JSONItem>(R"({"DashSubstitution":true,"borderType":3})");
    page->setSettings(restored);
    EXPECT_EQ(page->settings(), restored);
    EXPECT_EQ(logLines().back(), R"(pageTextArea.settings.Set {"DashSubstitution":true,"borderType":3})");
    EXPECT_TRUE(textViewAnswers("isAutomaticDashSubstitutionEnabled"));
    EXPECT_EQ(objc::send<NSUInteger>(scrollView(), "borderType"_sel), 3u);
    EXPECT_TRUE(page->taControls(0)->Value()) << "not in the record: left as it was";
    EXPECT_EQ(restored->ToString(), R"({"DashSubstitution":true,"borderType":3})");
}

// Before 10.14 the text view has no adaptive colour mapping: the option is off, disabled, and its
// key neither read nor written.
TEST_F(TextAreaPageTest, AdaptiveColorMappingTakesNoPartBefore1014) {
    ReportedSystemVersion version;
    version.report(10, 13);
    open(R"({"usesAdaptiveColorMappingForDarkAppearance":true})");
    EXPECT_FALSE(page->taControls(11)->Enabled());
    EXPECT_FALSE(page->taControls(11)->Value());
    EXPECT_FALSE(page->defaultSettings->HasName("usesAdaptiveColorMappingForDarkAppearance"));
    page->setSettings(settings);
    EXPECT_FALSE(page->taControls(11)->Value());
    EXPECT_EQ(settings->ToString(), R"({"usesAdaptiveColorMappingForDarkAppearance":true})");
}

// "Link Detection" ticked on over a long text: the addresses in sight are links at once, the others
// become links over the next turns, before the sight as after it, text typed meanwhile or not. A turn
// checks no more than 20,000 characters and makes no more than a few links (each one costs a layout
// pass over the text after it).
TEST_F(TextAreaPageTest, TickingLinkDetectionLinksTheSightAtOnceAndTheRestTurnByTurn) {
    open();
    const QTextDocument& document = this->document();
    const auto linkIn = [&](int paragraph) {
        const QTextBlock block = document.findBlockByNumber(paragraph);
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().charFormat().isAnchor())
                return fragment.fragment().charFormat().anchorHref().toStdString();
        return std::string();
    };
    const auto links = [&] {
        int count = 0;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
                count += fragment.fragment().charFormat().isAnchor() ? 1 : 0;
        return count;
    };
    // Text typed meanwhile where the turns are many.
    const struct {
        int paragraphs, addressEvery;
        bool typed;
    } cases[] = { { 600, 1, true }, { 4000, 400, false } };
    for (const auto& c : cases)
        for (const int shown : { 1, c.paragraphs }) {
            SCOPED_TRACE(std::to_string(c.addressEvery) + " from " + std::to_string(shown));
            const int far = c.paragraphs + 1 - shown;
            const auto addressOf = [&](int paragraph) {
                return "www.example.com/" + std::to_string(paragraph);
            };
            // A first paragraph of no link, where the insertion point takes the format of what it
            // types from, so the next text is not a link as a whole.
            std::string text = "Addresses\n";
            int all = 0;
            for (int index = 1; index <= c.paragraphs; ++index) {
                const bool named = index % c.addressEvery == 0 || index == shown || index == far;
                all += named ? 1 : 0;
                text += "Paragraph " + std::to_string(index) + " names " +
                        (named ? addressOf(index) : "no address") + ".\n";
            }
            page->TextArea1()->setSelStart(0);
            page->TextArea1()->setText(text);
            page->TextArea1()->setSelStart(std::int64_t(document.findBlockByNumber(shown).position()));
            ASSERT_FALSE(page->taControls(1)->Value());
            clickInside(page->taControls(1));
            ASSERT_TRUE(textViewAnswers("isAutomaticLinkDetectionEnabled"));
            EXPECT_EQ(linkIn(shown), "http://" + addressOf(shown)) << "in sight at once";
            EXPECT_EQ(linkIn(c.paragraphs / 2), "") << "the middle later";
            // Text typed before what is left to check moves it along.
            if (c.typed) {
                clickInside(page->TextArea1());
                type(window, "Typed,");
                ASSERT_TRUE(document.findBlock(int(page->TextArea1()->SelStart())).text().contains("Typed,"));
            }
            int before = links();
            int turns = 0;
            for (; turns < c.paragraphs && before < all; ++turns) {
                processEvents();
                EXPECT_LE(links() - before, 8);
                before = links();
            }
            EXPECT_EQ(before, all);
            EXPECT_GE(turns, int(text.size()) / 20000);
            EXPECT_EQ(linkIn(far), "http://" + addressOf(far));
            clickInside(page->taControls(1));
        }
}

// "Adaptive Color Mapping" ticked in a dark window changes colours alone: a paragraph with a colour of
// its own is marked again, lightened, and so laid out again; the others keep their marks and layout.
TEST_F(TextAreaPageTest, TickingAdaptiveColorMappingInTheDarkRelaysOutOnlyColouredParagraphs) {
    // Fewer than the sight and the margin marked around it: every paragraph is marked in each round.
    darkWithRepeats(40);
    QTextDocument& document = this->document();
    const QTextBlock coloured = document.findBlockByNumber(2);
    id storage = objc::send<id>(textView(), "textStorage"_sel);
    objc::send<void>(
        storage, "addAttribute:value:range:"_sel, cocoa::makeNSString("NSColor"),
        objc::send<id>(classNamed("NSColor"), "colorWithSRGBRed:green:blue:alpha:"_sel, 0.0, 0.0, 0.4, 1.0),
        NSMakeRange(NSUInteger(coloured.position()), NSUInteger(coloured.length() - 1)));
    const auto foregroundIn = [](const QTextBlock& block) {
        for (const QTextLayout::FormatRange& range : block.layout()->formats())
            if (range.format.hasProperty(QTextFormat::ForegroundBrush))
                return range.format.foreground().color();
        return QColor();
    };
    const auto allMarked = [&] {
        const int round = document.firstBlock().userState();
        return round >= 0 && document.lastBlock().previous().userState() == round;
    };
    ASSERT_TRUE(runUntil(allMarked));
    // Each paragraph laid out again: the layout tells of the area from its top down.
    std::set<int> laidOutAgain;
    QAbstractTextDocumentLayout& layout = *document.documentLayout();
    const QMetaObject::Connection listener =
        QObject::connect(&layout, &QAbstractTextDocumentLayout::update, [&](const QRectF& area) {
            laidOutAgain.insert(
                document.findBlock(layout.hitTest(area.topLeft() + QPointF(1, 1), Qt::FuzzyHit))
                    .blockNumber());
        });
    for (const bool on : { true, false }) {
        SCOPED_TRACE(on);
        const int round = document.firstBlock().userState();
        laidOutAgain.clear();
        clickInside(page->taControls(11));
        ASSERT_EQ(textViewAnswers("usesAdaptiveColorMappingForDarkAppearance"), on);
        EXPECT_TRUE(runUntil([&] { return document.firstBlock().userState() != round && allMarked(); }));
        EXPECT_EQ(laidOutAgain, std::set<int> { 2 });
        EXPECT_EQ(foregroundIn(coloured).lightness() > 128, on) << "lightened in the dark";
        EXPECT_TRUE(marked(coloured));
        EXPECT_TRUE(marked(document.findBlockByNumber(3))) << "the marks kept";
    }
    QObject::disconnect(listener);
}

// A text longer than the area, each paragraph ending in a misspelt word, scrolled to its end as a
// person does: the end comes into sight, and its words are marked. The text's layout, still going on
// in the background while the first paragraphs were marked, left the rest without lines: the scroll
// range stopped short of the end, and what was brought into sight kept no marks.
TEST_F(TextAreaPageTest, TheEndScrolledToIsInSightAndMarked) {
    QObject context;
    bool loaded = !SpellDictionary::installed() || SpellDictionary::current(&context, [&] { loaded = true; });
    ASSERT_TRUE(runUntil([&] { return loaded; }));
    if (!SpellDictionary::installed())
        GTEST_SKIP() << "needs a spelling dictionary";
    const QPoint inText(150, 200);
    const struct {
        const char* way;
        std::function<void()> scroll;
    } ways[] = {
        { "Ctrl+End", [&] { press(window, Qt::Key_End, Qt::ControlModifier); } },
        { "Down keys",
          [&] {
              for (int line = 0; line < 400; ++line)
                  press(window, Qt::Key_Down);
          } },
        { "wheel",
          [&] {
              for (int turn = 0; turn < 100; ++turn)
                  turnWheelAt(window, inText, 3);
          } },
    };
    open();
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        std::string text;
        for (int paragraph = 0; paragraph < 60; ++paragraph)
            text += std::string(paragraph > 0 ? "\n\n" : "") +
                    "Lorem ipsum dolor sit amet, consectetur adipiscing elit. Phasellus mauris dui, euismod "
                    "eget tortor ac, laoreet porttitor enim. Nunc porta iaculis urna a varius. Fusce porta, "
                    "ipsum at tincidunt bibendum, sem arcu rutrum nunc, quis scelerisque tortor wrold.";
        page->TextArea1()->setText(text);
        page->TextArea1()->setSelStart(0);
        ASSERT_TRUE(runUntil([&] { return marked(document().firstBlock()); }));
        clickAt(window, inText);
        way.scroll();
        const QTextBlock end = document().lastBlock();
        const auto endInSight = [&] {
            const auto& editor = *cocoa::appkit::textEditorOf(textView());
            const QRectF place = document().documentLayout()->blockBoundingRect(end).translated(
                0, -editor.verticalScrollBar()->value());
            return !place.isEmpty() && QRectF(editor.viewport()->rect()).contains(place);
        };
        EXPECT_TRUE(runUntil([&] { return endInSight() && marked(end); }))
            << "in sight " << endInSight() << ", marked " << marked(end);
    }
}

// "Inspector Bar" and "Draws Background" change only where and on what the text is drawn: the lines
// in sight are drawn again from the shapes kept at the paint before, not shaped again (a screenful of
// letters at each tick when the shapes went after each draw). The bar's own captions are shaped.
TEST_F(TextAreaPageTest, TickingTheBarOrTheBackgroundShapesNoLineInSightAgain) {
    open();
    page->TextArea1()->setSpellChecking(false);
    std::string text;
    for (int paragraph = 0; paragraph < 400; ++paragraph)
        text += "Lorem ipsum dolor sit amet, consectetur adipiscing elit. Phasellus mauris dui, euismod eget "
                "tortor.\n";
    page->TextArea1()->setText(text);
    page->TextArea1()->setSelStart(0);
    auto& editor = *cocoa::appkit::textEditorOf(textView());
    ASSERT_TRUE(runUntil([&] { return document().lastBlock().layout()->lineCount() > 0; }));
    ASSERT_TRUE(paintedAfter([&] { editor.viewport()->update(); }));
    const int inSight = editor.cursorForPosition(editor.viewport()->rect().bottomRight()).position() -
                        editor.cursorForPosition(QPoint(0, 0)).position();
    ASSERT_GT(inSight, 1000);
    // The first two ticks of an option make the bar, and move the keyboard and the options column
    // to the option: not counted.
    for (const int option : { 0, 2 })
        for (int tick = 0; tick < 6; ++tick) {
            SCOPED_TRACE("option " + std::to_string(option) + ", tick " + std::to_string(tick));
            const std::int64_t before = t_shapedLetters;
            const bool was = page->taControls(option)->Value();
            ASSERT_TRUE(paintedAfter([&] { clickInside(page->taControls(option)); }, true));
            ASSERT_NE(page->taControls(option)->Value(), was);
            if (tick < 2)
                continue;
            EXPECT_LT(t_shapedLetters - before, inSight / 4) << "of " << inSight << " letters in sight";
        }
}

// The bar shown or hidden moves the text by its height: the text's pixels move with it, as a scroll
// moves them, and only the strip the move uncovers is drawn again, not the whole text area. What the
// window shows then is what the text area drawn afresh shows.
TEST_F(TextAreaPageTest, TickingTheBarRepaintsOnlyTheStripTheTextUncovers) {
    // No blinking insertion point: the window is read twice.
    const int flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    const auto restore = qScopeGuard([flashTime] { QApplication::setCursorFlashTime(flashTime); });
    open();
    page->TextArea1()->setSpellChecking(false);
    std::string text;
    for (int paragraph = 0; paragraph < 400; ++paragraph)
        text += "Lorem ipsum dolor sit amet, consectetur adipiscing elit. Phasellus mauris dui.\n";
    page->TextArea1()->setText(text);
    page->TextArea1()->setSelStart(0);
    auto* editor = cocoa::appkit::textEditorOf(textView());
    QWidget* viewport = editor->viewport();
    ASSERT_TRUE(runUntil([&] { return document().lastBlock().layout()->lineCount() > 0; }));
    const auto shown = [editor] {
        QWidget* top = editor->window();
        return top->screen()
            ->grabWindow(top->winId())
            .toImage()
            .copy(QRect(editor->mapTo(top, QPoint()), editor->size()));
    };
    struct PaintedArea final : QObject {
        explicit PaintedArea(QWidget* widget)
            : m_widget(widget) {
            qApp->installEventFilter(this);
        }
        ~PaintedArea() override { qApp->removeEventFilter(this); }
        bool eventFilter(QObject* receiver, QEvent* event) override {
            if (event->type() == QEvent::Paint && receiver == m_widget)
                for (const QRect& rect : static_cast<QPaintEvent*>(event)->region())
                    pixels += std::int64_t(rect.width()) * rect.height();
            return false;
        }
        QWidget* m_widget;
        std::int64_t pixels { 0 };
    };
    // With the text's end in sight, hiding the bar scrolls the text back by the bar's height.
    // The first two ticks make the bar and move the options column to the option: not counted.
    for (const bool atEnd : { false, true }) {
        SCOPED_TRACE(atEnd ? "at the text's end" : "at its start");
        const QScrollBar& bar = *editor->verticalScrollBar();
        for (int tick = 0; tick < 4; ++tick) {
            SCOPED_TRACE("tick " + std::to_string(tick));
            // The insertion point put at the end brings the end into sight, as typing there does.
            if (atEnd) {
                clickInside(page->TextArea1());
                ASSERT_TRUE(paintedAfter([&] { page->TextArea1()->setSelStart(std::int64_t(text.size())); }));
            }
            ASSERT_EQ(bar.value() > bar.maximum() - 8, atEnd) << bar.value() << " of " << bar.maximum();
            const bool was = page->taControls(0)->Value();
            PaintedArea painted(viewport);
            ASSERT_TRUE(paintedAfter([&] { clickInside(page->taControls(0)); }, true));
            ASSERT_NE(page->taControls(0)->Value(), was);
            if (!atEnd && tick < 2)
                continue;
            EXPECT_LT(painted.pixels, std::int64_t(viewport->width()) * viewport->height() / 8)
                << "of " << viewport->width() << "x" << viewport->height() << ", bar " << !was;
            const QImage moved = shown();
            editor->repaint();
            EXPECT_TRUE(moved == shown()) << "the moved text differs from the text drawn afresh";
        }
    }
}

// The shapes kept are the sight's alone, within their byte bound: a text paged through from its start
// to its end leaves the heap as it was, and a paragraph too long for the bound is shaped at each paint.
TEST_F(TextAreaPageTest, ShapesAreKeptForTheSightAloneWithinTheirBound) {
    using cocoa::appkit::ShapesInSight;
    open();
    page->TextArea1()->setSpellChecking(false);
    std::string text;
    for (int paragraph = 0; paragraph < 2000; ++paragraph)
        text += "Paragraph " + std::to_string(paragraph) +
                ": lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor.\n";
    page->TextArea1()->setText(text);
    page->TextArea1()->setSelStart(0);
    const auto& editor = *cocoa::appkit::textEditorOf(textView());
    const QScrollBar& bar = *editor.verticalScrollBar();
    ASSERT_TRUE(
        runUntil([&] { return document().lastBlock().layout()->lineCount() > 0 && bar.maximum() > 0; }));
    waitForTheDictionary();
    clickInside(page->TextArea1());
    press(window, Qt::Key_PageDown);
    press(window, Qt::Key_PageUp);
    processEvents();
    const std::size_t heap = heapBytesInUse();
    std::size_t most = 0;
    for (int step = 0; step < 500 && !editor.textCursor().atEnd(); ++step) {
        ASSERT_TRUE(paintedAfter([&] { press(window, Qt::Key_PageDown); }));
        most = std::max(most, editor.shapesInSight().bytes());
    }
    EXPECT_TRUE(editor.textCursor().atEnd());
    EXPECT_GT(bar.value(), bar.maximum() * 9 / 10);
    EXPECT_GT(most, 0u);
    EXPECT_LE(most, ShapesInSight::kByteBound);
    EXPECT_LT(std::int64_t(heapBytesInUse()) - std::int64_t(heap), std::int64_t(1) << 20)
        << "the text's shapes are some " << text.size() * ShapesInSight::kBytesPerCharacter << " bytes";

    std::string word;
    while (word.size() < ShapesInSight::kByteBound / ShapesInSight::kBytesPerCharacter)
        word += "lorem ipsum ";
    // Text set whole is divided into paragraphs the bound holds; text added to the end is not.
    ASSERT_TRUE(paintedAfter([&] {
        page->TextArea1()->setText("");
        page->TextArea1()->AddText(word);
    }));
    EXPECT_EQ(editor.shapesInSight().bytes(), 0u);
}

// A long text pasted into a short one that showed no scroll bar, or brought back by the undo of its
// cut, is laid out once, at the width left beside the bar it brings: Qt laid it out at the full width,
// showed the bar, and laid it all out again, shaping every letter twice. So is one pasted into a text
// just emptied, or over the whole of a short text, and the redo of such a paste (the change then runs
// to the text's end), and one pasted over the whole of a long text and that paste undone, where the
// bar stays.
TEST_F(TextAreaPageTest, ALongPasteOrUndoneCutIsShapedOnce) {
    open();
    page->TextArea1()->setSpellChecking(false);
    auto& editor = *cocoa::appkit::textEditorOf(textView());
    QString pasted;
    for (int paragraph = 0; paragraph < 1000; ++paragraph)
        pasted += QStringLiteral("Paragraph %1: lorem ipsum dolor sit amet, consectetur adipiscing elit, sed "
                                 "do eiusmod tempor.\n")
                      .arg(paragraph);
    const auto keys = [&](std::vector<Qt::Key> pressed) {
        return [&, pressed = std::move(pressed)] {
            for (const Qt::Key key : pressed)
                press(window, key, Qt::ControlModifier);
        };
    };
    const struct {
        const char* name;
        std::function<void()> before;
        Qt::Key key;
        bool barBefore;
        Qt::KeyboardModifiers modifiers = Qt::ControlModifier;
    } steps[] = {
        { "pasted over a selection", [&] { press(window, Qt::Key_Right, Qt::ShiftModifier); }, Qt::Key_V,
          false },
        { "its cut undone", keys({ Qt::Key_A, Qt::Key_X }), Qt::Key_Z, false },
        { "pasted over the whole text", keys({ Qt::Key_A }), Qt::Key_V, true },
        { "a paste over the whole text undone", keys({ Qt::Key_A, Qt::Key_V }), Qt::Key_Z, true },
        { "pasted into the text emptied", keys({ Qt::Key_A, Qt::Key_X }), Qt::Key_V, false },
        { "that paste undone and redone", keys({ Qt::Key_Z }), Qt::Key_Z, false,
          Qt::ControlModifier | Qt::ShiftModifier },
        { "pasted over the whole of a short text",
          [&] {
              keys({ Qt::Key_A, Qt::Key_X })();
              type(window, "A short text.");
              keys({ Qt::Key_A })();
              QApplication::clipboard()->setText(pasted);
          },
          Qt::Key_V, false },
    };
    clickInside(page->TextArea1());
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        QApplication::clipboard()->setText(pasted);
        step.before();
        ASSERT_EQ(editor.verticalScrollBar()->isVisible(), step.barBefore);
        processEvents();
        const std::int64_t before = t_shapedLetters;
        ASSERT_TRUE(paintedAfter([&] { press(window, step.key, step.modifiers); }));
        EXPECT_LT(t_shapedLetters - before, pasted.size() * 5 / 4) << "of " << pasted.size() << " pasted";
        EXPECT_TRUE(editor.verticalScrollBar()->isVisible());
        EXPECT_EQ(document().textWidth(), editor.viewport()->width());
        EXPECT_TRUE(editor.viewport()->rect().contains(editor.cursorRect()));
    }
}

// Runs `note` as each paint of `widget` that draws text begins: wider than half the widget, which
// leaves out the caret's blink, due whenever a step outlasts half a second.
class PaintsOf final : public QObject {
public:
    PaintsOf(QWidget& widget, std::function<void()> note)
        : m_widget(widget)
        , m_note(std::move(note)) {
        widget.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint &&
            static_cast<QPaintEvent*>(event)->rect().width() > m_widget.width() / 2)
            m_note();
        return false;
    }

private:
    const QWidget& m_widget;
    std::function<void()> m_note;
};

// The words a change brings into sight are marked before Qt first lays them out, so the first paint
// after it draws them marked and is the only one: marked in the turn after, the paragraphs in sight
// were laid out and drawn again. So for a long paste, whose end comes into sight, and for its undo
// over the whole text, which brings back the text it replaced.
TEST_F(TextAreaPageTest, ALongPasteOrItsUndoIsDrawnOnceWithItsMarks) {
    waitForTheDictionary();
    if (!SpellDictionary::installed())
        GTEST_SKIP() << "needs a spelling dictionary";
    open();
    QWidget& viewport = *cocoa::appkit::textEditorOf(textView())->viewport();
    std::string text;
    for (int paragraph = 0; paragraph < 12; ++paragraph)
        text += "Lorem ipsum dolor sit amet, consectetur adipiscing elit. Phasellus mauris dui, euismod.\n";
    page->TextArea1()->setText(text);
    page->TextArea1()->setSelStart(0);
    ASSERT_TRUE(runUntil([&] { return marked(document().firstBlock()); }));
    QString pasted;
    for (int paragraph = 0; paragraph < 1000; ++paragraph)
        pasted += QStringLiteral("Paragraph %1: lorem ipsum dolor sit amet.\n").arg(paragraph);
    QApplication::clipboard()->setText(pasted);
    const struct {
        const char* name;
        Qt::Key key;
        std::function<QTextBlock()> shown;
    } steps[] = {
        { "pasted over the whole text", Qt::Key_V,
          [&] { return cocoa::appkit::textEditorOf(textView())->textCursor().block().previous(); } },
        { "that paste undone", Qt::Key_Z, [&] { return document().firstBlock(); } },
    };
    clickInside(page->TextArea1());
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        press(window, Qt::Key_A, Qt::ControlModifier);
        processEvents();
        int paints = 0;
        bool markedAtFirst = false;
        const PaintsOf counted(viewport, [&] {
            if (paints++ == 0)
                markedAtFirst = marked(step.shown());
        });
        ASSERT_TRUE(paintedAfter([&] { press(window, step.key, Qt::ControlModifier); }));
        EXPECT_TRUE(markedAtFirst);
        EXPECT_EQ(paints, 1);
    }
}

// The undo of a long paste over the whole text brings back the page's short text, which the sight
// holds: the bar is hidden ahead of its layout, and the paragraphs coming into sight keep the shapes of
// that layout for the paint (Qt laid it out beside the bar, at the full width once it hid the bar, and
// shaped it again to paint it: four times its letters). Brought back in a font too large for the
// sight, the text shows the bar again, as Qt would.
TEST_F(TextAreaPageTest, AShortTextBroughtBackOverALongOneIsLaidOutAtItsWidthAhead) {
    waitForTheDictionary();
    open();
    auto& editor = *cocoa::appkit::textEditorOf(textView());
    clickInside(page->TextArea1());
    for (const bool large : { false, true }) {
        SCOPED_TRACE(large ? "in a large font" : "in the page's font");
        if (large) {
            press(window, Qt::Key_A, Qt::ControlModifier);
            page->TextArea1()->setSelTextSize(40);
        }
        const QString sample = editor.toPlainText();
        QApplication::clipboard()->setText(QStringLiteral("Lorem ipsum dolor sit amet.\n").repeated(3000));
        press(window, Qt::Key_A, Qt::ControlModifier);
        press(window, Qt::Key_V, Qt::ControlModifier);
        processEvents();
        ASSERT_TRUE(editor.verticalScrollBar()->isVisible());
        const std::int64_t before = t_shapedLetters;
        ASSERT_TRUE(paintedAfter([&] { press(window, Qt::Key_Z, Qt::ControlModifier); }));
        ASSERT_EQ(editor.toPlainText(), sample);
        if (!large) {
            EXPECT_LT(t_shapedLetters - before, sample.size() * 5 / 2)
                << "of " << sample.size() << " brought back";
        }
        EXPECT_EQ(editor.verticalScrollBar()->isVisible(), large);
        EXPECT_EQ(document().size().height() > editor.viewport()->height(), large);
        EXPECT_EQ(document().textWidth(), editor.viewport()->width());
    }
}

// Paragraphs more than the sight has room for at the text's own font, pasted in a font so small that
// they fit, leave the text as Qt would: the bar shown ahead of their layout goes again, and the text
// is laid out at the full width.
TEST_F(TextAreaPageTest, AShortPasteInASmallFontLeavesNoScrollBar) {
    open();
    auto& editor = *cocoa::appkit::textEditorOf(textView());
    clickInside(page->TextArea1());
    press(window, Qt::Key_A, Qt::ControlModifier);
    page->TextArea1()->setSelTextSize(3);
    press(window, Qt::Key_End, Qt::ControlModifier);
    processEvents();
    const qreal room = editor.viewport()->height() - document().size().height();
    const qreal line = QFontMetricsF(document().defaultFont()).lineSpacing();
    ASSERT_GT(room, 4 * line);
    QApplication::clipboard()->setText(QStringLiteral("word\n").repeated(int(2 * room / line)));
    ASSERT_TRUE(paintedAfter([&] { press(window, Qt::Key_V, Qt::ControlModifier); }));
    EXPECT_LT(document().size().height(), editor.viewport()->height());
    EXPECT_FALSE(editor.verticalScrollBar()->isVisible());
    EXPECT_EQ(document().textWidth(), editor.viewport()->width());
}

// A key typed into the text, which shows its focus ring, repaints the typed line alone: the ring's
// overlay, which reaches round the whole text, leaves the text out and is not painted over the line.
TEST_F(TextAreaPageTest, AKeyTypedRepaintsTheTextAloneNotItsRing) {
    open();
    page->TextArea1()->setText("Lorem ipsum dolor sit amet.\nConsectetur adipiscing elit.\n");
    clickInside(page->TextArea1());
    ASSERT_TRUE(paintedAfter([] {}));
    QWidget* viewport = cocoa::appkit::textEditorOf(textView())->viewport();
    std::vector<std::string> others;
    struct PaintsOutside final : QObject {
        PaintsOutside(QWidget* text, std::vector<std::string>& painted)
            : m_text(text)
            , m_painted(painted) {
            qApp->installEventFilter(this);
        }
        ~PaintsOutside() override { qApp->removeEventFilter(this); }
        bool eventFilter(QObject* receiver, QEvent* event) override {
            auto* widget = qobject_cast<QWidget*>(receiver);
            if (event->type() == QEvent::Paint && widget && widget != m_text)
                m_painted.push_back(widget->metaObject()->className() + std::string(" ") +
                                    std::to_string(widget->width()) + "x" + std::to_string(widget->height()));
            return false;
        }
        QWidget* m_text;
        std::vector<std::string>& m_painted;
    } outside(viewport, others);
    ASSERT_TRUE(paintedAfter([&] { type(window, "x"); }));
    EXPECT_NE(text().find('x'), std::string::npos);
    EXPECT_EQ(others, std::vector<std::string> {});
}

TEST_F(TextAreaPageTest, FindShowsTheFindWindowOrTheBar) {
    open();
    const auto findWindowShown = [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(widget) && widget->isVisible() && widget->windowTitle() == "Find")
                return true;
        return false;
    };
    page->VqScrollView1()->scrollToRect(0, 480, 208, 100, false);
    clickInside(page->PushButton1());
    EXPECT_TRUE(findWindowShown());
    EXPECT_FALSE(objc::send<BOOL>(scrollView(), "isFindBarVisible"_sel));
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QDialog*>(widget))
            widget->close();

    clickInside(page->findStyle(1));
    EXPECT_TRUE(textViewAnswers("usesFindBar"));
    EXPECT_FALSE(textViewAnswers("usesFindPanel"));
    clickInside(page->PushButton1());
    EXPECT_TRUE(objc::send<BOOL>(scrollView(), "isFindBarVisible"_sel));
    EXPECT_FALSE(findWindowShown());
    // The bar lies above the text, inside the scroll view.
    const NSRect bar = objc::send<NSRect>(objc::send<id>(scrollView(), "findBarView"_sel), "frame"_sel);
    EXPECT_GE(bar.origin.y, NSMaxY(objc::send<NSRect>(textView(), "frame"_sel)));
}

// The options column: no two of its controls overlap, a control that rides on a heading lies inside
// it and clear of the heading's text, and every label's text fits its width.
TEST_F(TextAreaPageTest, TheOptionsColumnsControlsKeepClearOfEachOther) {
    open();
    const auto column = page->findOptionsPanel();
    std::vector<Ref<rendo::RectControl>> placed;
    std::vector<Ref<rendo::RectControl>> riding;
    for (std::int64_t index = 0; index < page->ControlCount(); ++index)
        if (auto control =
                std::dynamic_pointer_cast<rendo::RectControl>(page->ControlParent::Control(index))) {
            if (control->Parent() == column)
                placed.push_back(control);
            else if (control->Parent() && control->Parent()->Parent() == column)
                riding.push_back(control);
        }
    ASSERT_GT(placed.size(), 20u);
    const auto frame = [](const Ref<rendo::RectControl>& control) {
        return QRect(control->Left(), control->Top(), control->Width(), control->Height());
    };
    const auto named = [](const Ref<rendo::RectControl>& control) {
        const auto label = std::dynamic_pointer_cast<rendo::Label>(control);
        return (label ? label->Text() : control->Name()).str();
    };
    for (std::size_t first = 0; first < placed.size(); ++first)
        for (std::size_t second = first + 1; second < placed.size(); ++second)
            EXPECT_FALSE(frame(placed[first]).intersects(frame(placed[second])))
                << named(placed[first]) << " and " << named(placed[second]);
    ASSERT_FALSE(riding.empty());
    for (const auto& control : riding) {
        const auto heading = std::dynamic_pointer_cast<rendo::Label>(control->Parent());
        ASSERT_NE(heading, nullptr);
        EXPECT_TRUE(frame(heading).contains(frame(control))) << named(control);
        EXPECT_LT(heading->Left() + heading->TextWidth(heading->Text()), control->Left())
            << named(heading) << " runs under " << named(control);
    }
    for (const auto& control : placed) {
        if (const auto label = std::dynamic_pointer_cast<rendo::Label>(control)) {
            EXPECT_LE(label->TextWidth(label->Text()), label->Width()) << named(control);
        }
    }
}

QDialog* shownFindWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(widget);
            dialog && dialog->isVisible() && dialog->windowTitle() == "Find")
            return dialog;
    return nullptr;
}

// Find from the Edit menu's key, a word typed into the panel and Return: the panel opens over the
// text, and the word searched for is one lying under it; the match it selects stays in sight.
TEST_F(TextAreaPageTest, TheFindPanelLeavesTheMatchInSight) {
    useTheProgramsMenus();
    open();
    press(window, Qt::Key_F, Qt::ControlModifier);
    QDialog* panel = nullptr;
    ASSERT_TRUE(runUntil([&] { return (panel = shownFindWindow()) && panel->isActiveWindow(); }));
    const std::string shown = text();
    std::string word;
    std::size_t at = 0;
    for (std::size_t start = 0; word.empty() && start < shown.size();) {
        const std::size_t end = shown.find_first_of(" .,\r\n", start);
        const std::string candidate = shown.substr(start, end - start);
        if (candidate.size() > 3 && shown.find(candidate) == start &&
            onScreen(NSMakeRange(start, candidate.size())).intersects(panel->frameGeometry())) {
            word = candidate;
            at = start;
        }
        start = end == std::string::npos ? end : end + 1;
    }
    ASSERT_FALSE(word.empty()) << "the panel lies over none of the text";
    type(panel->windowHandle(), word);
    press(panel->windowHandle(), Qt::Key_Return);
    const NSRange match = objc::send<NSRange>(textView(), "selectedRange"_sel);
    // The panel searches as the word is typed, so Return may go on to a later place of the same word.
    ASSERT_GE(match.location, at) << "the search found " << word << " before the place under the panel";
    ASSERT_EQ(shown.substr(match.location, match.length), word);
    EXPECT_FALSE(onScreen(match).intersects(panel->frameGeometry())) << word;
    panel->close();
}

// The find interface as a person meets it: the window showing, the text area shortened so the last
// paragraph lies out of sight, and the keyboard back in the text after a click there, which the
// window manager answers by activating the window.
class TextAreaFindTest : public TextAreaPageTest {
protected:
    void SetUp() override {
        useTheProgramsMenus();
        open();
        page->TextArea1()->setHeight(200);
    }

    void clickInTheText() {
        clickInside(page->TextArea1());
        activate(window);
    }

    // Keys go where the focus is, as the window system sends them.
    static void typeAtTheFocus(std::string_view text) { type(QGuiApplication::focusWindow(), text); }
    static void pressAtTheFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        press(QGuiApplication::focusWindow(), key, modifiers);
    }

    NSRange selection() const { return objc::send<NSRange>(textView(), "selectedRange"_sel); }

    // How many pixels inside the text area show the find mark's yellow.
    int markedPixels() {
        const QImage picture = renderWindow(window);
        QWidget* area = cocoa::widgetOfView(scrollView());
        const QRect frame(area->mapTo(area->window(), QPoint(0, 0)), area->size());
        int marked = 0;
        for (int y = frame.top(); y <= frame.bottom(); ++y)
            for (int x = frame.left(); x <= frame.right(); ++x) {
                const QColor pixel = picture.pixelColor(x, y);
                marked += pixel.red() > 200 && pixel.green() > 180 && pixel.blue() < 100;
            }
        return marked;
    }

    // The places of `word` in the text, in order.
    std::vector<NSUInteger> placesOf(const std::string& word) const {
        const std::string shown = text();
        std::vector<NSUInteger> places;
        for (auto at = shown.find(word); at != std::string::npos; at = shown.find(word, at + 1))
            places.push_back(at);
        return places;
    }
};

// Ctrl+F with the panel already open and the keyboard back in the text brings the panel forward with
// its field focused and its text selected: the word typed then replaces the field's text and leaves
// the text, all of it selected, as it was.
TEST_F(TextAreaFindTest, WithThePanelOpenCtrlFTakesTheKeyboardToItsField) {
    press(window, Qt::Key_F, Qt::ControlModifier);
    QDialog* panel = nullptr;
    ASSERT_TRUE(runUntil([&] { return (panel = shownFindWindow()) && panel->isActiveWindow(); }));
    typeAtTheFocus("ipsum");
    clickInTheText();
    const std::size_t length = text().size();
    typeAtTheFocus("x");
    ASSERT_EQ(text().size(), length + 1) << "the keyboard is back in the text";
    press(window, Qt::Key_A, Qt::ControlModifier);
    const std::string typedIn = text();
    press(window, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(runUntil([&] { return panel->isActiveWindow(); })) << "the panel came forward";
    typeAtTheFocus("dolor");
    EXPECT_EQ(text(), typedIn);
    // What the field holds is what Return finds.
    pressAtTheFocus(Qt::Key_Return);
    EXPECT_TRUE(runUntil([&] { return text().substr(selection().location, selection().length) == "dolor"; }))
        << "the field holds the word typed";
    panel->close();
}

// Next and Previous, the buttons and Return and Shift-Return, select each place of the word in turn,
// round past either end; each match is marked in the text and scrolled into sight while the panel
// has the keyboard. A word that is not there says so, the panel keeping its width and its buttons
// their place, and leaves the selection; Escape closes.
TEST_F(TextAreaFindTest, NextAndPreviousSelectEachMatchMarkedInSight) {
    press(window, Qt::Key_Home, Qt::ControlModifier);
    press(window, Qt::Key_F, Qt::ControlModifier);
    QDialog* panel = nullptr;
    ASSERT_TRUE(runUntil([&] { return (panel = shownFindWindow()) && panel->isActiveWindow(); }));
    const std::vector<NSUInteger> places = placesOf("Donec");
    ASSERT_EQ(places.size(), 3u);
    const auto button = [&](const char* caption) {
        for (auto* candidate : panel->findChildren<QPushButton*>())
            if (candidate->text() == caption)
                return candidate;
        return static_cast<QPushButton*>(nullptr);
    };
    ASSERT_NE(button("Previous"), nullptr);
    ASSERT_NE(button("Next"), nullptr);
    const auto click = [&](const char* caption) {
        QPushButton* pressed = button(caption);
        QTest::mouseClick(panel->windowHandle(), Qt::LeftButton, {},
                          pressed->mapTo(panel, pressed->rect().center()));
    };
    typeAtTheFocus("Donec");
    struct Step {
        std::function<void()> input;
        std::size_t place;
    };
    const Step steps[] = {
        { [] { pressAtTheFocus(Qt::Key_Return); }, 0 },
        { [&] { click("Next"); }, 1 },
        { [&] { click("Next"); }, 2 },
        { [] { pressAtTheFocus(Qt::Key_Return); }, 0 },
        { [&] { click("Previous"); }, 2 },
        { [] { pressAtTheFocus(Qt::Key_Return, Qt::ShiftModifier); }, 1 },
    };
    for (std::size_t index = 0; index < std::size(steps); ++index) {
        SCOPED_TRACE(index);
        steps[index].input();
        EXPECT_EQ(selection().location, places[steps[index].place]);
        EXPECT_EQ(selection().length, 5u);
        EXPECT_GT(markedPixels(), 100) << "the match marked in sight";
    }
    QLabel* notFound = panel->findChild<QLabel*>();
    ASSERT_NE(notFound, nullptr);
    EXPECT_FALSE(notFound->isVisible());
    const int width = panel->width();
    const QPoint nextPlace = button("Next")->mapTo(panel, QPoint());
    pressAtTheFocus(Qt::Key_A, Qt::ControlModifier);
    typeAtTheFocus("Quillpack");
    pressAtTheFocus(Qt::Key_Return);
    EXPECT_TRUE(notFound->isVisible());
    // Laid out: the words lie between the field and the buttons.
    EXPECT_TRUE(
        runUntil([&] { return notFound->geometry().right() < button("Previous")->geometry().left(); }));
    EXPECT_EQ(panel->width(), width) << "the panel keeps its width";
    EXPECT_EQ(button("Next")->mapTo(panel, QPoint()), nextPlace) << "the buttons stay in place";
    EXPECT_EQ(notFound->text(), "Not found");
    EXPECT_EQ(selection().location, places[1]);
    pressAtTheFocus(Qt::Key_Escape);
    EXPECT_TRUE(runUntil([] { return shownFindWindow() == nullptr; }));
}

// The bar likewise: Ctrl+F with the keyboard back in the text takes it to the bar's field, the word
// is searched as typed and marked in the text, and Escape hides the bar with the keyboard in the text.
TEST_F(TextAreaFindTest, WithTheBarShownCtrlFTakesTheKeyboardToItsField) {
    page->VqScrollView1()->scrollToRect(0, 480, 208, 100, false);
    clickInside(page->findStyle(1));
    clickInTheText();
    press(window, Qt::Key_F, Qt::ControlModifier);
    id bar = objc::send<id>(scrollView(), "findBarView"_sel);
    ASSERT_NE(bar, nil);
    const auto inTheBar = [&] {
        id responder = objc::send<id>(objc::toId(window->Handle()), "firstResponder"_sel);
        return responder && isKindOf(responder, "NSView") &&
               objc::send<BOOL>(responder, "isDescendantOf:"_sel, bar);
    };
    ASSERT_TRUE(runUntil(inTheBar));
    typeAtTheFocus("ipsum");
    clickInTheText();
    press(window, Qt::Key_A, Qt::ControlModifier);
    const std::string before = text();
    press(window, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(runUntil(inTheBar));
    typeAtTheFocus("Donec");
    EXPECT_EQ(text(), before);
    EXPECT_EQ(selection().location, placesOf("Donec")[0]) << "the field searched the word typed";
    EXPECT_EQ(selection().length, 5u);
    EXPECT_GT(markedPixels(), 100);
    pressAtTheFocus(Qt::Key_Escape);
    EXPECT_FALSE(objc::send<BOOL>(scrollView(), "isFindBarVisible"_sel));
    EXPECT_EQ(window->Focus(), page->TextArea1());
}

// The page with its find bar, as a picture for a person to look at (KIVO_TEXT_AREA_PAGE names the
// file, else "text-area-page.png" in the test's folder), checked at the bezel and the bar.
TEST_F(TextAreaPageTest, APictureShowsTheBezelAndTheFindBar) {
    open();
    page->VqScrollView1()->scrollToRect(0, 480, 208, 100, false);
    clickInside(page->findStyle(1));
    clickInside(page->PushButton1());
    ASSERT_TRUE(objc::send<BOOL>(scrollView(), "isFindBarVisible"_sel));
    const QImage picture = renderWindow(window);
    const char* named = std::getenv("KIVO_TEXT_AREA_PAGE");
    EXPECT_TRUE(
        picture.save(QString::fromStdString(named ? named : (folder() / "text-area-page.png").string())));
    const auto pixel = [&](id view, QPoint at) {
        QWidget* widget = cocoa::widgetOfView(view);
        return picture.pixelColor(widget->mapTo(widget->window(), at));
    };
    QWidget* frame = cocoa::widgetOfView(scrollView());
    EXPECT_EQ(pixel(scrollView(), QPoint(frame->width() / 2, 0)), QColor(110, 110, 110)) << "the bezel's top";
    id bar = objc::send<id>(scrollView(), "findBarView"_sel);
    QWidget* barWidget = cocoa::widgetOfView(bar);
    EXPECT_TRUE(barWidget->isVisible());
    EXPECT_NE(pixel(bar, QPoint(2, barWidget->height() / 2)), QColor(Qt::white))
        << "the bar over the white text";
}

// The selector shows the face at the insertion point, and a face picked in it restyles the selection.
TEST_F(TextAreaPageTest, TheFontSelectorFollowsAndRestylesTheSelection) {
    open();
    const auto& area = page->TextArea1();
    area->setSelStart(0);
    area->setSelLength(5);
    area->setSelectionFontName("DejaVuSans-Bold");
    area->setSelStart(2);
    EXPECT_EQ(page->VqFontSelector1()->fontName(), KIVO::selectionFontPostScriptName(area));
    EXPECT_EQ(area->SelectionFontName(), "DejaVuSans-Bold");
    const rendo::String text = area->Text();
    area->setSelStart(40);
    area->setSelLength(4);
    page->VqFontSelector1()->setFontName("DejaVuSans-Bold");
    EXPECT_EQ(area->Text(), text) << "following the selection never restyles it";
}

// The font selector follows each move of the insertion point, asking the text storage for the font
// there and its length: over a megabyte of text, a move holds no copy of it (the storage's length
// once copied the whole text at every move).
TEST_F(TextAreaPageTest, TheSelectorFollowingAMoveOverALongTextCopiesNoneOfIt) {
    open();
    const auto& area = page->TextArea1();
    std::string text;
    while (text.size() < (1 << 20))
        text += "Lorem ipsum dolor sit amet, consectetur adipiscing elit.\n";
    area->setText(text);
    area->setSelStart(0);
    area->SetFocus();
    waitForTheDictionary();
    const rendo::String followed = page->VqFontSelector1()->fontName();
    page->VqFontSelector1()->setFontName("DejaVuSans-Bold");
    press(window, Qt::Key_Right);
    resetPeakResident();
    const long before = peakResidentKilobytes();
    press(window, Qt::Key_Right);
    const long grown = peakResidentKilobytes() - before;
    EXPECT_EQ(area->SelStart(), 2);
    EXPECT_EQ(page->VqFontSelector1()->fontName(), followed) << "the selector followed the move";
    EXPECT_LT(grown, 1024) << "a copy of the text's 2 MB";
}

// Show Fonts from the Edit menu's key with the page just opened, the keyboard in the text: the panel
// shows the text view's font. Both are read as they resolve, since the panel keeps the family asked
// for and the font answers the one found.
TEST_F(TextAreaPageTest, TheFontPanelOpensOnTheTextsFont) {
    useTheProgramsMenus();
    open();
    ASSERT_EQ(window->Focus(), page->TextArea1());
    id font = objc::send<id>(textView(), "font"_sel);
    press(window, Qt::Key_T, Qt::ControlModifier);
    QFontDialog* panel = shownFontPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(QFontInfo(panel->currentFont()).family().toStdString(),
              Foundation::textOf(objc::send<id>(font, "familyName"_sel)).str());
    EXPECT_EQ(panel->currentFont().pointSizeF(), objc::send<CGFloat>(font, "pointSize"_sel));
    panel->close();
}

// The panel floats over the window whose text it serves (its transient parent, which the desktop
// keeps it above when the text is clicked) and shows that window's appearance.
TEST_F(TextAreaPageTest, TheFontPanelFloatsOverItsWindowInTheWindowsAppearance) {
    useTheProgramsMenus();
    open();
    id nsWindow = objc::toId(window->Handle());
    objc::send<void>(nsWindow, "setAppearance:"_sel,
                     objc::send<id>(classNamed("NSAppearance"), "appearanceNamed:"_sel,
                                    cocoa::makeNSString("NSAppearanceNameDarkAqua")));
    press(window, Qt::Key_T, Qt::ControlModifier);
    QFontDialog* panel = shownFontPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->windowHandle()->transientParent(), cocoa::widgetOfWindow(nsWindow)->windowHandle());
    EXPECT_LT(panel->palette().color(QPalette::Window).lightness(), 128);
    panel->close();
}

// A family chosen in the panel by typing its name, as a person picks it from the list: the text takes
// the family's regular face, the one nearest its own, not the family's first (its bold oblique).
TEST_F(TextAreaPageTest, ChoosingAFamilyInTheFontPanelKeepsTheRegularFace) {
    if (!QFontDatabase::families().contains("DejaVu Sans"))
        GTEST_SKIP() << "needs the DejaVu Sans family";
    useTheProgramsMenus();
    open();
    press(window, Qt::Key_A, Qt::ControlModifier);
    press(window, Qt::Key_T, Qt::ControlModifier);
    QFontDialog* panel = shownFontPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(QFontInfo(panel->currentFont()).italic());
    typeToSearch(panel->windowHandle(), "DejaVu Sans");
    id font = nil;
    ASSERT_TRUE(runUntil([&] {
        font = objc::send<id>(textView(), "font"_sel);
        return Foundation::textOf(objc::send<id>(font, "familyName"_sel)) == "DejaVu Sans";
    })) << QFontInfo(panel->currentFont()).family().toStdString();
    EXPECT_EQ(QFontInfo(panel->currentFont()).styleName().toStdString(), "Book");
    const NSUInteger traits = objc::send<NSUInteger>(
        objc::send<id>(classNamed("NSFontManager"), "sharedFontManager"_sel), "traitsOfFont:"_sel, font);
    EXPECT_FALSE(traits & NSBoldFontMask);
    EXPECT_FALSE(traits & NSItalicFontMask);
    panel->close();
}

TEST_F(TextAreaPageTest, TheEditItemsAreEnabledWhileATextAreaHasTheFocus) {
    demo::registerWithShell();
    app->setMenuBar(MainMenuBar::instance());
    window->setMenuBar(MainMenuBar::instance());
    open();
    rendo::MenuSystem::updateEnabling(*window->MenuBar());
    for (const auto& item : { EditFind(), EditFindNext(), EditAddLink(), EditShowFonts() })
        EXPECT_TRUE(item->Enabled()) << item->Name().str();
    window->setFocus(nullptr);
    rendo::MenuSystem::updateEnabling(*window->MenuBar());
    EXPECT_FALSE(EditFind()->Enabled());
    EXPECT_FALSE(EditShowFonts()->Enabled());
}

TEST_F(TextAreaPageTest, TheReportFollowsTheLastCharacterDirectly) {
    open();
    const auto file = folder() / "empty.txt";
    std::ofstream(file).close();
    const auto& area = page->TextArea1();
    page->updateFileInfo(New<rendo::FolderItem>(file.string()), area);
    page->updateFileInfo(New<rendo::FolderItem>(file.string()), area);
    const std::string text = area->Text().str();
    EXPECT_NE(text.find("Nam id dui libero.Kind:\t"), std::string::npos);
    const auto second = text.rfind("Kind:\t");
    EXPECT_NE(text.find("Access: \t"), std::string::npos);
    EXPECT_EQ(text.substr(second - 6, 6).find('\n'), std::string::npos) << "no line end before the second";
}

// The two sheets: a write or read that fails names the file in a plain message; cancelling shows
// nothing and leaves the text.
TEST_F(TextAreaPageTest, RTFDFailuresNameTheFileAndCancellingDoesNothing) {
    open();
    page->VqScrollView1()->scrollToRect(0, 600, 208, 100, false);
    const rendo::String text = page->TextArea1()->Text();
    std::filesystem::path answer;
    dialogAnswer = [&](const rendo::DialogRequest& request) {
        if (request.kind == rendo::DialogKind::Message)
            return rendo::DialogAnswer { .button = rendo::DialogButton::Action };
        return rendo::DialogAnswer { .paths = answer.empty() ? std::vector<std::filesystem::path> {}
                                                             : std::vector { answer } };
    };
    clickInside(page->rtfdExport());
    clickInside(page->rtfdImport());
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].suggestedFileName, "Untitled.rtfd");
    EXPECT_TRUE(dialogs[0].withinWindow);
    EXPECT_EQ(dialogs[1].filter, "rtfd");

    dialogs.clear();
    answer = folder() / "missing" / "Notes.rtfd";
    clickInside(page->rtfdExport());
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].message, "There was a problem and your file \"Notes.rtfd\" wasn't saved." +
                                      rendo::EndOfLine() + rendo::EndOfLine() +
                                      "Please use \"Save As\" to choose a different location to save to.");

    dialogs.clear();
    answer = folder() / "plain.txt";
    std::ofstream(answer) << "not rich text";
    clickInside(page->rtfdImport());
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].message, "Unable to open the file \"plain.txt.");
    EXPECT_EQ(page->TextArea1()->Text(), text);

    dialogs.clear();
    answer = folder() / "Saved.rtfd";
    clickInside(page->rtfdExport());
    page->TextArea1()->setText("replaced");
    clickInside(page->rtfdImport());
    EXPECT_EQ(dialogs.size(), 2u) << "no message";
    EXPECT_EQ(page->TextArea1()->Text(), text);
}

// A package read with changes, so that it shows in a moment, says what was done: here a word of
// 3,000 letters, broken, and a paragraph of 15,001 characters, divided. Exported and imported again,
// it is the file's text: the division took a Han character's place, and the export wrote the
// inserted zero-width spaces and paragraph end into the file.
TEST_F(TextAreaPageTest, AnImportThatChangedTheTextSaysWhatWasDoneAndSavesTheFilesText) {
    open();
    page->VqScrollView1()->scrollToRect(0, 600, 208, 100, false);
    const auto package = folder() / "Long.rtfd";
    std::filesystem::create_directories(package);
    std::string han;
    for (int i = 0; i < 12'000; ++i)
        han += "\\u28450?";
    std::ofstream(package / "TXT.rtf") << "{\\rtf1 " + std::string(3000, 'x') + " " + han + "}";
    std::filesystem::path answer = package;
    dialogAnswer = [&](const rendo::DialogRequest& request) {
        if (request.kind == rendo::DialogKind::Message)
            return rendo::DialogAnswer { .button = rendo::DialogButton::Action };
        return rendo::DialogAnswer { .paths = { answer } };
    };
    clickInside(page->rtfdImport());
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(
        dialogs[1].message,
        "The file \"Long.rtfd\" was opened with changes, so that it shows in a moment:" + rendo::EndOfLine() +
            "- 1 word longer than 1000 characters shows broken." + rendo::EndOfLine() +
            "- 1 paragraph longer than 10000 characters or with more than 500 changes of format "
            "shows divided." +
            rendo::EndOfLine() + "Saving keeps the file's own text and formats.");
    const rendo::String shown = page->TextArea1()->Text();
    EXPECT_EQ(shown.str().size(), 3000u + 2 * 3 + 1 + 12'000 * 3 + 1) << "two zero-width spaces, a division";

    answer = folder() / "Saved.rtfd";
    clickInside(page->rtfdExport());
    std::ifstream in(answer / "TXT.rtf");
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written.find("\\u8203"), std::string::npos) << "no zero-width space saved";
    EXPECT_EQ(written.find("\\\n"), std::string::npos) << "one paragraph saved";
    std::size_t hans = 0;
    for (std::size_t at = written.find("\\u28450"); at != std::string::npos;
         at = written.find("\\u28450", at + 1))
        ++hans;
    EXPECT_EQ(hans, 12'000u);
    page->TextArea1()->setText("replaced");
    clickInside(page->rtfdImport());
    EXPECT_EQ(page->TextArea1()->Text(), shown);
}

// Export and Import through the real dialogs, as a person uses them: the package saved by typing its
// name is chosen whole in the Open dialog, where Open would otherwise step into it, and its text
// comes back.
TEST_F(TextAreaPageTest, AnExportedPackageImportsBackThroughTheOpenDialog) {
    open();
    rendo::setDialogDriver(nullptr);
    page->VqScrollView1()->scrollToRect(0, 600, 208, 100, false);
    const rendo::String text = page->TextArea1()->Text();
    const auto saved = folder() / "Round Trip.rtfd";
    const auto modalDialog = [] {
        QFileDialog* found = nullptr;
        runUntil([&] {
            found = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            return found && found->isVisible();
        });
        return found;
    };
    const auto clickButton = [](QFileDialog& dialog, QDialogButtonBox::StandardButton which) {
        auto* box = dialog.findChild<QDialogButtonBox*>();
        QPushButton* button = box ? box->button(which) : nullptr;
        if (!button)
            return ADD_FAILURE() << "no such button";
        QTest::mouseClick(button, Qt::LeftButton);
    };
    // The whole path typed over the suggested name, with the completion list coming and going as it
    // is typed, and Return; a dialog still open after it is closed, so a failure cannot hang the test.
    bool saveClosed = false;
    QTimer::singleShot(0, [&] {
        QFileDialog* dialog = modalDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(runUntil([&] { return dialog->isActiveWindow(); }));
        QWindow* shown = dialog->windowHandle();
        press(shown, Qt::Key_A, Qt::ControlModifier);
        type(shown, saved.string());
        press(shown, Qt::Key_Return);
        saveClosed = runUntil([&] { return !dialog->isVisible(); });
        if (!saveClosed)
            dialog->reject();
    });
    clickInside(page->rtfdExport());
    ASSERT_TRUE(saveClosed) << "Return did not save";
    ASSERT_TRUE(std::filesystem::is_directory(saved));

    page->TextArea1()->setText("replaced");
    bool closed = false;
    QTimer::singleShot(0, [&] {
        QFileDialog* dialog = modalDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->setDirectory(QString::fromStdString(folder().string()));
        auto* view = shownFileList(*dialog);
        ASSERT_NE(view, nullptr);
        QModelIndex item;
        ASSERT_TRUE(runUntil([&] {
            const QModelIndex root = view->rootIndex();
            for (int row = 0; row < view->model()->rowCount(root); ++row)
                if (view->model()->index(row, 0, root).data().toString() == "Round Trip.rtfd")
                    item = view->model()->index(row, 0, root);
            return item.isValid();
        }));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
        clickButton(*dialog, QDialogButtonBox::Open);
        closed = runUntil([&] { return !dialog->isVisible(); });
        if (!closed)
            dialog->reject();
    });
    clickInside(page->rtfdImport());
    EXPECT_TRUE(closed) << "Open stepped into the package";
    EXPECT_EQ(page->TextArea1()->Text(), text);
}

} // namespace
} // namespace kivo::test
