#include "platform/rendo/dialogs/FileDialogs.h"

#include "platform/rendo/core/Exceptions.h"

#include <QFileDialog>

namespace rendo {

void OpenFileDialog::configure(QFileDialog& dialog) const {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(m_allowMultipleSelections ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
}

void OpenFileDialog::describe(DialogRequest& request) const {
    request.allowMultipleSelections = m_allowMultipleSelections;
}

void SaveFileDialog::setSuggestedFileName(const String& name) {
    const std::string text = name.str();
    if (text == "." || text == ".." || text.find_first_of(std::string_view("/\0", 2)) != std::string::npos)
        throw InvalidArgumentException("\"" + text + "\" cannot be suggested as a file name.");
    m_suggestedFileName = name;
}

void SaveFileDialog::configure(QFileDialog& dialog) const {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!fileTypes().empty())
        dialog.setDefaultSuffix(QString::fromStdString(fileTypes().front().extensions.front().str()));
    if (!m_suggestedFileName.IsEmpty())
        dialog.selectFile(QString::fromStdString(m_suggestedFileName.str()));
}

void SaveFileDialog::describe(DialogRequest& request) const {
    request.suggestedFileName = m_suggestedFileName;
}

void SelectFolderDialog::configure(QFileDialog& dialog) const {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
}

} // namespace rendo
