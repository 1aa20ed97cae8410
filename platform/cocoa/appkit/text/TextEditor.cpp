#include "platform/cocoa/appkit/text/TextEditor.h"

#include "platform/cocoa/appkit/AppKitHooks.h"
#include "platform/cocoa/appkit/application/Notifications.h"
#include "platform/cocoa/appkit/drawing/SystemColors.h"
#include "platform/cocoa/appkit/text/TextColors.h"
#include "platform/cocoa/appkit/text/detail/EditMenuKeys.h"
#include "platform/cocoa/appkit/text/detail/ScrollBarAhead.h"
#include "platform/cocoa/appkit/text/detail/ShownInsertions.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/objc/ObjC.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFontMetricsF>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextDocumentFragment>

#include <algorithm>
#include <string>
#include <utility>

namespace cocoa::appkit {

namespace {

// A fragment of text on the clipboard, as plain text and, from a rich text view, as HTML, each made
// when asked for: a megabyte's HTML is not made for a paste that takes the plain text.
class FragmentMimeData final : public QMimeData {
public:
    FragmentMimeData(QTextDocumentFragment fragment, bool rich)
        : m_fragment(std::move(fragment))
        , m_rich(rich) {}

    QStringList formats() const override {
        QStringList formats { QStringLiteral("text/plain") };
        if (m_rich)
            formats << QStringLiteral("text/html");
        return formats;
    }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override {
        if (mimeType == u"text/plain")
            return m_fragment.toPlainText();
        if (m_rich && mimeType == u"text/html")
            return m_fragment.toHtml();
        return QMimeData::retrieveData(mimeType, type);
    }

private:
    QTextDocumentFragment m_fragment;
    bool m_rich;
};

} // namespace

TextEditor::TextEditor(id view)
    : m_view(view)
    , m_shownInsertions(new ShownInsertions(*document())) {
    hostWidget(view, this);
    setFrameStyle(QFrame::NoFrame);
    connect(document(), &QTextDocument::contentsChange, this, [this](int from, int, int added) {
        const auto [first, last] = changeComingIntoSight(from, added);
        m_shapesInSight.keepAhead(*document(), first, last);
    });
    new ScrollBarAhead(*this);
    show();
    connect(this, &QTextEdit::textChanged, this,
            [this] { tellDelegate("textDidChange:", "NSTextDidChangeNotification"); });
    connect(this, &QTextEdit::selectionChanged, this, [this] {
        tellDelegate("textViewDidChangeSelection:", "NSTextViewDidChangeSelectionNotification");
    });
    connect(this, &QTextEdit::cursorPositionChanged, this,
            [this] { runReporting([this] { tellFontManager(*this); }); });
}

TextEditor::~TextEditor() {
    for (const auto& [name, object] : m_companions)
        objc::send<void>(object, "release"_sel);
}

id TextEditor::companion(const std::string& className, const std::function<void(id)>& bind) {
    id& object = m_companions[className];
    if (!object) {
        object = objc::send<id>(reinterpret_cast<id>(objc_getClass(className.c_str())), "new"_sel);
        bind(object);
    }
    return object;
}

void TextEditor::setEditable(bool editable) {
    const bool was = !isReadOnly();
    applyInteraction(editable);
    if (editable != was)
        updateTextMarks(*this);
}

bool TextEditor::isSelectable() const {
    return textInteractionFlags() & Qt::TextSelectableByMouse;
}

void TextEditor::setSelectable(bool selectable) {
    m_selectable = selectable;
    applyInteraction(!isReadOnly());
}

void TextEditor::applyInteraction(bool editable) {
    if (editable)
        setTextInteractionFlags(Qt::TextEditorInteraction);
    else
        setTextInteractionFlags(m_selectable ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                             : Qt::NoTextInteraction);
}

bool TextEditor::flag(const std::string& name, bool fallback) const {
    const auto found = m_flags.find(name);
    return found == m_flags.end() ? fallback : found->second;
}

void TextEditor::setFlag(const std::string& name, bool value) {
    m_flags[name] = value;
    if (name == "isContinuousSpellCheckingEnabled" || name == "isGrammarCheckingEnabled" ||
        name == "usesAdaptiveColorMappingForDarkAppearance")
        updateTextMarks(*this);
    else if (name == "usesInspectorBar")
        showFormattingBar(*this, value);
    else if (name == "allowsImageEditing")
        allowImageEditing(*this, value);
}

void TextEditor::changeQuietly(const std::function<void()>& change) {
    const bool was = std::exchange(m_quiet, true);
    change();
    m_quiet = was;
}

void TextEditor::requireWithinText(NSRange range) const {
    const auto length = NSUInteger(textLength());
    if (range.location > length || range.length > length - range.location)
        objc::raise("NSRangeException", "range {" + std::to_string(range.location) + ", " +
                                            std::to_string(range.length) + "} out of bounds; string length " +
                                            std::to_string(length));
}

QTextCursor TextEditor::cursorFor(NSRange range) const {
    requireWithinText(range);
    QTextCursor cursor(document());
    cursor.setPosition(int(range.location));
    cursor.setPosition(int(NSMaxRange(range)), QTextCursor::KeepAnchor);
    return cursor;
}

// A hidden widget gets its resize events only when shown, so the width to wrap at is set here.
void TextEditor::ensureLayout() {
    setGeometry(parentWidget()->rect());
    if (lineWrapMode() == QTextEdit::WidgetWidth)
        document()->setTextWidth(contentsRect().width());
    document()->size();
}

// Qt keeps a widget's pixels through a move and a resize only while its contents are static: for the
// moment of the change the viewport's are, its pixels moved where the text moves.
void TextEditor::setTopMargin(int height) {
    QWidget& port = *viewport();
    scrollBeforeGrowing(port.y() - height);
    const bool wasStatic = port.testAttribute(Qt::WA_StaticContents);
    port.setAttribute(Qt::WA_StaticContents);
    setViewportMargins(0, height, 0, 0);
    port.setAttribute(Qt::WA_StaticContents, wasStatic);
}

// A viewport that grows at its top with the text's end in sight scrolls the text back within the
// move, and Qt, the strip the move uncovered not yet drawn, draws the whole viewport for that scroll:
// the scroll is made first and the strip it uncovers drawn at once.
void TextEditor::scrollBeforeGrowing(int growth) {
    QScrollBar& bar = *verticalScrollBar();
    const int to = std::max(bar.minimum(), bar.maximum() - growth);
    if (growth <= 0 || bar.value() <= to)
        return;
    const int by = bar.value() - to;
    bar.setValue(to);
    viewport()->repaint(0, 0, viewport()->width(), by);
}

void TextEditor::scrollToShow(NSRange range) {
    const QRect place = cursorRect(cursorFor(range));
    QScrollBar* bar = verticalScrollBar();
    const int height = viewport()->height();
    if (place.top() < 0)
        bar->setValue(bar->value() + place.top());
    else if (place.bottom() > height)
        bar->setValue(bar->value() + place.bottom() - height);
}

void TextEditor::setHidesUnfocusedSelection(bool hides) {
    m_hidesUnfocusedSelection = hides;
    viewport()->update();
}

void TextEditor::setFindIndicator(const QTextCursor& match) {
    m_showsFindIndicator = match.hasSelection() && !hasFocus();
    QList<ExtraSelection> marks;
    if (m_showsFindIndicator) {
        ExtraSelection mark { match, {} };
        mark.format.setBackground(QColor(255, 230, 0));
        mark.format.setForeground(QColor(Qt::black));
        marks.append(mark);
    }
    setExtraSelections(marks);
}

// Qt's editor draws an unfocused selection in the inactive colours; a hidden one, or one a find
// mark stands for, is left out by drawing the document without it, as the editor would (no
// insertion point shows unfocused). The paragraphs in sight keep their shaped lines for the next paint.
void TextEditor::paintEvent(QPaintEvent* event) {
    const QPoint scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
    m_shapesInSight.follow(*document(), QRectF(viewport()->rect().translated(scrolled)));
    const bool leavesSelectionOut = m_hidesUnfocusedSelection || m_showsFindIndicator;
    if (!leavesSelectionOut || hasFocus() || !textCursor().hasSelection()) {
        QTextEdit::paintEvent(event);
        return;
    }
    QPainter painter(viewport());
    const QRect area = event->rect().translated(scrolled);
    painter.translate(-scrolled);
    painter.setClipRect(area);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    context.clip = area;
    for (const ExtraSelection& extra : extraSelections())
        context.selections.append({ extra.cursor, extra.format });
    document()->documentLayout()->draw(&painter, context);
}

// The insertion point, brought into sight after a change made where it is (typed, pasted, undone),
// lies in the change's extent, and at most as many of the change's paragraphs before it as the sight
// holds lines at the text's font (each paragraph a line at least) come into sight with it.
std::pair<QTextBlock, QTextBlock> TextEditor::changeComingIntoSight(int from, int added) const {
    const int at = textCursor().position();
    if (at < from || at > from + added)
        return {};
    const QTextDocument& text = *document();
    const QTextBlock last = text.findBlock(at);
    const int lines = int(viewport()->height() / QFontMetricsF(text.defaultFont()).lineSpacing());
    const int first = std::max(text.findBlock(from).blockNumber(), last.blockNumber() - lines - 1);
    return { text.findBlockByNumber(first), last };
}

bool TextEditor::showsDark() const {
    return drawing::isPaletteDark(palette());
}

void TextEditor::changeEvent(QEvent* event) {
    QTextEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange &&
        (flag("usesAdaptiveColorMappingForDarkAppearance", false) || holdsDynamicColors(*document())))
        updateTextMarks(*this);
}

