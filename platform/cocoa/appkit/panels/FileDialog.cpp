#include "platform/cocoa/appkit/panels/FileDialog.h"

#include "platform/cocoa/appkit/panels/AccessoryView.h"

#include <QFileDialog>
#include <QStringList>

namespace cocoa::appkit {

namespace {

QFileDialog::FileMode fileModeOf(const FilePanelState& state, bool open) {
    if (!open)
        return QFileDialog::AnyFile;
    if (state.canChooseDirectories && !state.canChooseFiles)
        return QFileDialog::Directory;
    return state.allowsMultipleSelection ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile;
}

QString nameFilterOf(const FilePanelState& state) {
    QStringList patterns;
    for (const std::string& extension : state.extensions)
        patterns << "*." + QString::fromStdString(extension);
    return patterns.join(' ');
}

void applyOptions(QFileDialog& dialog, const FilePanelState& state, bool open) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(fileModeOf(state, open));
    dialog.setOption(QFileDialog::ShowDirsOnly, fileModeOf(state, open) == QFileDialog::Directory);
    dialog.setOption(QFileDialog::ReadOnly, !state.canCreateDirectories);
    if (state.showsHiddenFiles)
        dialog.setFilter(dialog.filter() | QDir::Hidden);
    if (!state.extensions.empty())
        dialog.setNameFilter(nameFilterOf(state));
}

void applyTexts(QFileDialog& dialog, const FilePanelState& state, const std::string& title) {
    dialog.setWindowTitle(QString::fromStdString(title));
    if (!state.prompt.empty())
        dialog.setLabelText(QFileDialog::Accept, QString::fromStdString(state.prompt));
    if (!state.directory.empty())
        dialog.setDirectory(QString::fromStdString(state.directory.string()));
    if (!state.nameField.empty())
        dialog.selectFile(QString::fromStdString(state.nameField));
}

} // namespace

QFileDialog* makeFileDialog(const FilePanelState& state, bool open, const std::string& title,
                            QWidget* parent) {
    auto* dialog = new QFileDialog(parent);
    applyOptions(*dialog, state, open);
    applyTexts(*dialog, state, title);
    if (state.accessoryView)
        embedAccessoryView(*dialog, state.accessoryView.get());
    return dialog;
}

NSInteger fileDialogResponse(const QFileDialog& dialog, FilePanelState& state) {
    state.chosen.clear();
    if (dialog.result() != QDialog::Accepted)
        return NSModalResponseCancel;
    for (const QString& file : dialog.selectedFiles())
        state.chosen.emplace_back(file.toStdString());
    return state.chosen.empty() ? NSModalResponseCancel : NSModalResponseOK;
}

PanelRequest filePanelRequest(const FilePanelState& state, bool open, const std::string& title, bool sheet) {
    return PanelRequest { .kind = open ? PanelKind::Open : PanelKind::Save,
                          .title = title,
                          .message = state.message,
                          .buttons = { state.prompt },
                          .directory = state.directory,
                          .nameField = state.nameField,
                          .allowsMultipleSelection = state.allowsMultipleSelection,
                          .sheet = sheet };
}

NSInteger driverResponse(const PanelAnswer& answer, FilePanelState& state) {
    state.chosen = answer.paths;
    return state.chosen.empty() ? NSModalResponseCancel : NSModalResponseOK;
}

} // namespace cocoa::appkit
