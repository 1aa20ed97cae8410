// The text view's find interface: one shared find window, or a find bar at the top of the scroll
// view that encloses the view. Both search alike (on from the selection, or back from it, round past
// the end), say "Not found" when nothing matches, and mark the match in the text while the keyboard
// is in their field: a text view that hides its unfocused selection would show nothing there.

#include "platform/cocoa/appkit/text/TextEditor.h"
#include "platform/cocoa/appkit/text/TextView.h"
#include "platform/cocoa/appkit/text/detail/OwnText.h"
#include "platform/cocoa/appkit/text/detail/ShownInsertions.h"

#include "platform/cocoa/appkit/application/Appearance.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/appkit/windows/Screens.h"
#include "platform/objc/ClassBuilder.h"
#include "platform/objc/Loader.h"
#include "platform/objc/ObjC.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <utility>

namespace cocoa::appkit {

namespace {

// NSTextFinderAction values.
constexpr NSInteger kShowFindInterface = 1;
constexpr NSInteger kNextMatch = 2;
constexpr NSInteger kPreviousMatch = 3;
constexpr NSInteger kHideFindInterface = 11;
constexpr double kFindBarHeight = 28;

enum class FindDirection { Next, Previous };

// What was searched for last, by the window or a bar: Find Next looks for it again.
QString& lastSearch() {
    static QString text;
    return text;
}

// Where `text` first lies in the document's own text, regardless of case, a no-break space matching a
// blank: on from the selection's end (back from before its start for Previous), then round from the
// other end; -1 where it lies nowhere. The characters put in only to show the text are not searched,
// so a word the reader broke is found whole.
qsizetype matchIn(const OwnText& own, const QString& text, const QTextCursor& selection,
                  FindDirection direction) {
    if (direction == FindDirection::Next) {
        const qsizetype match =
            own.text().indexOf(text, own.indexAt(selection.selectionEnd()), Qt::CaseInsensitive);
        return match >= 0 ? match : own.text().indexOf(text, 0, Qt::CaseInsensitive);
    }
    const qsizetype start = own.indexAt(selection.selectionStart());
    const qsizetype match = start > 0 ? own.text().lastIndexOf(text, start - 1, Qt::CaseInsensitive) : -1;
    return match >= 0 ? match : own.text().lastIndexOf(text, -1, Qt::CaseInsensitive);
}

// A match becomes the selection, which the editor scrolls into sight, and is marked while the keyboard
// is elsewhere; no match leaves the selection as it was.
bool findMatch(TextEditor& editor, const QString& text, FindDirection direction) {
    lastSearch() = text;
    if (text.isEmpty()) {
        editor.setFindIndicator(QTextCursor());
        return false;
    }
    QTextDocument& document = *editor.document();
    const OwnText& own = editor.shownInsertions().searchedText();
    const qsizetype match = matchIn(own, text, editor.textCursor(), direction);
    if (match >= 0) {
        const auto [from, to] = own.range(match, match + text.size());
        QTextCursor found(&document);
        found.setPosition(from);
        found.setPosition(to, QTextCursor::KeepAnchor);
        editor.setTextCursor(found);
    }
    editor.setFindIndicator(match >= 0 ? editor.textCursor() : QTextCursor());
    return match >= 0;
}

id scrollViewOf(id textView) {
    id superview = objc::send<id>(textView, "superview"_sel);
    return superview && objc::responds(superview, "setFindBarVisible:") &&
                   objc::send<id>(superview, "documentView"_sel) == textView
               ? superview
               : nil;
}

// The selection's rectangle on the desktop (Qt's global coordinates); one over several lines takes
// the view's width.
QRect selectionOnScreen(TextEditor& editor) {
    QTextCursor start = editor.textCursor();
    QTextCursor end = start;
    start.setPosition(start.selectionStart());
    end.setPosition(end.selectionEnd());
    const QRect first = editor.cursorRect(start);
    const QRect last = editor.cursorRect(end);
    QRect area = first.united(last);
    if (last.top() != first.top())
        area = QRect(0, area.top(), editor.viewport()->width(), area.height());
    return QRect(editor.viewport()->mapToGlobal(area.topLeft()), area.size());
}

// Moves the window, where it covers `area`, to just below it, or above it where the screen ends
// first: Qt centres a new dialog over the active window, which is where the text is.
void moveClearOf(QWidget& window, const QRect& area) {
    constexpr int kGap = 8;
    const QRect frame = window.frameGeometry();
    if (!frame.intersects(area))
        return;
    const QRect screen = screens()[screenIndexFor(area)].available;
    int top = area.bottom() + 1 + kGap;
    if (top + frame.height() > screen.bottom() + 1)
        top = std::max(screen.top(), area.top() - kGap - frame.height());
    window.move(frame.left(), top);
}

// The window has room for worded buttons and a wide field; the bar, as wide as the text, gives its
// field the room and its buttons arrows.
enum class FindStyle { Window, Bar };

// The row both interfaces show, laid out in their widget: the search field, "Not found" after a
// search that found nothing, "Previous" and "Next". In the field Return finds the next match,
// Shift-Return the previous one, and Escape dismisses the interface. The mark of the last match goes
// when the interface hides.
class FindControls final : public QObject {
public:
    FindControls(QWidget& owner, FindStyle style, std::function<void()> dismiss)
        : QObject(&owner)
        , m_dismiss(std::move(dismiss))
        , m_layout(new QHBoxLayout(&owner))
        , m_field(new QLineEdit(&owner))
        , m_notFound(new QLabel(QStringLiteral("Not found"), &owner)) {
        m_layout->setContentsMargins(6, 2, 6, 2);
        m_field->setPlaceholderText(QStringLiteral("Search"));
        m_field->installEventFilter(this);
        owner.installEventFilter(this);
        // Its room stays kept while it is hidden: the interface keeps its width and its buttons
        // stay in place when it shows.
        QSizePolicy keepsRoom = m_notFound->sizePolicy();
        keepsRoom.setRetainSizeWhenHidden(true);
        m_notFound->setSizePolicy(keepsRoom);
        m_notFound->hide();
        m_layout->addWidget(m_field, 1);
        m_layout->addWidget(m_notFound);
        addButton(style, "Previous", FindDirection::Previous);
        addButton(style, "Next", FindDirection::Next);
        if (style == FindStyle::Window)
            m_field->setMinimumWidth(200);
        connect(m_field, &QLineEdit::textEdited, this, [this] { m_notFound->hide(); });
    }

