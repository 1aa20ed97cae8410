#include "platform/rendo/ui/controls/ComboBox.h"

#include "platform/cocoa/appkit/views/LineStartQt.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/ui/controls/QtValues.h"
#include "platform/rendo/ui/controls/detail/HostedSignals.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QSignalBlocker>

namespace rendo {

ComboBox::ComboBox()
    : HostedControl(new QComboBox, "RDOComboBox") {
    comboBox()->setEditable(true);
    comboBox()->setLineEdit(new cocoa::appkit::StartShowingLineEdit);
    comboBox()->setInsertPolicy(QComboBox::NoInsert);
    setAllowAutoComplete(false);
    whenSignalled(comboBox(), &QComboBox::editTextChanged, [this](const QString&) { onTextChanged(); });
    whenSignalled(comboBox(), &QComboBox::currentIndexChanged, [this](int) { onChange(); });
}

QComboBox* ComboBox::comboBox() const {
    return static_cast<QComboBox*>(hostedWidget());
}

void ComboBox::requireRow(std::int64_t index) const {
    if (index < 0 || index >= ListCount())
        throw OutOfBoundsException("Row " + std::to_string(index) + " is not among the combo box's " +
                                   std::to_string(ListCount()) + " rows.");
}

void ComboBox::AddRow(const String& text) {
    // Qt chooses the first row put into an empty box and shows its text; the framework leaves both
    // to the owner.
    const QSignalBlocker blocker(comboBox());
    const bool unchosen = ListIndex() == -1;
    const QString shown = comboBox()->currentText();
    comboBox()->addItem(detail::toQString(text));
    if (!unchosen)
        return;
    comboBox()->setCurrentIndex(-1);
    comboBox()->setEditText(shown);
    cocoa::appkit::showStartUnlessEdited(*comboBox()->lineEdit());
}

void ComboBox::AddRows(const std::vector<String>& texts) {
    for (const auto& text : texts)
        AddRow(text);
}

void ComboBox::RemoveRow(std::int64_t index) {
    requireRow(index);
    comboBox()->removeItem(int(index));
}

void ComboBox::DeleteAllRows() {
    comboBox()->clear();
}

String ComboBox::List(std::int64_t index) const {
    requireRow(index);
    return detail::fromQString(comboBox()->itemText(int(index)));
}

std::int64_t ComboBox::ListCount() const {
    return comboBox()->count();
}

std::int64_t ComboBox::ListIndex() const {
    return comboBox()->currentIndex();
}

void ComboBox::setListIndex(std::int64_t index) {
    if (index != -1)
        requireRow(index);
    comboBox()->setCurrentIndex(int(index));
    cocoa::appkit::showStartUnlessEdited(*comboBox()->lineEdit());
}

String ComboBox::Text() const {
    return detail::fromQString(comboBox()->currentText());
}

void ComboBox::setText(const String& text) {
    comboBox()->setEditText(detail::toQString(text));
    cocoa::appkit::showStartUnlessEdited(*comboBox()->lineEdit());
}

bool ComboBox::AllowAutoComplete() const {
    return comboBox()->completer() != nullptr;
}

void ComboBox::setAllowAutoComplete(bool allow) {
    if (allow == AllowAutoComplete())
        return;
    if (!allow) {
        comboBox()->setCompleter(nullptr);
        return;
    }
    auto* completer = new QCompleter(comboBox()->model(), comboBox());
    completer->setCompletionMode(QCompleter::InlineCompletion);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    comboBox()->setCompleter(completer);
}

} // namespace rendo
