#include "platform/rendo/ui/controls/TextField.h"

#include "platform/cocoa/appkit/events/KeyCodes.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/ui/controls/QtValues.h"
#include "platform/rendo/ui/native/KeyCharacters.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace rendo {

// Qt gives the line edit its keys directly, past the framework's view, so the field offers them to
// KeyDown itself.
class TextFieldKeyFilter final : public QObject {
public:
    explicit TextFieldKeyFilter(TextField& field)
        : m_field(field) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::KeyPress && m_field.filterKey(static_cast<QKeyEvent&>(*event));
    }

private:
    TextField& m_field;
};

namespace {

// What QLineEdit allows when no limit is set.
constexpr int kUnlimitedLength = 32767;

} // namespace

TextField::TextField()
    : HostedControl(new QLineEdit)
    , m_keyFilter(std::make_unique<TextFieldKeyFilter>(*this)) {
    lineEdit()->installEventFilter(m_keyFilter.get());
    whenSignalled(lineEdit(), &QLineEdit::textChanged, [this](const QString&) { onTextChange(); });
    whenSignalled(lineEdit(), &QLineEdit::returnPressed, [this] { onAction(); });
}

// Deleting the filter takes it off the line edit, which may outlive the field.
TextField::~TextField() = default;

QLineEdit* TextField::lineEdit() const {
    return static_cast<QLineEdit*>(hostedWidget());
}

bool TextField::filterKey(const QKeyEvent& event) {
    const std::string special = cocoa::specialKeyCharacters(event.key());
    const std::string characters = special.empty() ? event.text().toStdString() : special;
    if (characters.empty())
        return false;
    bool taken = false;
    runReportingExceptions([&] { taken = onKeyDown(native::frameworkKey(characters)); });
    return taken;
}

String TextField::Text() const {
    return detail::fromQString(lineEdit()->text());
}

void TextField::setText(const String& text) {
    lineEdit()->setText(detail::toQString(text));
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
