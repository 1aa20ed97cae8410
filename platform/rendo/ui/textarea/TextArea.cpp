#include "platform/rendo/ui/textarea/TextArea.h"

#include "platform/cocoa/appkit/drawing/FontMatching.h"
#include "platform/cocoa/appkit/drawing/FontObjects.h"
#include "platform/cocoa/appkit/text/TextEditor.h"
#include "platform/cocoa/appkit/text/TextView.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/graphics/detail/FontFamilies.h"
#include "platform/rendo/system/UnhandledException.h"
#include "platform/rendo/ui/controls/QtValues.h"
#include "platform/rendo/ui/native/ViewSink.h"

#include <QObject>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

#include <algorithm>
#include <vector>

namespace rendo {

namespace {

// NSBorderType values of the scroll view.
constexpr NSUInteger kNoBorder = 0;
constexpr NSUInteger kBezelBorder = 2;

// The selection's format, read from its first character (the character before an insertion point).
QTextCharFormat selectionFormat(const QTextEdit& editor) {
    QTextCursor cursor = editor.textCursor();
    if (cursor.hasSelection()) {
        cursor.setPosition(cursor.selectionStart());
        cursor.movePosition(QTextCursor::NextCharacter);
    }
    return cursor.charFormat();
}

} // namespace

TextArea::TextArea()
    : RectControl("RDOScrollView")
    , m_textView(makeBoundView("RDOTextView", objc::send<NSRect>(nativeView(), "bounds"_sel).size))
    , m_textColor(Color::TextColor())
    , m_receiver(std::make_unique<QObject>()) {
    objc::send<void>(nativeView(), "setDocumentView:"_sel, m_textView);
    setResponderView(m_textView);
    cocoa::appkit::TextEditor* edit = &editor();
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setTabChangesFocus(true);
    edit->setHidesUnfocusedSelection(true);
    QObject::connect(edit, &QTextEdit::textChanged, m_receiver.get(),
                     [this] { runReportingExceptions([this] { textChanged(); }); });
    QObject::connect(edit, &QTextEdit::cursorPositionChanged, m_receiver.get(),
                     [this] { runReportingExceptions([this] { onSelChange(); }); });
}

TextArea::~TextArea() {
    native::unbindView(m_textView);
    objc_release(m_textView);
}

cocoa::appkit::TextEditor& TextArea::editor() const {
    return *cocoa::appkit::textEditorOf(m_textView);
}

String TextArea::Text() const {
    return detail::fromQString(editor().toPlainText());
}

void TextArea::setText(const String& text) {
    editor().changeQuietly([&] { editor().setShownPlainText(detail::toQString(text)); });
    if (m_lineSpacing != 1.0)
        applyLineSpacing();
}

void TextArea::AddText(const String& text) {
    QTextCursor cursor(editor().document());
    cursor.movePosition(QTextCursor::End);
    editor().changeQuietly([&] { cursor.insertText(detail::toQString(text)); });
}

bool TextArea::AllowTabs() const {
    return !editor().tabChangesFocus();
}

void TextArea::setAllowTabs(bool allow) {
    editor().setTabChangesFocus(!allow);
}

bool TextArea::HideSelection() const {
    return editor().hidesUnfocusedSelection();
}

void TextArea::setHideSelection(bool hide) {
    editor().setHidesUnfocusedSelection(hide);
}

bool TextArea::ReadOnly() const {
    return editor().isReadOnly();
}

void TextArea::setReadOnly(bool readOnly) {
    editor().setEditable(!readOnly);
}

void TextArea::setMultiline(bool multiline) {
    m_multiline = multiline;
    editor().setLineWrapMode(multiline ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

bool TextArea::HasVerticalScrollbar() const {
    return editor().verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
}

void TextArea::setHasVerticalScrollbar(bool shown) {
    editor().setVerticalScrollBarPolicy(shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

bool TextArea::HasHorizontalScrollbar() const {
    return editor().horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
}

void TextArea::setHasHorizontalScrollbar(bool shown) {
    editor().setHorizontalScrollBarPolicy(shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

bool TextArea::HasBorder() const {
    return objc::send<NSUInteger>(nativeView(), "borderType"_sel) != kNoBorder;
}

void TextArea::setHasBorder(bool has) {
    objc::send<void>(nativeView(), "setBorderType:"_sel, has ? kBezelBorder : kNoBorder);
}

bool TextArea::Transparent() const {
    return !objc::send<BOOL>(nativeView(), "drawsBackground"_sel);
}

void TextArea::setTransparent(bool transparent) {
    objc::send<void>(nativeView(), "setDrawsBackground:"_sel, BOOL(!transparent));
}

bool TextArea::Styled() const {
    return objc::send<BOOL>(m_textView, "isRichText"_sel);
}

void TextArea::setStyled(bool styled) {
    objc::send<void>(m_textView, "setRichText:"_sel, BOOL(styled));
}

void TextArea::setLineSpacing(double spacing) {
    if (!(spacing > 0))
        throw InvalidArgumentException("A text area's line spacing must be above 0.");
    m_lineSpacing = spacing;
    applyLineSpacing();
}

// Every paragraph, and so the ones typed after them, which take the format of the one they split.
void TextArea::applyLineSpacing() {
    QTextBlockFormat format;
    format.setLineHeight(m_lineSpacing * 100, QTextBlockFormat::ProportionalHeight);
    QTextCursor all(editor().document());
    all.select(QTextCursor::Document);
    editor().changeQuietly([&] { all.mergeBlockFormat(format); });
}

bool TextArea::SpellChecking() const {
    return objc::send<BOOL>(m_textView, "isContinuousSpellCheckingEnabled"_sel);
}

void TextArea::setSpellChecking(bool checking) {
    objc::send<void>(m_textView, "setContinuousSpellCheckingEnabled:"_sel, BOOL(checking));
}

void TextArea::setMaximumCharactersAllowed(std::int64_t maximum) {
    if (maximum < 0)
        throw InvalidArgumentException("A text area's character limit cannot be negative.");
    m_maximumCharacters = maximum;
    cutToMaximum();
}

// Cutting changes the text again, and that change is the one reported.
void TextArea::textChanged() {
    if (cutToMaximum())
        return;
    onTextChange();
}

// Typing and pasting leave the insertion point after what they inserted, so the excess goes from
// before it; text set by code, with the insertion point elsewhere, loses its end.
bool TextArea::cutToMaximum() {
    const std::int64_t length = editor().textLength();
    const std::int64_t excess = length - m_maximumCharacters;
    if (m_maximumCharacters == 0 || excess <= 0)
        return false;
    const std::int64_t insertion = editor().textCursor().position();
    const std::int64_t start = insertion >= excess ? insertion - excess : length - excess;
    QTextCursor cut(editor().document());
    cut.setPosition(int(start));
    cut.setPosition(int(start + excess), QTextCursor::KeepAnchor);
    cut.removeSelectedText();
    return true;
}

std::int64_t TextArea::SelStart() const {
    return editor().textCursor().selectionStart();
}

void TextArea::setSelStart(std::int64_t start) {
    setSelection(start, 0);
}

std::int64_t TextArea::SelLength() const {
    const QTextCursor cursor = editor().textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void TextArea::setSelLength(std::int64_t length) {
    setSelection(SelStart(), length);
}

void TextArea::setSelection(std::int64_t start, std::int64_t length) {
    const std::int64_t size = editor().textLength();
    const std::int64_t from = std::clamp<std::int64_t>(start, 0, size);
    const std::int64_t to = std::clamp<std::int64_t>(from + std::max<std::int64_t>(length, 0), from, size);
    QTextCursor cursor(editor().document());
    cursor.setPosition(int(from));
    cursor.setPosition(int(to), QTextCursor::KeepAnchor);
    editor().setTextCursor(cursor);
}

String TextArea::SelText() const {
    // Qt marks line breaks in a selection with U+2029; the text has plain newlines.
    return detail::fromQString(
        editor().textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n'));
}

void TextArea::setSelText(const String& text) {
    const std::int64_t start = SelStart();
    const QString inserted = detail::toQString(text);
    editor().changeQuietly([&] { editor().insertShownPlainText(inserted); });
    // The breaks a long text shows with are within the selection.
    setSelection(start, editor().textCursor().position() - start);
}

// Opaque black, the framework's default, names the text role rather than a colour: the text then
// takes its view's appearance's text colour as it paints, so it stays readable in Dark Aqua.
void TextArea::setTextColor(Color color) {
    m_textColor = color;
    if (color == Color()) {
        useTextRole();
        return;
    }
    QTextCharFormat format;
    format.setForeground(detail::toQColor(color));
    QTextCursor all(editor().document());
    all.select(QTextCursor::Document);
    editor().changeQuietly([&] { all.mergeCharFormat(format); });
    editor().setTextColor(detail::toQColor(color));
}

void TextArea::useTextRole() {
    struct run {
        int start;
        int end;
        QTextCharFormat format;
    };
    // Gathered first: setting a run's format may merge the document's fragments.
    std::vector<run> runs;
    QTextDocument* document = editor().document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            runs.push_back(
                { fragment.position(), fragment.position() + fragment.length(), fragment.charFormat() });
            runs.back().format.clearForeground();
        }
    editor().changeQuietly([&] {
        QTextCursor cursor(document);
        for (const run& each : runs) {
            cursor.setPosition(each.start);
            cursor.setPosition(each.end, QTextCursor::KeepAnchor);
            cursor.setCharFormat(each.format);
        }
    });
    QTextCharFormat typed = editor().currentCharFormat();
    typed.clearForeground();
    editor().setCurrentCharFormat(typed);
}

String TextArea::FontName() const {
    return detail::fromQString(editor().document()->defaultFont().family());
}

void TextArea::setFontName(const String& name) {
    QFont font = editor().document()->defaultFont();
    font.setFamily(detail::desktopFamily(detail::toQString(name)));
    editor().document()->setDefaultFont(font);
}

double TextArea::FontSize() const {
    return cocoa::drawing::pointsOfDocumentSize(editor().document()->defaultFont().pointSizeF());
}

void TextArea::setFontSize(double size) {
    if (size <= 0)
        return;
    QFont font = editor().document()->defaultFont();
    font.setPointSizeF(cocoa::drawing::documentPointSize(size));
    editor().document()->setDefaultFont(font);
}

String TextArea::SelTextFont() const {
    const QTextCharFormat format = selectionFormat(editor());
    return detail::fromQString(format.hasProperty(QTextFormat::FontFamilies)
                                   ? format.font().family()
                                   : editor().document()->defaultFont().family());
}

void TextArea::setSelTextFont(const String& name) {
    QTextCharFormat format;
    format.setFontFamilies({ detail::toQString(name) });
    editor().changeQuietly([&] { editor().mergeCurrentCharFormat(format); });
}

String TextArea::SelectionFontName() const {
    const QTextCharFormat format = selectionFormat(editor());
    const QFont font = format.font().resolve(editor().document()->defaultFont());
    id nsFont = cocoa::drawing::newFont(font, cocoa::drawing::pointsOfDocumentSize(font.pointSizeF()));
    return cocoa::toStdString(objc::send<id>(nsFont, "fontName"_sel));
}

void TextArea::setSelectionFontName(const String& name) {
    id nsFont = objc::send<id>(reinterpret_cast<id>(objc_getClass("NSFont")), "fontWithName:size:"_sel,
                               cocoa::makeNSString(name.str()), CGFloat(0));
    if (!nsFont)
        return;
    const QFont font = cocoa::drawing::qFontOf(nsFont);
    QTextCharFormat format;
    format.setFontFamilies({ font.family() });
    format.setFontWeight(font.weight());
    format.setFontItalic(font.italic());
    if (!font.styleName().isEmpty())
        format.setFontStyleName(font.styleName());
    editor().changeQuietly([&] { editor().mergeCurrentCharFormat(format); });
}

double TextArea::SelTextSize() const {
    const QTextCharFormat format = selectionFormat(editor());
    return format.hasProperty(QTextFormat::FontPointSize)
               ? cocoa::drawing::pointsOfDocumentSize(format.fontPointSize())
               : FontSize();
}

void TextArea::setSelTextSize(double size) {
    if (size <= 0)
        return;
    QTextCharFormat format;
    format.setFontPointSize(cocoa::drawing::documentPointSize(size));
    editor().changeQuietly([&] { editor().mergeCurrentCharFormat(format); });
}

bool TextArea::SelBold() const {
    return selectionFormat(editor()).fontWeight() >= QFont::Bold;
}

void TextArea::setSelBold(bool bold) {
    QTextCharFormat format;
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    editor().changeQuietly([&] { editor().mergeCurrentCharFormat(format); });
}

Color TextArea::SelTextColor() const {
    const QTextCharFormat format = selectionFormat(editor());
    return format.hasProperty(QTextFormat::ForegroundBrush) ? detail::fromQColor(format.foreground().color())
                                                            : m_textColor;
}

void TextArea::setSelTextColor(Color color) {
    QTextCharFormat format;
    format.setForeground(detail::toQColor(color));
    editor().changeQuietly([&] { editor().mergeCurrentCharFormat(format); });
}

} // namespace rendo
