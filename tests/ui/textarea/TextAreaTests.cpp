// Text areas: text and selection through the framework and through the RDOTextView behind them,
// typing, styling through the text storage, and the text view's delegate.

#include "tests/ui/textarea/TextAreaTest.h"

#include "platform/cocoa/appkit/drawing/AppKitDrawing.h"
#include "platform/cocoa/appkit/drawing/FontObjects.h"
#include "platform/cocoa/appkit/text/TextEditor.h"
#include "platform/cocoa/appkit/text/TextView.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/objc/Exception.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/ui/controls/TextField.h"
#include "platform/rendo/ui/textarea/TextArea.h"
#include "tests/support/RenderWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace kivo::test {

namespace {

using rendo::New;
using rendo::Ref;
using rendo::TextArea;

TEST_F(TextAreaTest, TextIsTheTextViewsString) {
    area->setText("first\nsecond");
    EXPECT_EQ(viewString(), "first\nsecond");
    objc::send<void>(view(), "setString:"_sel, cocoa::makeNSString("from AppKit"));
    EXPECT_EQ(area->Text().str(), "from AppKit");
    area->AddText("!");
    EXPECT_EQ(area->Text().str(), "from AppKit!");
    EXPECT_EQ(log, (std::vector<std::string>(3, "TextChange")));
    // Code that measures text asks exactly this of a text area's view.
    EXPECT_TRUE(objc::send<BOOL>(view(), "isKindOfClass:"_sel, objc_getClass("NSTextView")));
    EXPECT_TRUE(objc::send<BOOL>(view(), "isFlipped"_sel));
    EXPECT_THROW(objc::send<void>(view(), "setString:"_sel, view()), objc::Exception);
}

TEST_F(TextAreaTest, SelectionIsTheSelectedRange) {
    area->setText("hello world");
    area->setSelStart(6);
    area->setSelLength(5);
    EXPECT_EQ(area->SelText().str(), "world");
    EXPECT_EQ(objc::send<NSRange>(view(), "selectedRange"_sel), NSMakeRange(6, 5));

    objc::send<void>(view(), "setSelectedRange:"_sel, NSMakeRange(0, 5));
    EXPECT_EQ(area->SelStart(), 0);
    EXPECT_EQ(area->SelText().str(), "hello");
    area->setSelText("goodbye");
    EXPECT_EQ(area->Text().str(), "goodbye world");
    EXPECT_EQ(area->SelLength(), 7);

    // The framework clamps; AppKit refuses a range past the end.
    area->setSelStart(100);
    EXPECT_EQ(area->SelStart(), 13);
    EXPECT_THROW(objc::send<void>(view(), "setSelectedRange:"_sel, NSMakeRange(10, 4)), objc::Exception);
}

TEST_F(TextAreaTest, ReadOnlyRefusesTypedInput) {
    area->setText("fixed");
    area->setReadOnly(true);
    EXPECT_FALSE(objc::send<BOOL>(view(), "isEditable"_sel));
    typeIntoArea("abc");
    EXPECT_EQ(area->Text().str(), "fixed");

    // Neither editable nor selectable: not even a selection by keyboard.
    objc::send<void>(view(), "setSelectable:"_sel, NO);
    press(window, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(area->SelLength(), 0);
    EXPECT_FALSE(objc::send<BOOL>(view(), "isSelectable"_sel));

    objc::send<void>(view(), "setEditable:"_sel, YES);
    EXPECT_TRUE(objc::send<BOOL>(view(), "isSelectable"_sel));
    EXPECT_FALSE(area->ReadOnly());
    editor()->moveCursor(QTextCursor::End);
    type(window, "ed");
    EXPECT_EQ(area->Text().str(), "fixeded");
}

TEST_F(TextAreaTest, TextStorageStylesTheSelection) {
    area->setText("plain bold");
    id storage = objc::send<id>(view(), "textStorage"_sel);
    EXPECT_EQ(storage, objc::send<id>(view(), "textStorage"_sel));
    EXPECT_EQ(objc::send<NSUInteger>(storage, "length"_sel), 10u);

    id font = objc::send<id>(classNamed("NSFont"), "boldSystemFontOfSize:"_sel, CGFloat(20));
    id red = objc::send<id>(classNamed("NSColor"), "redColor"_sel);
    objc::send<void>(storage, "beginEditing"_sel);
    objc::send<void>(storage, "addAttribute:value:range:"_sel, cocoa::makeNSString("NSFont"), font,
                     NSMakeRange(6, 4));
    objc::send<void>(storage, "addAttribute:value:range:"_sel, cocoa::makeNSString("NSColor"), red,
                     NSMakeRange(6, 4));
    objc::send<void>(storage, "endEditing"_sel);

    area->setSelStart(6);
    area->setSelLength(4);
    EXPECT_TRUE(area->SelBold());
    EXPECT_EQ(area->SelTextSize(), 20);
    EXPECT_EQ(area->SelTextColor(), rendo::RGB(255, 0, 0));
    area->setSelStart(0);
    area->setSelLength(5);
    EXPECT_FALSE(area->SelBold());

    objc::send<void>(storage, "replaceCharactersInRange:withString:"_sel, NSMakeRange(0, 5),
                     cocoa::makeNSString("still"));
    EXPECT_EQ(viewString(), "still bold");
    EXPECT_THROW(objc::send<void>(storage, "addAttribute:value:range:"_sel, cocoa::makeNSString("NSKern"),
                                  red, NSMakeRange(0, 1)),
                 objc::Exception);
    EXPECT_THROW(objc::send<void>(storage, "replaceCharactersInRange:withString:"_sel, NSMakeRange(9, 5),
                                  cocoa::makeNSString("x")),
                 objc::Exception);
    EXPECT_THROW(objc::send<void>(storage, "endEditing"_sel), objc::Exception);
}

// The font at a character (what the selection handlers ask at each keystroke) is read from the
// text, laying out no paragraph: a cursor placed there laid out every paragraph up to it, and shaped
// its line. The paragraph's end reads the paragraph's font; past the end raises.
TEST_F(TextAreaTest, AnAttributeAskedOfTheStorageLaysNothingOut) {
    std::string text;
    for (int paragraph = 0; paragraph < 2000; ++paragraph)
        text += "a paragraph of words out of sight\n";
    activate(window);
    area->setText(text + "last");
    const QTextBlock last = editor()->document()->lastBlock();
    ASSERT_EQ(last.layout()->lineCount(), 0);
    id storage = objc::send<id>(view(), "textStorage"_sel);
    id name = cocoa::makeNSString("NSFont");
    const QString family = editor()->document()->defaultFont().family();
    for (const NSUInteger index : { NSUInteger(last.position() + 2), NSUInteger(last.position() - 1) }) {
        NSRange run {};
        id font = objc::send<id>(storage, "attribute:atIndex:effectiveRange:"_sel, name, index, &run);
        EXPECT_EQ(cocoa::drawing::qFontOf(font).family(), family) << index;
        EXPECT_LE(run.location, index);
        EXPECT_GT(NSMaxRange(run), index);
    }
    EXPECT_EQ(last.layout()->lineCount(), 0);
    EXPECT_EQ(editor()->document()->findBlockByNumber(1000).layout()->lineCount(), 0);
    EXPECT_THROW(objc::send<id>(storage, "attribute:atIndex:effectiveRange:"_sel, name,
                                NSUInteger(text.size() + 4), static_cast<NSRange*>(nullptr)),
                 objc::Exception);
}

// A two-column report: label, tab, value; a wrapping value continues under the value column.
TEST_F(TextAreaTest, AppendedTextKeepsFontsColoursAndParagraphStyle) {
    area->setText("old");
    id storage = objc::send<id>(view(), "textStorage"_sel);
    id tab = objc::send<id>(objc::send<id>(classNamed("NSTextTab"), "alloc"_sel),
                            "initWithTextAlignment:location:options:"_sel, NSTextAlignment(0), CGFloat(80),
                            id(nil));
    id style = objc::send<id>(objc::send<id>(classNamed("NSParagraphStyle"), "defaultParagraphStyle"_sel),
                              "mutableCopy"_sel);
    objc::send<void>(style, "setTabStops:"_sel, cocoa::makeNSArray({ tab }));
    objc::send<void>(style, "setFirstLineHeadIndent:"_sel, CGFloat(0));
    objc::send<void>(style, "setHeadIndent:"_sel, CGFloat(80));
    id font = objc::send<id>(classNamed("NSFont"), "systemFontOfSize:"_sel, CGFloat(17));
    id red = objc::send<id>(classNamed("NSColor"), "redColor"_sel);
    auto attributed = [&](const char* text, id paragraphStyle) {
        id attributes = objc::send<id>(classNamed("NSMutableDictionary"), "dictionary"_sel);
        objc::send<void>(attributes, "setObject:forKey:"_sel, font, cocoa::makeNSString("NSFont"));
        objc::send<void>(attributes, "setObject:forKey:"_sel, red, cocoa::makeNSString("NSColor"));
        if (paragraphStyle)
            objc::send<void>(attributes, "setObject:forKey:"_sel, paragraphStyle,
                             cocoa::makeNSString("NSParagraphStyle"));
        return objc_autorelease(objc::send<id>(objc::send<id>(classNamed("NSAttributedString"), "alloc"_sel),
                                               "initWithString:attributes:"_sel, cocoa::makeNSString(text),
                                               attributes));
    };
    objc::send<void>(storage, "setAttributedString:"_sel, attributed("Kind:\tFolder\n", style));
    objc::send<void>(storage, "appendAttributedString:"_sel,
                     attributed("Access: \tRead, Write & Execute and a value long enough to wrap", style));
    objc::send<void>(storage, "appendAttributedString:"_sel, attributed("\n\n(c) Someone", nil));
    objc_release(style);
    objc_release(tab);
    EXPECT_EQ(
        viewString(),
        "Kind:\tFolder\nAccess: \tRead, Write & Execute and a value long enough to wrap\n\n(c) Someone");

    QTextDocument* document = editor()->document();
    const QTextBlock report = document->findBlockByNumber(1);
    EXPECT_EQ(report.blockFormat().leftMargin(), 80);
    EXPECT_EQ(report.blockFormat().textIndent(), -80);
    ASSERT_EQ(report.blockFormat().tabPositions().size(), 1);
    EXPECT_EQ(report.blockFormat().tabPositions().front().position, 80);
    const QTextBlock copyright = document->lastBlock();
    EXPECT_EQ(copyright.blockFormat().leftMargin(), 0) << "no style of its own: the default one";
    EXPECT_EQ(copyright.blockFormat().tabPositions().size(), 12);

    cocoa::appkit::textEditorOf(view())->ensureLayout();
    ASSERT_GT(report.layout()->lineCount(), 1);
    EXPECT_EQ(report.layout()->lineAt(0).x(), 0);
    EXPECT_EQ(report.layout()->lineAt(1).x(), 80);

    area->setSelStart(NSUInteger(copyright.position()));
    area->setSelLength(3);
    EXPECT_EQ(area->SelTextSize(), 17);
    EXPECT_EQ(area->SelTextColor(), rendo::RGB(255, 0, 0));
    EXPECT_THROW(objc::send<void>(storage, "appendAttributedString:"_sel, cocoa::makeNSString("plain")),
                 objc::Exception);
}

// A report of many lines is laid out once it is all in, not again after each line went in.
TEST_F(TextAreaTest, AppendedLinesChangeTheDocumentOnce) {
    QString lines;
    for (int line = 0; line < 40; ++line)
        lines += QStringLiteral("Label %1:\tvalue\n").arg(line);
    id font = objc::send<id>(classNamed("NSFont"), "systemFontOfSize:"_sel, CGFloat(11));
    id attributes = objc::send<id>(classNamed("NSDictionary"), "dictionaryWithObject:forKey:"_sel, font,
                                   cocoa::makeNSString("NSFont"));
    id report = objc_autorelease(objc::send<id>(objc::send<id>(classNamed("NSAttributedString"), "alloc"_sel),
                                                "initWithString:attributes:"_sel,
                                                cocoa::makeNSString(lines.toStdString()), attributes));
    id storage = objc::send<id>(view(), "textStorage"_sel);
    // A refused attribute leaves the text as it was and the document open to the next change.
    id refused = objc_autorelease(
        objc::send<id>(objc::send<id>(classNamed("NSAttributedString"), "alloc"_sel),
                       "initWithString:attributes:"_sel, cocoa::makeNSString("a\nb"),
                       objc::send<id>(classNamed("NSDictionary"), "dictionaryWithObject:forKey:"_sel, font,
                                      cocoa::makeNSString("NSUnknownAttribute"))));
    EXPECT_THROW(objc::send<void>(storage, "appendAttributedString:"_sel, refused), objc::Exception);
    EXPECT_EQ(viewString(), "");
    int changes = 0;
    QObject::connect(editor()->document(), &QTextDocument::contentsChange, [&] { ++changes; });
    objc::send<void>(storage, "appendAttributedString:"_sel, report);
    EXPECT_EQ(viewString(), lines.toStdString());
    EXPECT_EQ(changes, 1);
}

TEST_F(TextAreaTest, StoredSettingsReadBack) {
    struct Setting {
        const char* getter;
        const char* setter;
        bool initially;
    };
    for (const Setting& setting :
         { Setting { "usesFindBar", "setUsesFindBar:", false },
           Setting { "isContinuousSpellCheckingEnabled", "setContinuousSpellCheckingEnabled:", false },
           Setting { "isAutomaticQuoteSubstitutionEnabled", "setAutomaticQuoteSubstitutionEnabled:", false },
           Setting { "isRichText", "setRichText:", true } }) {
        SCOPED_TRACE(setting.getter);
        EXPECT_EQ(bool(objc::send<BOOL>(view(), setting.getter)), setting.initially);
        objc::send<void>(view(), setting.setter, BOOL(!setting.initially));
        EXPECT_EQ(bool(objc::send<BOOL>(view(), setting.getter)), !setting.initially);
    }
}

TEST_F(TextAreaTest, LayoutManagerMeasuresTheText) {
    id manager = objc::send<id>(view(), "layoutManager"_sel);
    id container = objc::send<id>(view(), "textContainer"_sel);
    area->setText("one");
    objc::send<void>(manager, "ensureLayoutForTextContainer:"_sel, container);
    const NSRect oneLine = objc::send<NSRect>(manager, "usedRectForTextContainer:"_sel, container);
    area->setText("one\ntwo\nthree");
    const NSRect threeLines = objc::send<NSRect>(manager, "usedRectForTextContainer:"_sel, container);
    EXPECT_GT(oneLine.size.height, 0);
    EXPECT_NEAR(threeLines.size.height, 3 * oneLine.size.height, 2);
    EXPECT_EQ(objc::send<NSRange>(manager, "glyphRangeForTextContainer:"_sel, container), NSMakeRange(0, 13));

    const NSRect first = objc::send<NSRect>(manager, "boundingRectForGlyphRange:inTextContainer:"_sel,
                                            NSMakeRange(0, 3), container);
    const NSRect all = objc::send<NSRect>(manager, "boundingRectForGlyphRange:inTextContainer:"_sel,
                                          NSMakeRange(0, 13), container);
    EXPECT_GT(first.size.width, 0);
    EXPECT_GT(all.size.height, 2 * first.size.height);
    id other = objc::send<id>(makeView(NSMakeRect(0, 0, 10, 10), "NSTextView"), "autorelease"_sel);
    EXPECT_THROW(objc::send<NSRect>(manager, "usedRectForTextContainer:"_sel,
                                    objc::send<id>(other, "textContainer"_sel)),
                 objc::Exception);
    EXPECT_THROW(objc::send<NSRect>(manager, "boundingRectForGlyphRange:inTextContainer:"_sel,
                                    NSMakeRange(10, 9), container),
                 objc::Exception);
}

// A point of text is a pixel of drawing in a text view as on a label: a report set in a text view
// at its design size fits the column its frame was designed for.
TEST_F(TextAreaTest, TextOfASizeMeasuresAsDrawnTextOfThatSize) {
    id font = objc::send<id>(classNamed("NSFont"), "systemFontOfSize:"_sel, CGFloat(20));
    objc::send<void>(view(), "setFont:"_sel, font);
    area->setText("Measured words");
    id manager = objc::send<id>(view(), "layoutManager"_sel);
    id container = objc::send<id>(view(), "textContainer"_sel);
    objc::send<void>(manager, "ensureLayoutForTextContainer:"_sel, container);
    const NSRect laidOut = objc::send<NSRect>(manager, "boundingRectForGlyphRange:inTextContainer:"_sel,
                                              NSMakeRange(0, 14), container);
    // A label draws a point of text as a pixel.
    QFont drawn = cocoa::drawing::qFontOf(font);
    drawn.setPixelSize(20);
    const qreal drawnWidth = QFontMetricsF(drawn).horizontalAdvance(QStringLiteral("Measured words"));
    EXPECT_NEAR(laidOut.size.width, drawnWidth, drawnWidth * 0.05);
    EXPECT_EQ(objc::send<CGFloat>(objc::send<id>(view(), "font"_sel), "pointSize"_sel), 20);
    EXPECT_EQ(area->FontSize(), 20);
}

// A delegate class made at run time that logs the notifications it receives.
std::vector<id> s_changedViews;

id makeTextDelegate() {
    Class cls = objc_lookUpClass("TextChangeProbe");
    if (!cls) {
        cls = objc_allocateClassPair(objc_getClass("NSObject"), "TextChangeProbe", 0);
        class_addMethod(
            cls, "textDidChange:"_sel,
            +[](id, SEL, id note) { s_changedViews.push_back(objc::send<id>(note, "object"_sel)); }, "v@:@");
        objc_registerClassPair(cls);
    }
    return objc::send<id>(objc::send<id>(reinterpret_cast<id>(cls), "new"_sel), "autorelease"_sel);
}

TEST_F(TextAreaTest, TypingReachesARunTimeDelegate) {
    s_changedViews.clear();
    id delegate = makeTextDelegate();
    objc::send<void>(view(), "setDelegate:"_sel, delegate);
    EXPECT_EQ(objc::send<id>(view(), "delegate"_sel), delegate);

    area->setText("code changes are not the user's");
    EXPECT_TRUE(s_changedViews.empty());
    typeIntoArea("x");
    ASSERT_EQ(s_changedViews.size(), 1u);
    EXPECT_EQ(s_changedViews.front(), view());
    objc::send<void>(view(), "insertText:"_sel, cocoa::makeNSString("y"));
    EXPECT_EQ(s_changedViews.size(), 2u);
    objc::send<void>(view(), "setDelegate:"_sel, nil);
}

TEST_F(TextAreaTest, AnNSTextViewHasItsOwnEditor) {
    id textView = makeView(NSMakeRect(0, 0, 100, 50), "NSTextView");
    objc::send<void>(textView, "setString:"_sel, cocoa::makeNSString("alone"));
    EXPECT_EQ(cocoa::toStdString(objc::send<id>(textView, "string"_sel)), "alone");
    EXPECT_TRUE(objc::send<BOOL>(textView, "isKindOfClass:"_sel, objc_getClass("NSText")));
    EXPECT_TRUE(objc::send<BOOL>(textView, "isFlipped"_sel));
    objc::send<void>(textView, "release"_sel);
}

} // namespace

} // namespace kivo::test