void TextEditor::focusInEvent(QFocusEvent* event) {
    QTextEdit::focusInEvent(event);
    if (m_showsFindIndicator)
        setFindIndicator(QTextCursor());
    runReporting([this] { tellFontManager(*this); });
}

void TextEditor::contextMenuEvent(QContextMenuEvent* event) {
    const QPoint scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
    QMenu* menu = createStandardContextMenu(event->pos() + scrolled);
    showEditKeys(*menu, *this);
    for (QAction* action : menu->actions()) {
        const bool undo = action->objectName() == u"edit-undo";
        if (!undo && action->objectName() != u"edit-redo")
            continue;
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, [this, undo] { replayStep(undo); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TextEditor::keyPressEvent(QKeyEvent* event) {
    const bool undo = event->matches(QKeySequence::Undo);
    if ((undo || event->matches(QKeySequence::Redo)) && !isReadOnly()) {
        replayStep(undo);
        event->accept();
        return;
    }
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    // Control-Tab (Qt's Meta) leaves even an editor that takes typed tabs: the keyboard's way out.
    const bool leaves = tabChangesFocus() || event->modifiers() & Qt::MetaModifier;
    if (tab && leaves && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        event->ignore();
        return;
    }
    editByKey(event);
}

void TextEditor::editByKey(QKeyEvent* event) {
    const bool deletion = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete ||
                          event->matches(QKeySequence::Cut);
    const bool smartDelete =
        deletion && !isReadOnly() && flag("smartInsertDeleteEnabled", true) && selectsWholeWords(*this);
    if (deletesInsertedCharacter(*event)) {
        // Qt deletes a single character in no edit block, so the item that tells the character again
        // after an undo could join none and made a step of its own, which changed nothing; its redo
        // then told the deletion anew, a new step that cleared what was left to redo. In a block of
        // its own the deletion and the item are one step (the block's cursor puts the insertion point
        // back where it was on undo).
        QTextCursor step = textCursor();
        step.beginEditBlock();
        QTextEdit::keyPressEvent(event);
        step.endEditBlock();
    } else {
        QTextEdit::keyPressEvent(event);
    }
    if (!event->isAccepted() || isReadOnly())
        return;
    if (smartDelete)
        removeLeftoverBlank(*this);
    if (!event->text().isEmpty())
        applyTypingSubstitutions(*this, event->text());
    if (flag("isAutomaticTextCompletionEnabled", false))
        offerCompletions(*this, event->text());
}

bool TextEditor::deletesInsertedCharacter(const QKeyEvent& event) const {
    const QTextCursor cursor = textCursor();
    if (isReadOnly() || cursor.hasSelection())
        return false;
    if (event.key() == Qt::Key_Backspace)
        return m_shownInsertions->isInserted(cursor.position() - 1);
    return event.key() == Qt::Key_Delete && m_shownInsertions->isInserted(cursor.position());
}

bool TextEditor::canInsertFromMimeData(const QMimeData* source) const {
    if (source->hasImage() && flag("importsGraphics", false))
        return true;
    return QTextEdit::canInsertFromMimeData(source);
}

void TextEditor::insertFromMimeData(const QMimeData* source) {
    if (source->hasImage() && flag("importsGraphics", false)) {
        textCursor().insertImage(qvariant_cast<QImage>(source->imageData()));
        return;
    }
    if (source->hasImage() && !source->hasText())
        return;
    holdAroundSelection([&] {
        const int start = insertShown([&] { QTextEdit::insertFromMimeData(source); });
        if (flag("smartInsertDeleteEnabled", true))
            separatePastedWord(*this, start);
    });
}

// A drop that moves text removes it from one place and puts it in at another in one change, whose
// extent holds the text between them.
void TextEditor::dropEvent(QDropEvent* event) {
    const QTextCursor selection = textCursor();
    const int dropped = cursorForPosition(event->position().toPoint()).position();
    m_shownInsertions->holdWhile(std::min(selection.selectionStart(), dropped),
                                 std::max(selection.selectionEnd(), dropped),
                                 [&] { QTextEdit::dropEvent(event); });
}

// The commit of an input method is signalled as a change of its whole paragraph; its replacement
// may reach past the selection.
void TextEditor::inputMethodEvent(QInputMethodEvent* event) {
    const QTextCursor selection = textCursor();
    const int replaced = selection.position() + event->replacementStart();
    m_shownInsertions->holdWhile(std::min(selection.selectionStart(), replaced),
                                 std::max(selection.selectionEnd(), replaced + event->replacementLength()),
                                 [&] { QTextEdit::inputMethodEvent(event); });
}

void TextEditor::holdAroundSelection(const std::function<void()>& edit) {
    const QTextCursor selection = textCursor();
    m_shownInsertions->holdBesideReplaced(selection.selectionStart(), selection.selectionEnd(), edit);
}

void TextEditor::insertShownPlainText(const QString& text) {
    insertShown([&] { insertPlainText(text); });
}

// Within an edit block Qt lays out nothing: what `insert` put in is broken and divided before the
// block ends, so Qt never lays out a long word whole (a word of a million letters took minutes).
int TextEditor::insertShown(const std::function<void()>& insert) {
    const int start = textCursor().selectionStart();
    QTextCursor step = textCursor();
    m_shownInsertions->beginTelling(step);
    insert();
    m_shownInsertions->limitInserted(step, start, textCursor().position());
    ensureCursorVisible();
    return start;
}

// Within an edit block of its own Qt lays out nothing of the text until it is broken; the breaks are
// no more to be undone than the text. The block's end would tell of the text a second time: the
// editor tells of it once, as setPlainText does.
void TextEditor::setShownPlainText(const QString& text) {
    const bool undoable = document()->isUndoRedoEnabled();
    m_shownInsertions->clear();
    {
        const QSignalBlocker quiet(this);
        QTextCursor block(document());
        m_shownInsertions->beginTelling(block);
        setPlainText(text);
        document()->setUndoRedoEnabled(false);
        m_shownInsertions->limitInserted(block, 0, textLength());
        document()->setUndoRedoEnabled(undoable);
    }
    emit textChanged();
    emit cursorPositionChanged();
}

// The step may be run twice (ShownInsertions::replay): the delegate hears of it once, at its end,
// when the inserted characters are known.
void TextEditor::replayStep(bool undoing) {
    const std::function<void()> undo = [this] { QTextEdit::undo(); };
    const std::function<void()> redo = [this] { QTextEdit::redo(); };
    bool changed = false;
    bool selected = false;
    const QMetaObject::Connection changes = connect(this, &QTextEdit::textChanged, [&] { changed = true; });
    const QMetaObject::Connection selections =
        connect(this, &QTextEdit::selectionChanged, [&] { selected = true; });
    changeQuietly([&] { m_shownInsertions->replay(undoing ? undo : redo, undoing ? redo : undo); });
    disconnect(changes);
    disconnect(selections);
    if (changed)
        tellDelegate("textDidChange:", "NSTextDidChangeNotification");
    if (selected)
        tellDelegate("textViewDidChangeSelection:", "NSTextViewDidChangeSelectionNotification");
}

QMimeData* TextEditor::createMimeDataFromSelection() const {
    const QTextCursor selection = textCursor();
    if (m_shownInsertions->leftOutWithin(selection.selectionStart(), selection.selectionEnd()).empty())
        return QTextEdit::createMimeDataFromSelection();
    return new FragmentMimeData(
        m_shownInsertions->ownFragment(selection.selectionStart(), selection.selectionEnd()),
        acceptRichText());
}

void TextEditor::tellDelegate(const char* selector, const char* notification) {
    if (m_quiet || !objc::responds(m_delegate, selector))
        return;
    runReporting([&] { objc::send<void>(m_delegate, selector, makeNotification(notification, m_view)); });
}

} // namespace cocoa::appkit
