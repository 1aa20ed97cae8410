#include "platform/rendo/ui/controls/Label.h"

#include "platform/cocoa/appkit/drawing/ColorObjects.h"
#include "platform/cocoa/appkit/drawing/DrawingQt.h"
#include "platform/cocoa/appkit/drawing/FontMatching.h"
#include "platform/cocoa/appkit/drawing/FontObjects.h"
#include "platform/cocoa/appkit/drawing/TextObjects.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/objc/Loader.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/ui/controls/QtValues.h"

#include <QApplication>
#include <QLabel>

#include <functional>

namespace rendo {

namespace {

constexpr double kSystemFontSize = 13;
constexpr double kSmallSystemFontSize = 11;

// RDOLabelView is a label's view, a text field; its cell (RDOLabelCell) holds the native text and
// hands each new value to the label that shows it.
struct LabelCellIvars {
    cocoa::Retained value;
    std::function<void(id)> show;
};

objc::Ivars<LabelCellIvars> s_cell;

id cellOf(id view) {
    return objc::send<id>(view, "cell"_sel);
}

void setAttributedStringValue(id self, SEL, id value) {
    LabelCellIvars& data = s_cell(self);
    data.value = cocoa::Retained::copyOf(value);
    if (data.show)
        data.show(data.value.get());
}

id stringValue(id self, SEL) {
    id value = s_cell(self).value.get();
    return value ? objc::send<id>(value, "string"_sel) : cocoa::makeNSString("");
}

void registerLabelClasses() {
    objc::ClassBuilder("RDOLabelCell", "NSCell")
        .storage(s_cell)
        .method("attributedStringValue", [](id self, SEL) { return s_cell(self).value.get(); })
        .method("setAttributedStringValue:", &setAttributedStringValue)
        .method("stringValue", &stringValue)
        .registerClass();
    objc::ClassBuilder("RDOLabelView", "RDOTextField")
        .classMethod("cellClass", [](id, SEL) { return reinterpret_cast<id>(objc_getClass("RDOLabelCell")); })
        .registerClass();
}

objc::ClassLoader s_labelLoader { objc::LoadOrder::Late, &registerLabelClasses };

// The first run's attribute of that name; nil when there is none.
id firstAttribute(id text, const char* name) {
    const auto& runs = cocoa::drawing::attributedTextOf(text).runs;
    if (runs.empty())
        return nil;
    return objc::send<id>(runs.front().attributes.get(), "objectForKey:"_sel, cocoa::makeNSString(name));
}

// A font's name ("DejaVuSans-Bold") chooses exactly that face; any other name is taken as a family.
QFont namedFont(const String& name) {
    const QString family = detail::toQString(name);
    if (auto face = cocoa::drawing::fontNamed(family))
        return *face;
    QFont font = QApplication::font();
    font.setFamily(family);
    return font;
}

} // namespace

Label::Label()
    : HostedControl("RDOLabelView") {
    hostWhenMade([this] { return makeLabel(); });
    s_cell(cellOf(objc::toId(Handle()))).show = [this](id text) { showAttributedText(text); };
}

Label::~Label() {
    s_cell(cellOf(objc::toId(Handle()))).show = nullptr;
}

QLabel* Label::makeLabel() const {
    auto* shown = new QLabel;
    shown->setTextFormat(Qt::PlainText);
    shown->setText(detail::toQString(m_text));
    applyFont(*shown);
    applyTextColor(*shown);
    applyAlignment(*shown);
    shown->setWordWrap(m_multiline);
    applySelectable(*shown);
    shown->setAutoFillBackground(!m_transparent);
    return shown;
}

// Nil shows no text. Native text shows with its own font, colour and alignment until the next
// property change, which the QLabel alone keeps: it is made now.
void Label::showAttributedText(id text) {
    auto* shown = static_cast<QLabel*>(requireHostedWidget());
    if (!text) {
        m_text = String();
        shown->clear();
        return;
    }
    shown->setText(cocoa::drawing::attributedTextOf(text).text);
    m_text = detail::fromQString(shown->text());
    if (id font = firstAttribute(text, "NSFont"); cocoa::drawing::isFont(font)) {
        QFont shownFont = cocoa::drawing::qFontOf(font);
        shownFont.setPixelSize(qRound(cocoa::drawing::pointSizeOf(font)));
        shown->setFont(shownFont);
    }
    if (auto color = cocoa::drawing::colorComponents(firstAttribute(text, "NSColor"))) {
        QPalette palette;
        palette.setColor(QPalette::WindowText, cocoa::drawing::toQColor(*color));
        shown->setPalette(palette);
    }
    const NSTextAlignment alignment =
        cocoa::drawing::paragraphDataOf(firstAttribute(text, "NSParagraphStyle")).alignment;
    shown->setAlignment(cocoa::toQtAlignment(alignment) | (m_multiline ? Qt::AlignTop : Qt::AlignVCenter));
}

QLabel* Label::madeLabel() const {
    return static_cast<QLabel*>(hostedWidget());
}

String Label::Text() const {
    return m_text;
}

void Label::setText(const String& text) {
    m_text = text;
    if (QLabel* shown = madeLabel())
        shown->setText(detail::toQString(text));
}

void Label::setTextColor(Color color) {
    m_textColor = color;
    if (QLabel* shown = madeLabel())
        applyTextColor(*shown);
}

void Label::setFontName(const String& name) {
    m_fontName = name;
    if (QLabel* shown = madeLabel())
        applyFont(*shown);
}

void Label::setFontSize(double size) {
    if (size < 0)
        throw InvalidArgumentException("A font size cannot be negative.");
    m_fontSize = size;
    if (QLabel* shown = madeLabel())
        applyFont(*shown);
}

void Label::setBold(bool bold) {
    m_bold = bold;
    if (QLabel* shown = madeLabel())
        applyFont(*shown);
}

void Label::setItalic(bool italic) {
    m_italic = italic;
    if (QLabel* shown = madeLabel())
        applyFont(*shown);
}

void Label::setUnderline(bool underline) {
    m_underline = underline;
    if (QLabel* shown = madeLabel())
        applyFont(*shown);
}

void Label::setTextAlignment(TextAlignments alignment) {
    m_alignment = alignment;
    if (QLabel* shown = madeLabel())
        applyAlignment(*shown);
}

void Label::setMultiline(bool multiline) {
    m_multiline = multiline;
    if (QLabel* shown = madeLabel()) {
        shown->setWordWrap(multiline);
        applyAlignment(*shown);
    }
}

void Label::setSelectable(bool selectable) {
    m_selectable = selectable;
    if (QLabel* shown = madeLabel())
        applySelectable(*shown);
}

void Label::setTransparent(bool transparent) {
    m_transparent = transparent;
    if (QLabel* shown = madeLabel())
        shown->setAutoFillBackground(!transparent);
}

void Label::applyFont(QLabel& shown) const {
    const bool small = m_fontName == "SmallSystem";
    QFont font = small || m_fontName == "System" ? QApplication::font() : namedFont(m_fontName);
    // The framework's points are Qt's device-independent pixels.
    font.setPixelSize(qRound(m_fontSize > 0 ? m_fontSize : small ? kSmallSystemFontSize : kSystemFontSize));
    // Unless Bold or Italic is set, the face keeps the weight and slant its name chose.
    if (m_bold)
        font.setBold(true);
    if (m_italic)
        font.setItalic(true);
    font.setUnderline(m_underline);
    shown.setFont(font);
}

// Only the colour set is the label's own; every other role, and the text colour until one is set,
// comes from the window or view the label is in.
void Label::applyTextColor(QLabel& shown) const {
    QPalette palette;
    if (m_textColor)
        palette.setColor(QPalette::WindowText, detail::toQColor(*m_textColor));
    shown.setPalette(palette);
}

// A single line sits in the middle of the label's height, several lines start at its top.
void Label::applyAlignment(QLabel& shown) const {
    shown.setAlignment(detail::horizontalAlignment(m_alignment) |
                       (m_multiline ? Qt::AlignTop : Qt::AlignVCenter));
}

void Label::applySelectable(QLabel& shown) const {
    shown.setTextInteractionFlags(m_selectable ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                               : Qt::NoTextInteraction);
}

} // namespace rendo
