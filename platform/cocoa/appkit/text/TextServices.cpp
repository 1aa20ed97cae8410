// The text view's share of AppKit's text services: the find interface (one shared find window, or
// a find bar at the top of the scroll view that encloses the view), the font panel (the view tells
// the font manager the selection's font and applies what the manager converts in changeFont:) and
// the link panel (sets or removes the selection's link).

#include "platform/cocoa/appkit/drawing/FontMatching.h"
#include "platform/cocoa/appkit/text/TextEditor.h"
#include "platform/cocoa/appkit/text/TextView.h"

#include "platform/cocoa/appkit/application/Appearance.h"
#include "platform/cocoa/appkit/drawing/FontObjects.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/appkit/windows/Screens.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/objc/ClassBuilder.h"
#include "platform/objc/ObjC.h"

#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QTextCharFormat>

#include <algorithm>

namespace cocoa::appkit {

namespace {

// NSTextFinderAction values.
constexpr NSInteger kShowFindInterface = 1;
constexpr NSInteger kNextMatch = 2;
constexpr NSInteger kHideFindInterface = 11;
constexpr double kFindBarHeight = 28;

// What was searched for last, by the window or a bar: Find Next looks for it again.
QString& lastSearch() {
    static QString text;
    return text;
}

// From the insertion point on, then from the top; the match becomes the selection.
bool findNext(TextEditor& editor, const QString& text) {
    lastSearch() = text;
    if (text.isEmpty())
        return false;
    if (editor.find(text))
        return true;
    editor.moveCursor(QTextCursor::Start);
    return editor.find(text);
}

// A line to type into and a button beside it; Return and the button search.
struct SearchRow {
    QLineEdit* field;
    QPushButton* next;
};

SearchRow addSearchRow(QWidget& owner, const char* buttonCaption) {
    auto* layout = new QHBoxLayout(&owner);
    layout->setContentsMargins(6, 2, 6, 2);
    SearchRow row { new QLineEdit(&owner), new QPushButton(QString::fromUtf8(buttonCaption), &owner) };
    row.field->setPlaceholderText(QStringLiteral("Search"));
    layout->addWidget(row.field);
    layout->addWidget(row.next);
    return row;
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

// The one find window of the application, searching the text view that showed it last.
class FindWindow final : public QDialog {
public:
    FindWindow() {
        setWindowTitle(QStringLiteral("Find"));
        setAttribute(Qt::WA_DeleteOnClose);
        const SearchRow row = addSearchRow(*this, "Next");
        m_field = row.field;
        connect(row.next, &QPushButton::clicked, this, [this] { search(); });
        connect(m_field, &QLineEdit::returnPressed, this, [this] { search(); });
    }

    void showFor(TextEditor& editor) {
        m_editor = &editor;
        m_field->setText(lastSearch());
        // The find window takes the appearance of the window whose text it searches.
        applyPanelAppearance(this, &editor);
        show();
        raise();
    }
    QLineEdit& field() const { return *m_field; }

private:
    void search() {
        if (m_editor && findNext(*m_editor, m_field->text()))
            moveClearOf(*this, selectionOnScreen(*m_editor));
    }

    QLineEdit* m_field;
    QPointer<TextEditor> m_editor;
};

QPointer<FindWindow>& findWindow() {
    static QPointer<FindWindow> window;
    return window;
}

id scrollViewOf(id textView) {
    id superview = objc::send<id>(textView, "superview"_sel);
    return superview && objc::responds(superview, "setFindBarVisible:") &&
                   objc::send<id>(superview, "documentView"_sel) == textView
               ? superview
               : nil;
}

// The bar: an NSView hosting a search field that searches as it is typed in.
id makeFindBar(TextEditor& editor) {
    id bar = objc::send<id>(objc::send<id>(reinterpret_cast<id>(objc_getClass("NSView")), "alloc"_sel),
                            "initWithFrame:"_sel, NSMakeRect(0, 0, 100, kFindBarHeight));
    auto* widget = new QWidget();
    widget->setObjectName(QStringLiteral("findBar"));
    const SearchRow row = addSearchRow(*widget, "Done");
    QPointer<TextEditor> target(&editor);
    QObject::connect(row.field, &QLineEdit::textEdited, widget, [target](const QString& text) {
        if (target) {
            target->moveCursor(QTextCursor::Start);
            findNext(*target, text);
        }
    });
    QObject::connect(row.field, &QLineEdit::returnPressed, widget, [target, field = row.field] {
        if (target)
            findNext(*target, field->text());
    });
    QObject::connect(row.next, &QPushButton::clicked, widget, [target] {
        if (target)
            objc::send<void>(scrollViewOf(target->view()), "setFindBarVisible:"_sel, NO);
    });
    hostWidget(bar, widget);
    return bar;
}

void showFindInterface(id self, TextEditor& editor) {
    id scrollView = scrollViewOf(self);
    if (editor.flag("usesFindBar", false) && scrollView) {
        if (!objc::send<id>(scrollView, "findBarView"_sel)) {
            id bar = makeFindBar(editor);
            objc::send<void>(scrollView, "setFindBarView:"_sel, bar);
            objc::send<void>(bar, "release"_sel);
        }
        objc::send<void>(scrollView, "setFindBarVisible:"_sel, YES);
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
        findNext(editor, lastSearch());
    else if (action == kHideFindInterface && scrollViewOf(self))
        objc::send<void>(scrollViewOf(self), "setFindBarVisible:"_sel, NO);
}

// The selection's font, from its first character, as an NSFont.
id selectionFont(TextEditor& editor) {
    QTextCursor cursor = editor.textCursor();
    if (cursor.hasSelection()) {
        cursor.setPosition(cursor.selectionStart());
        cursor.movePosition(QTextCursor::NextCharacter);
    }
    const QFont font = cursor.charFormat().font().resolve(editor.document()->defaultFont());
    return drawing::newFont(font, drawing::pointsOfDocumentSize(font.pointSizeF()));
}

id fontManager() {
    return objc::send<id>(reinterpret_cast<id>(objc_getClass("NSFontManager")), "sharedFontManager"_sel);
}

void changeFont(id self, SEL, id sender) {
    TextEditor& editor = *textEditorOf(self);
    id converted = objc::send<id>(sender ? sender : fontManager(), "convertFont:"_sel, selectionFont(editor));
    if (!drawing::isFont(converted))
        return;
    QFont font = drawing::qFontOf(converted);
    font.setPointSizeF(drawing::documentPointSize(drawing::pointSizeOf(converted)));
    QTextCharFormat format;
    format.setFont(font, QTextCharFormat::FontPropertiesSpecifiedOnly);
    editor.mergeCurrentCharFormat(format);
}

// The link panel: the address of the selection's link, set or removed for the selection.
class LinkPanel final : public QDialog {
public:
    explicit LinkPanel(TextEditor& editor)
        : m_editor(&editor) {
        setWindowTitle(QStringLiteral("Link"));
        setAttribute(Qt::WA_DeleteOnClose);
        const SearchRow row = addSearchRow(*this, "Set");
        m_field = row.field;
        m_field->setPlaceholderText(QStringLiteral("Address"));
        m_field->setText(editor.textCursor().charFormat().anchorHref());
        auto* remove = new QPushButton(QStringLiteral("Remove"), this);
        layout()->addWidget(remove);
        connect(row.next, &QPushButton::clicked, this, [this] { apply(m_field->text()); });
        connect(m_field, &QLineEdit::returnPressed, this, [this] { apply(m_field->text()); });
        connect(remove, &QPushButton::clicked, this, [this] { apply(QString()); });
    }

private:
    void apply(const QString& address) {
        if (m_editor)
            setSelectionLink(*m_editor, address);
        close();
    }

    QLineEdit* m_field;
    QPointer<TextEditor> m_editor;
};

} // namespace

void setSelectionLink(TextEditor& editor, const QString& address) {
    const bool linked = !address.isEmpty();
    QTextCharFormat format;
    format.setAnchor(linked);
    format.setAnchorHref(address);
    format.setFontUnderline(linked);
    format.setForeground(QGuiApplication::palette().color(linked ? QPalette::Link : QPalette::Text));
    editor.textCursor().mergeCharFormat(format);
}

void tellFontManager(TextEditor& editor) {
    if (editor.flag("usesFontPanel", false))
        objc::send<void>(fontManager(), "setSelectedFont:isMultiple:"_sel, selectionFont(editor), NO);
}

// The find panel and the find bar exclude each other: turning one on turns the other off.
static void addFindStyleMethods(objc::ClassBuilder& builder) {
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
        .method("setUsesFindBar:", [](id self, SEL, BOOL uses) {
            TextEditor& editor = *textEditorOf(self);
            editor.setFlag("usesFindBar", uses);
            if (uses)
                editor.setFlag("usesFindPanel", false);
            else if (id scrollView = scrollViewOf(self))
                objc::send<void>(scrollView, "setFindBarVisible:"_sel, NO);
        });
}

void addTextServiceMethods(objc::ClassBuilder& builder) {
    addFindStyleMethods(builder);
    builder.method("performTextFinderAction:", &performTextFinderAction)
        .method("performFindPanelAction:", &performTextFinderAction)
        .method("changeFont:", &changeFont)
        .method("orderFrontLinkPanel:", [](id self, SEL, id) {
            auto* panel = new LinkPanel(*textEditorOf(self));
            panel->show();
            panel->raise();
        });
}

} // namespace cocoa::appkit
