#include "platform/rendo/ui/controls/TextField.h"

#include "platform/cocoa/appkit/views/LineStartQt.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/ui/controls/QtValues.h"
#include "platform/rendo/ui/controls/detail/HostedSignals.h"

#include <QHash>
#include <QLineEdit>

#include <algorithm>

namespace rendo {

namespace {

// What QLineEdit allows when no limit is set.
constexpr int kUnlimitedLength = 32767;

// The Qt input mask of a framework mask; Qt's own mask characters stand for themselves escaped.
QString qtInputMask(const QString& mask) {
    static const QHash<QChar, QString> kPlaceholders {
        { '#', "9" }, { '9', "9" }, { '0', "0" }, { '?', "a" }, { 'L', "A" }, { 'a', "n" },
        { 'A', "N" }, { 'C', "x" }, { '&', "X" }, { '>', ">" }, { '<', "<" },
    };
    static const QString kQtMaskCharacters = "AaNnXx90Dd#HhBb><!\\;[]{}";
    QString qtMask;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        QChar character = mask[i];
        if (character == '\\' && i + 1 < mask.size())
            character = mask[++i];
        else if (kPlaceholders.contains(character)) {
            qtMask += kPlaceholders.value(character);
            continue;
        }
        if (kQtMaskCharacters.contains(character))
            qtMask += '\\';
        qtMask += character;
    }
    return qtMask.isEmpty() ? QString() : qtMask + ";" + QChar(0x2007);
}

} // namespace

TextField::TextField()
    : HostedControl(new cocoa::appkit::StartShowingLineEdit, "RDOTextField") {
    whenSignalled(lineEdit(), &QLineEdit::textChanged, [this](const QString&) { onTextChange(); });
    whenSignalled(lineEdit(), &QLineEdit::returnPressed, [this] { onAction(); });
}

void TextField::nativeViewChanged(SEL setter) {
    HostedControl::nativeViewChanged(setter);
    if (setter != "updateCell:"_sel)
        return;
    constexpr NSInteger kRoundedBezel = 1;
    id cell = objc::send<id>(nativeView(), "cell"_sel);
    const bool rounded = objc::send<NSInteger>(cell, "bezelStyle"_sel) == kRoundedBezel;
    lineEdit()->setStyleSheet(
        rounded ? QStringLiteral("QLineEdit { border: 1px solid palette(mid); border-radius: "
                                 "%1px; padding: 0 6px; background: palette(base); }")
                      .arg(Height() / 2)
                : QString());
}

QLineEdit* TextField::lineEdit() const {
    return static_cast<QLineEdit*>(hostedWidget());
}

String TextField::Text() const {
    return detail::fromQString(lineEdit()->text());
}

void TextField::setText(const String& text) {
    lineEdit()->setText(detail::toQString(text));
    cocoa::appkit::showStartUnlessEdited(*lineEdit());
}

String TextField::CueText() const {
    return detail::fromQString(lineEdit()->placeholderText());
}

void TextField::setCueText(const String& text) {
    lineEdit()->setPlaceholderText(detail::toQString(text));
}

bool TextField::ReadOnly() const {
    return lineEdit()->isReadOnly();
}

void TextField::setReadOnly(bool readOnly) {
    lineEdit()->setReadOnly(readOnly);
}

bool TextField::Password() const {
    return lineEdit()->echoMode() == QLineEdit::Password;
}

void TextField::setPassword(bool password) {
    lineEdit()->setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
}

void TextField::setMaximumCharactersAllowed(std::int64_t count) {
    if (count < 0)
        throw InvalidArgumentException("The maximum number of characters cannot be negative.");
    m_maximumCharacters = count;
    lineEdit()->setMaxLength(
        int(count == 0 ? kUnlimitedLength : std::min<std::int64_t>(count, kUnlimitedLength)));
}

void TextField::setAlignment(TextAlignments alignment) {
    m_alignment = alignment;
    lineEdit()->setAlignment(detail::horizontalAlignment(alignment) | Qt::AlignVCenter);
}

bool TextField::HasBorder() const {
    return lineEdit()->hasFrame();
}

void TextField::setHasBorder(bool border) {
    lineEdit()->setFrame(border);
}

void TextField::setMask(const String& mask) {
    m_mask = mask;
    lineEdit()->setInputMask(qtInputMask(detail::toQString(mask)));
}

std::int64_t TextField::SelStart() const {
    const int start = lineEdit()->selectionStart();
    return start < 0 ? lineEdit()->cursorPosition() : start;
}

void TextField::setSelStart(std::int64_t start) {
    lineEdit()->setCursorPosition(int(std::clamp<std::int64_t>(start, 0, lineEdit()->text().size())));
}

std::int64_t TextField::SelLength() const {
    return lineEdit()->selectionLength();
}

void TextField::setSelLength(std::int64_t length) {
    const std::int64_t start = SelStart();
    const std::int64_t available = lineEdit()->text().size() - start;
    lineEdit()->setSelection(int(start), int(std::clamp<std::int64_t>(length, 0, available)));
}

String TextField::SelText() const {
    return detail::fromQString(lineEdit()->selectedText());
}

void TextField::setSelText(const String& text) {
    lineEdit()->insert(detail::toQString(text));
}

} // namespace rendo
