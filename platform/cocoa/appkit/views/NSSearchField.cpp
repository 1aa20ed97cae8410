// NSSearchField and NSSearchFieldCell on a QLineEdit with a search icon and a clear button. Every
// edit a person makes tells the delegate (controlTextDidChange:) and, unless the field sends the
// whole string only, sends the action at once or after a short pause; Return and the search icon
// send it in every mode. Text set by code (setStringValue:, nil clears) tells nobody. Not being
// edited, the field shows its text from the start. The cell keeps scrolling, background and
// placeholder; the placeholder shows in the line edit.

#include "platform/cocoa/appkit/AppKitHooks.h"
#include "platform/cocoa/appkit/drawing/IconTheme.h"
#include "platform/cocoa/appkit/views/ControlClasses.h"
#include "platform/cocoa/appkit/views/LineStartQt.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/foundation/FoundationSupport.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/objc/Loader.h"
#include "platform/objc/ObjC.h"

#include <QAction>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

namespace cocoa::appkit {

namespace {

// How long typing pauses before a field that does not send immediately sends its action.
constexpr int kSearchPauseMs = 500;

struct SearchFieldIvars {
    id delegate { nil }; // not retained, as AppKit keeps it
    bool sendsWholeSearchString { false };
    bool sendsSearchStringImmediately { false };
    QPointer<QLineEdit> edit;
    QPointer<QTimer> pause;
    // What the edit's signals and the pause send from the field through; it goes with the field,
    // while the edit goes later (a view's widget is deleted later).
    QPointer<QObject> link;
};

struct SearchFieldCellIvars {
    Retained placeholder;
    bool scrollable { false };
    bool drawsBackground { false };
};

objc::Ivars<SearchFieldIvars> s_searchField;
objc::Ivars<SearchFieldCellIvars> s_searchCell;

// The theme's search icon, else a drawn magnifier.
QIcon searchIcon() {
    if (QIcon icon = drawing::themeIcon(QStringLiteral("edit-find")); !icon.isNull())
        return icon;
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(110, 110, 110), 1.6));
    painter.drawEllipse(QRectF(2.5, 2.5, 8, 8));
    painter.drawLine(QPointF(9.5, 9.5), QPointF(13.5, 13.5));
    return QIcon(pixmap);
}

void sendSearchAction(id self) {
    runReporting([self] {
        objc::send<BOOL>(self, "sendAction:to:"_sel, objc::send<SEL>(self, "action"_sel),
                         objc::send<id>(self, "target"_sel));
    });
}

void tellTextChanged(id self) {
    runReporting([self] {
        id delegate = s_searchField(self).delegate;
        if (!delegate || !objc::send<BOOL>(delegate, "respondsToSelector:"_sel, "controlTextDidChange:"_sel))
            return;
        id notification = objc::send<id>(reinterpret_cast<id>(requireClass("NSNotification")),
                                         "notificationWithName:object:userInfo:"_sel,
                                         fromQString("NSControlTextDidChangeNotification"), self, id(nil));
        objc::send<void>(delegate, "controlTextDidChange:"_sel, notification);
    });
}

void searchTextEdited(id self) {
    tellTextChanged(self);
    const SearchFieldIvars& data = s_searchField(self);
    if (data.sendsWholeSearchString)
        return;
    if (data.sendsSearchStringImmediately)
        sendSearchAction(self);
    else if (data.pause)
        data.pause->start();
}

// The widget goes with the view, so its connections never outlive the id they send from.
void hostSearchEdit(id self) {
    auto* edit = new StartShowingLineEdit;
    edit->setClearButtonEnabled(true);
    QAction* search = edit->addAction(searchIcon(), QLineEdit::LeadingPosition);
    auto* pause = new QTimer(edit);
    pause->setSingleShot(true);
    pause->setInterval(kSearchPauseMs);
    auto* link = new QObject(edit);
    s_searchField(self).edit = edit;
    s_searchField(self).pause = pause;
    s_searchField(self).link = link;
    cocoa::hostWidget(self, edit);
    QObject::connect(edit, &QLineEdit::textEdited, link, [self] { searchTextEdited(self); });
    QObject::connect(edit, &QLineEdit::returnPressed, link, [self] { sendSearchAction(self); });
    QObject::connect(search, &QAction::triggered, link, [self] { sendSearchAction(self); });
    QObject::connect(pause, &QTimer::timeout, link, [self] { sendSearchAction(self); });
}

