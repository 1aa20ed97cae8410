// The text view's share of AppKit's text services: the find interface (TextFinding.cpp), the font
// panel (the view tells the font manager the selection's font and applies what the manager converts
// in changeFont:) and the link panel (sets or removes the selection's link).

#include "platform/cocoa/appkit/drawing/FontMatching.h"
#include "platform/cocoa/appkit/text/TextEditor.h"
#include "platform/cocoa/appkit/text/TextView.h"

#include "platform/cocoa/appkit/drawing/FontObjects.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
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

namespace cocoa::appkit {

namespace {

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
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(6, 2, 6, 2);
        m_field = new QLineEdit(this);
        m_field->setPlaceholderText(QStringLiteral("Address"));
        m_field->setText(editor.textCursor().charFormat().anchorHref());
        auto* set = new QPushButton(QStringLiteral("Set"), this);
        auto* remove = new QPushButton(QStringLiteral("Remove"), this);
        layout->addWidget(m_field);
        layout->addWidget(set);
        layout->addWidget(remove);
        connect(set, &QPushButton::clicked, this, [this] { apply(m_field->text()); });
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

void addTextServiceMethods(objc::ClassBuilder& builder) {
    addFindMethods(builder);
    builder.method("changeFont:", &changeFont).method("orderFrontLinkPanel:", [](id self, SEL, id) {
        auto* panel = new LinkPanel(*textEditorOf(self));
        panel->show();
        panel->raise();
    });
}

} // namespace cocoa::appkit