    QLineEdit& field() const { return *m_field; }
    QHBoxLayout& layout() const { return *m_layout; }
    // The editor searched; nullptr once it is gone.
    TextEditor* target() const { return m_target.data(); }
    void setTarget(TextEditor& editor) {
        if (m_target && m_target != &editor)
            m_target->setFindIndicator(QTextCursor());
        m_target = &editor;
    }
    // Each change of the field searches at once, from where the last match began.
    void searchAsTyped() {
        connect(m_field, &QLineEdit::textEdited, this, [this] {
            if (m_target) {
                QTextCursor start = m_target->textCursor();
                start.setPosition(start.selectionStart());
                m_target->setTextCursor(start);
                search(FindDirection::Next);
            }
        });
    }
    // The keyboard goes to the field, its text selected, so what is typed next replaces it.
    void focusField() {
        m_field->setFocus(Qt::ShortcutFocusReason);
        m_field->selectAll();
    }
    std::function<void()> onFound;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Hide && m_target)
            m_target->setFindIndicator(QTextCursor());
        if (watched != m_field || event->type() != QEvent::KeyPress)
            return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
            search(key.modifiers() & Qt::ShiftModifier ? FindDirection::Previous : FindDirection::Next);
            return true;
        }
        if (key.key() == Qt::Key_Escape) {
            m_dismiss();
            return true;
        }
        return false;
    }

private:
    void addButton(FindStyle style, const char* caption, FindDirection direction) {
        auto* button = new QPushButton(QString::fromUtf8(caption), m_field->parentWidget());
        if (style == FindStyle::Bar) {
            constexpr int kArrowWidth = 28;
            button->setText(direction == FindDirection::Previous ? QStringLiteral("<") : QStringLiteral(">"));
            button->setToolTip(QString::fromUtf8(caption));
            button->setFixedWidth(kArrowWidth);
        }
        button->setAutoDefault(false);
        // A click leaves the keyboard in the field, so Return goes on searching.
        button->setFocusPolicy(Qt::TabFocus);
        m_layout->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, direction] { search(direction); });
    }

    void search(FindDirection direction) {
        if (!m_target)
            return;
        const bool found = findMatch(*m_target, m_field->text(), direction);
        m_notFound->setVisible(!found && !m_field->text().isEmpty());
        if (found && onFound)
            onFound();
    }

    QPointer<TextEditor> m_target;
    std::function<void()> m_dismiss;
    QHBoxLayout* m_layout;
    QLineEdit* m_field;
    QLabel* m_notFound;
};

// The one find window of the application, searching the text view that showed it last.
class FindWindow final : public QDialog {
public:
    FindWindow()
        : m_controls(new FindControls(*this, FindStyle::Window, [this] { close(); })) {
        setWindowTitle(QStringLiteral("Find"));
        setAttribute(Qt::WA_DeleteOnClose);
        m_controls->onFound = [this] { moveClearOf(*this, selectionOnScreen(*m_controls->target())); };
    }

    // Shown anew or brought forward, the window takes the keyboard: its field is focused with its
    // text selected, so what is typed next goes there and never into the text.
    void showFor(TextEditor& editor) {
        m_controls->setTarget(editor);
        if (!isVisible())
            m_controls->field().setText(lastSearch());
        // The find window takes the appearance of the window whose text it searches.
        applyPanelAppearance(this, &editor);
        show();
        raise();
        activateWindow();
        m_controls->focusField();
    }

private:
    FindControls* m_controls;
};