namespace kivo::test {

namespace {

// Typing past the limit keeps the text at it, cut where the keys went in; one TextChange per key.
TEST_F(TextAreaTest, TheCharacterLimitCutsWhatGoesBeyondIt) {
    area->setText("abcd");
    area->setMaximumCharactersAllowed(6);
    activate(window);
    area->SetFocus();
    area->setSelStart(2);
    log.clear();
    type(window, "XYZ");
    EXPECT_EQ(area->Text().str(), "abXYcd");
    EXPECT_EQ(log.size(), 3u);
    area->setText("0123456789");
    EXPECT_EQ(area->Text().str(), "012345") << "text set by code loses its end";
    area->setMaximumCharactersAllowed(3);
    EXPECT_EQ(area->Text().str(), "012");
    area->setMaximumCharactersAllowed(0);
    area->setText("no limit at all");
    EXPECT_EQ(area->Text().str(), "no limit at all");
    EXPECT_THROW(area->setMaximumCharactersAllowed(-1), rendo::InvalidArgumentException);
}

TEST_F(TextAreaTest, SettingsReachTheTextView) {
    EXPECT_FALSE(area->HasHorizontalScrollbar()) << "lines wrap instead";
    EXPECT_TRUE(area->Styled());
    area->setStyled(false);
    EXPECT_FALSE(objc::send<BOOL>(view(), "isRichText"_sel));
    area->setSpellChecking(true);
    EXPECT_TRUE(objc::send<BOOL>(view(), "isContinuousSpellCheckingEnabled"_sel));
    EXPECT_TRUE(area->SpellChecking());
    area->setHasBorder(true);
    EXPECT_TRUE(area->HasBorder());
    area->setHasBorder(false);
    EXPECT_FALSE(area->HasBorder());
    EXPECT_THROW(area->setLineSpacing(0), rendo::InvalidArgumentException);
}

// Double line spacing makes the same lines take about twice the height.
TEST_F(TextAreaTest, LineSpacingSpreadsTheLines) {
    area->setText("one\ntwo\nthree\nfour");
    window->Show();
    auto textHeight = [&] {
        id layout = objc::send<id>(view(), "layoutManager"_sel);
        id container = objc::send<id>(view(), "textContainer"_sel);
        return objc::send<NSRect>(layout, "usedRectForTextContainer:"_sel, container).size.height;
    };
    const double single = textHeight();
    area->setLineSpacing(2.0);
    EXPECT_NEAR(textHeight(), 2 * single, single * 0.25);
    area->setText("one\ntwo\nthree\nfour");
    EXPECT_NEAR(textHeight(), 2 * single, single * 0.25) << "new text keeps the spacing";
}

TEST_F(TextAreaTest, ATransparentAreaShowsTheWindowBehindIt) {
    window->setBounds(New<rendo::Rect>(100, 100, 300, 200));
    area->setLeft(20);
    area->setTop(20);
    window->setHasBackgroundColor(true);
    window->setBackgroundColor(rendo::RGB(200, 30, 40));
    window->Show();
    const QPoint inside(20 + 150, 28 + 20 + 80);
    EXPECT_NE(renderWindow(window).pixelColor(inside), QColor(200, 30, 40));
    area->setTransparent(true);
    EXPECT_TRUE(area->Transparent());
    EXPECT_EQ(renderWindow(window).pixelColor(inside), QColor(200, 30, 40));
}

TEST_F(TextAreaTest, TabMovesTheFocusOnUnlessTabsAreAllowed) {
    auto field = New<rendo::TextField>();
    field->setTop(150);
    window->AddControl(field);
    EXPECT_FALSE(area->AllowTabs());
    typeIntoArea("a");
    press(window, Qt::Key_Tab);
    EXPECT_EQ(window->Focus(), field);
    press(window, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(window->Focus(), area);
    EXPECT_EQ(area->Text().str(), "a");

    area->setAllowTabs(true);
    press(window, Qt::Key_Tab);
    EXPECT_EQ(window->Focus(), area);
    EXPECT_EQ(area->Text().str(), "a\t");
}

// An unfocused area with a hidden selection looks as it would with no selection at all.
TEST_F(TextAreaTest, HideSelectionDrawsTheSelectionOnlyWhileFocused) {
    auto field = New<rendo::TextField>();
    field->setTop(150);
    window->AddControl(field);
    window->setBounds(New<rendo::Rect>(100, 100, 300, 200));
    area->setText("selected words");
    activate(window);
    field->SetFocus();
    const QImage unselected = renderWindow(window);
    area->setSelStart(0);
    area->setSelLength(8);
    EXPECT_TRUE(area->HideSelection());
    EXPECT_EQ(renderWindow(window), unselected);
    area->setHideSelection(false);
    EXPECT_NE(renderWindow(window), unselected);
    area->setHideSelection(true);
    area->SetFocus();
    area->setSelStart(0);
    area->setSelLength(8);
    EXPECT_NE(renderWindow(window), unselected);
}

// The scroll view around the text draws the border; the text view fills what lies inside it.
TEST_F(TextAreaTest, TheScrollViewDrawsTheBorderAroundTheText) {
    window->setBounds(New<rendo::Rect>(100, 100, 300, 200));
    area->setLeft(20);
    area->setTop(20);
    window->Show();
    const QPoint edge(20, 28 + 20 + 50);
    const QColor plain = renderWindow(window).pixelColor(edge);
    struct Case {
        NSUInteger type;
        double inset;
    };
    for (const Case& c : { Case { 1, 1 }, Case { 2, 2 }, Case { 3, 2 }, Case { 7, 0 } }) {
        SCOPED_TRACE(c.type);
        objc::send<void>(scrollView(), "setBorderType:"_sel, c.type);
        EXPECT_EQ(objc::send<NSUInteger>(scrollView(), "borderType"_sel), c.type);
        EXPECT_EQ(objc::send<NSRect>(view(), "frame"_sel).origin.x, c.inset);
        EXPECT_EQ(renderWindow(window).pixelColor(edge) != plain, c.inset > 0);
    }
    area->setHasBorder(true);
    EXPECT_EQ(objc::send<NSUInteger>(scrollView(), "borderType"_sel), 2u);
    EXPECT_FALSE(objc::send<BOOL>(scrollView(), "acceptsFirstResponder"_sel));
}

// What the automatic options do to typed text, each only while its option is on.
TEST_F(TextAreaTest, TheAutomaticOptionsActOnTypedText) {
    struct Case {
        const char* option;
        const char* typed;
        QString expected;
    };
    const Case cases[] = {
        { "setAutomaticDashSubstitutionEnabled:", "a--b", QStringLiteral("a\u2014b") },
        { "setAutomaticQuoteSubstitutionEnabled:", "say \"hi\"", QStringLiteral("say \u201chi\u201d") },
        { "setAutomaticTextReplacementEnabled:", "(c) 2024", QStringLiteral("\u00a9 2024") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        area->setText("");
        typeIntoArea(c.typed);
        EXPECT_EQ(editor()->toPlainText(), QString::fromUtf8(c.typed)) << "off: as typed";
        objc::send<void>(view(), sel_registerName(c.option), YES);
        area->setText("");
        type(window, c.typed);
        EXPECT_EQ(editor()->toPlainText(), c.expected);
        objc::send<void>(view(), sel_registerName(c.option), NO);
    }
}

TEST_F(TextAreaTest, ATypedAddressBecomesALinkWithLinkDetection) {
    objc::send<void>(view(), "setAutomaticLinkDetectionEnabled:"_sel, YES);
    typeIntoArea("see www.example.com now");
    QTextCursor cursor(editor()->document());
    cursor.setPosition(6);
    EXPECT_EQ(cursor.charFormat().anchorHref(), "http://www.example.com");
    cursor.setPosition(22);
    EXPECT_FALSE(cursor.charFormat().isAnchor());
}

TEST_F(TextAreaTest, APastedImageIsTakenOnlyWhileGraphicsAreImported) {
    QImage image(6, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QApplication::clipboard()->setImage(image);
    typeIntoArea("x");
    press(window, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor()->toPlainText(), "x");
    objc::send<void>(view(), "setImportsGraphics:"_sel, YES);
    press(window, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor()->toPlainText(), QStringLiteral("x\ufffc"));
}

// setFont: with nil crashed looking the font up: nil is the default font, the system font at 12
// points, for the text and for what is typed next.
TEST_F(TextAreaTest, SetFontNilSetsTheDefaultFont) {
    area->setText("words");
    editor()->selectAll();
    id large =
        objc::send<id>(reinterpret_cast<id>(objc_getClass("NSFont")), "userFontOfSize:"_sel, CGFloat(30));
    objc::send<void>(view(), "setFont:"_sel, large);
    objc::send<void>(view(), "setFont:"_sel, id(nil));
    const id expected = cocoa::drawing::defaultTextFont();
    const id font = objc::send<id>(view(), "font"_sel);
    EXPECT_EQ(cocoa::drawing::pointSizeOf(font), 12);
    EXPECT_EQ(cocoa::drawing::qFontOf(font).family(), cocoa::drawing::qFontOf(expected).family());
    typeIntoArea("!");
    EXPECT_EQ(cocoa::drawing::pointSizeOf(objc::send<id>(view(), "font"_sel)), 12);
}

} // namespace

} // namespace kivo::test