void deallocSearchField(id self, SEL) {
    delete s_searchField(self).link;
    objc_super super { self, objc_getClass("NSTextField") };
    objc_msgSendSuper<void>(&super, "dealloc"_sel);
}

id initSearchFieldWithFrame(id self, SEL, NSRect frame) {
    objc_super super { self, objc_getClass("NSTextField") };
    self = objc_msgSendSuper<id>(&super, "initWithFrame:"_sel, frame);
    if (self)
        hostSearchEdit(self);
    return self;
}

void setSearchStringValue(id self, SEL, id value) {
    if (QLineEdit* edit = s_searchField(self).edit) {
        edit->setText(value ? toQString(value) : QString());
        showStartUnlessEdited(*edit);
    }
}

id searchStringValue(id self, SEL) {
    QLineEdit* edit = s_searchField(self).edit;
    return fromQString(edit ? edit->text() : QString());
}

void setSearchFieldEnabled(id self, SEL cmd, BOOL enabled) {
    objc_super super { self, objc_getClass("NSTextField") };
    objc_msgSendSuper<void>(&super, cmd, enabled);
    if (QLineEdit* edit = s_searchField(self).edit)
        edit->setEnabled(enabled);
}

// The line edit of the field that owns the cell; nullptr when there is none.
QLineEdit* editOfCell(id cell) {
    id view = objc::send<id>(cell, "controlView"_sel);
    return view && isKind(view, requireClass("NSSearchField")) ? s_searchField(view).edit.data() : nullptr;
}

void setCellPlaceholder(id self, SEL, id placeholder) {
    s_searchCell(self).placeholder = Retained::copyOf(placeholder);
    if (QLineEdit* edit = editOfCell(self))
        edit->setPlaceholderText(placeholder ? toQString(placeholder) : QString());
}

void registerSearchFieldCell() {
    objc::ClassBuilder("NSSearchFieldCell", "NSCell")
        .storage(s_searchCell)
        .method("placeholderString", [](id self, SEL) { return s_searchCell(self).placeholder.get(); })
        .method("setPlaceholderString:", &setCellPlaceholder)
        .method("isScrollable", [](id self, SEL) -> BOOL { return s_searchCell(self).scrollable; })
        .method("setScrollable:", [](id self, SEL, BOOL on) { s_searchCell(self).scrollable = on; })
        .method("drawsBackground", [](id self, SEL) -> BOOL { return s_searchCell(self).drawsBackground; })
        .method("setDrawsBackground:", [](id self, SEL, BOOL on) { s_searchCell(self).drawsBackground = on; })
        .registerClass();
}

template <bool SearchFieldIvars::*field>
void addSearchFlag(objc::ClassBuilder& builder, const char* getter, const char* setter) {
    builder.method(getter, [](id self, SEL) -> BOOL { return s_searchField(self).*field; })
        .method(setter, [](id self, SEL, BOOL on) { s_searchField(self).*field = on; });
}

void registerSearchField() {
    objc::declareProtocol("NSSearchFieldDelegate", { "NSTextFieldDelegate" });
    registerSearchFieldCell();
    objc::ClassBuilder builder("NSSearchField", "NSTextField");
    builder.storage(s_searchField)
        .classMethod("cellClass",
                     [](id, SEL) { return reinterpret_cast<id>(requireClass("NSSearchFieldCell")); })
        .method("initWithFrame:", &initSearchFieldWithFrame)
        .method("dealloc", &deallocSearchField)
        .method("delegate", [](id self, SEL) { return s_searchField(self).delegate; })
        .method("setDelegate:", [](id self, SEL, id delegate) { s_searchField(self).delegate = delegate; })
        .method("stringValue", &searchStringValue)
        .method("setStringValue:", &setSearchStringValue)
        .method("setEnabled:", &setSearchFieldEnabled)
        .method("acceptsFirstResponder", &acceptsFocusWhenEnabled);
    addSearchFlag<&SearchFieldIvars::sendsWholeSearchString>(builder, "sendsWholeSearchString",
                                                             "setSendsWholeSearchString:");
    addSearchFlag<&SearchFieldIvars::sendsSearchStringImmediately>(builder, "sendsSearchStringImmediately",
                                                                   "setSendsSearchStringImmediately:");
    builder.registerClass();
}

objc::ClassLoader s_searchFieldLoader { objc::LoadOrder::Late, &registerSearchField };

} // namespace

} // namespace cocoa::appkit