QPointer<FindWindow>& findWindow() {
    static QPointer<FindWindow> window;
    return window;
}

// The bar searches as it is typed in; "Done" and Escape hide it and give the keyboard back to the
// text.
class FindBar final : public QWidget {
public:
    explicit FindBar(TextEditor& editor)
        : m_controls(new FindControls(*this, FindStyle::Bar, [this] { dismiss(); })) {
        setObjectName(QStringLiteral("findBar"));
        m_controls->setTarget(editor);
        m_controls->searchAsTyped();
        auto* done = new QPushButton(QStringLiteral("Done"), this);
        m_controls->layout().addWidget(done);
        connect(done, &QPushButton::clicked, this, [this] { dismiss(); });
    }

    FindControls& controls() const { return *m_controls; }

private:
    void dismiss() {
        TextEditor* editor = m_controls->target();
        if (!editor)
            return;
        id textView = editor->view();
        if (id window = objc::send<id>(textView, "window"_sel))
            objc::send<BOOL>(window, "makeFirstResponder:"_sel, textView);
        objc::send<void>(scrollViewOf(textView), "setFindBarVisible:"_sel, NO);
    }

    FindControls* m_controls;
};

id makeFindBar(TextEditor& editor) {
    id bar =
        objc::send<id>(objc::send<id>(reinterpret_cast<id>(objc_getClass("KivoFindBarView")), "alloc"_sel),
                       "initWithFrame:"_sel, NSMakeRect(0, 0, 100, kFindBarHeight));
    hostWidget(bar, new FindBar(editor));
    return bar;
}

void showFindBar(id scrollView, TextEditor& editor) {
    id bar = objc::send<id>(scrollView, "findBarView"_sel);
    if (!bar) {
        bar = makeFindBar(editor);
        objc::send<void>(scrollView, "setFindBarView:"_sel, bar);
        objc::send<void>(bar, "release"_sel);
    }
    objc::send<void>(scrollView, "setFindBarVisible:"_sel, YES);
    if (auto* shown = dynamic_cast<FindBar*>(hostedWidgetOfView(bar)))
        shown->controls().focusField();
}

void showFindInterface(id self, TextEditor& editor) {
    id scrollView = scrollViewOf(self);
    if (editor.flag("usesFindBar", false) && scrollView) {
        showFindBar(scrollView, editor);
        return;
    }
    if (!editor.flag("usesFindPanel", false))
        return;
    if (!findWindow())
        findWindow() = new FindWindow();
    findWindow()->showFor(editor);
}

void performTextFinderAction(id self, SEL, id sender) {
    TextEditor& editor = *textEditorOf(self);
    const NSInteger action = sender ? objc::send<NSInteger>(sender, "tag"_sel) : kShowFindInterface;
    if (action == kShowFindInterface)
        showFindInterface(self, editor);
    else if (action == kNextMatch)
        findMatch(editor, lastSearch(), FindDirection::Next);
    else if (action == kPreviousMatch)
        findMatch(editor, lastSearch(), FindDirection::Previous);
    else if (action == kHideFindInterface && scrollViewOf(self))
        objc::send<void>(scrollViewOf(self), "setFindBarVisible:"_sel, NO);
}

// The bar's view takes the keyboard for the field it hosts (a plain view refuses the first
// responder, and the window gave the focus back to the text), and Tab reaches the field too.
void registerFindBarView() {
    objc::ClassBuilder("KivoFindBarView", "NSView")
        .method("acceptsFirstResponder", [](id, SEL) -> BOOL { return YES; })
        .registerClass();
}

objc::ClassLoader s_findBarViewLoader { objc::LoadOrder::AppKitSubclasses, &registerFindBarView };

} // namespace

// The find panel and the find bar exclude each other: turning one on turns the other off.
void addFindMethods(objc::ClassBuilder& builder) {
    builder
        .method("usesFindPanel",
                [](id self, SEL) -> BOOL { return textEditorOf(self)->flag("usesFindPanel", false); })
        .method("setUsesFindPanel:",
                [](id self, SEL, BOOL uses) {
                    TextEditor& editor = *textEditorOf(self);
                    editor.setFlag("usesFindPanel", uses);
                    if (uses)
                        editor.setFlag("usesFindBar", false);
                })
        .method("setUsesFindBar:",
                [](id self, SEL, BOOL uses) {
                    TextEditor& editor = *textEditorOf(self);
                    editor.setFlag("usesFindBar", uses);
                    if (uses)
                        editor.setFlag("usesFindPanel", false);
                    else if (id scrollView = scrollViewOf(self))
                        objc::send<void>(scrollView, "setFindBarVisible:"_sel, NO);
                })
        .method("performTextFinderAction:", &performTextFinderAction)
        .method("performFindPanelAction:", &performTextFinderAction);
}

} // namespace cocoa::appkit
