#include "platform/rendo/ui/controls/Label.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/ui/controls/QtValues.h"

#include <QApplication>
#include <QLabel>

namespace rendo {

namespace {

constexpr double kSystemFontSize = 13;
constexpr double kSmallSystemFontSize = 11;

} // namespace

Label::Label()
    : HostedControl(new QLabel) {
    label()->setTextFormat(Qt::PlainText);
    applyFont();
    applyTextColor();
    applyAlignment();
}

QLabel* Label::label() const {
    return static_cast<QLabel*>(hostedWidget());
}

String Label::Text() const {
    return detail::fromQString(label()->text());
}

void Label::setText(const String& text) {
    label()->setText(detail::toQString(text));
}

void Label::setTextColor(Color color) {
    m_textColor = color;
    applyTextColor();
}

void Label::setFontName(const String& name) {
    m_fontName = name;
    applyFont();
}

void Label::setFontSize(double size) {
    if (size < 0)
        throw InvalidArgumentException("A font size cannot be negative.");
    m_fontSize = size;
    applyFont();
}

void Label::setBold(bool bold) {
    m_bold = bold;
    applyFont();
}

void Label::setItalic(bool italic) {
    m_italic = italic;
    applyFont();
}

void Label::setUnderline(bool underline) {
    m_underline = underline;
    applyFont();
}

void Label::setTextAlignment(TextAlignments alignment) {
    m_alignment = alignment;
    applyAlignment();
}

void Label::setMultiline(bool multiline) {
    m_multiline = multiline;
    label()->setWordWrap(multiline);
    applyAlignment();
}

void Label::setSelectable(bool selectable) {
    m_selectable = selectable;
    label()->setTextInteractionFlags(selectable ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                                : Qt::NoTextInteraction);
}

void Label::setTransparent(bool transparent) {
    m_transparent = transparent;
    label()->setAutoFillBackground(!transparent);
}

void Label::applyFont() {
    const bool small = m_fontName == "SmallSystem";
    QFont font = QApplication::font();
    if (!small && m_fontName != "System")
        font.setFamily(detail::toQString(m_fontName));
    // The framework's points are Qt's device-independent pixels.
    font.setPixelSize(qRound(m_fontSize > 0 ? m_fontSize : small ? kSmallSystemFontSize : kSystemFontSize));
    font.setBold(m_bold);
    font.setItalic(m_italic);
    font.setUnderline(m_underline);
    label()->setFont(font);
}

void Label::applyTextColor() {
    QPalette palette = label()->palette();
    palette.setColor(QPalette::WindowText, detail::toQColor(m_textColor));
    label()->setPalette(palette);
}

// A single line sits in the middle of the label's height, several lines start at its top.
void Label::applyAlignment() {
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (m_alignment == TextAlignments::Center)
        horizontal = Qt::AlignHCenter;
    else if (m_alignment == TextAlignments::Right)
        horizontal = Qt::AlignRight;
    label()->setAlignment(horizontal | (m_multiline ? Qt::AlignTop : Qt::AlignVCenter));
}

} // namespace rendo
