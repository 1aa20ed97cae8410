#include "platform/cocoa/appkit/panels/FileDialog.h"

#include "platform/cocoa/appkit/application/Appearance.h"
#include "platform/cocoa/appkit/panels/AccessoryView.h"
#include "platform/cocoa/appkit/panels/SavePanelTypes.h"
#include "platform/cocoa/coreservices/TypeIdentifiers.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QStringList>
#include <QTreeView>

#include <algorithm>

namespace cocoa::appkit {

namespace {

// Qt's list of details opens with fixed column widths, too narrow for the platform's font, so a
// size read "407...tes" and a date lost its middle; size, kind and date take their texts' widths and
// the name the rest. Call once the dialog's own widgets exist (Qt's non-native dialog makes them).
void fitDetailColumns(QFileDialog& dialog) {
    auto* details = dialog.findChild<QTreeView*>("treeView");
    if (!details)
        return;
    QHeaderView* header = details->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
}

bool isPackageFolder(const QString& path) {
    const QString type = cocoa::uti::typeOfFile(path);
    return cocoa::uti::conformsTo(type, QStringLiteral("com.apple.package")) ||
           cocoa::uti::conformsTo(type, QStringLiteral("com.apple.bundle"));
}

// An open panel that chooses files, a package whole as one, and folders too when asked, which Qt's
// file modes cannot: Open returns the selected items; a double click enters a folder, but chooses a
// package. Where folders are not chosen, Open with a folder selected enters it.
class FilesAndFoldersDialog final : public QFileDialog {
public:
    FilesAndFoldersDialog(QWidget* parent, bool choosesFolders)
        : QFileDialog(parent)
        , m_choosesFolders(choosesFolders) {}

    // Call once the dialog's options are set: Qt makes its views then.
    void watchViews() {
        for (QAbstractItemView* view : views())
            view->viewport()->installEventFilter(this);
    }

    const QStringList& chosen() const { return m_chosen; }

    void accept() override {
        m_chosen = selectedItems();
        // Nothing selected: a typed name, which the dialog resolves (or enters) itself.
        if (m_chosen.isEmpty())
            return QFileDialog::accept();
        for (const QString& path : m_chosen)
            if (!m_choosesFolders && QFileInfo(path).isDir() && !isPackageFolder(path)) {
                const QString folder = path;
                m_chosen.clear();
                return setDirectory(folder);
            }
        QDialog::accept();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick)
            for (QAbstractItemView* view : views())
                if (watched == view->viewport() && openAt(*view, *static_cast<QMouseEvent*>(event)))
                    return true;
        return QFileDialog::eventFilter(watched, event);
    }

private:
    QList<QAbstractItemView*> views() const {
        QList<QAbstractItemView*> found;
        for (const char* name : { "listView", "treeView" })
            if (auto* view = findChild<QAbstractItemView*>(name))
                found << view;
        return found;
    }

    // A double click enters a folder, and chooses a file or a package.
    bool openAt(QAbstractItemView& view, const QMouseEvent& click) {
        const QModelIndex index = view.indexAt(click.position().toPoint());
        if (!index.isValid())
            return false;
        const QString path = index.data(QFileSystemModel::FilePathRole).toString();
        if (QFileInfo(path).isDir() && !isPackageFolder(path)) {
            setDirectory(path);
            return true;
        }
        m_chosen = QStringList { path };
        QDialog::accept();
        return true;
    }

    // The views share one selection; its rows in the order they are shown.
    QStringList selectedItems() const {
        const QList<QAbstractItemView*> shown = views();
        if (shown.isEmpty() || !shown.front()->selectionModel())
            return {};
        QModelIndexList rows = shown.front()->selectionModel()->selectedRows();
        std::ranges::sort(rows, [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
        QStringList paths;
        for (const QModelIndex& row : rows)
            paths << row.data(QFileSystemModel::FilePathRole).toString();
        return paths;
    }

    bool m_choosesFolders;
    QStringList m_chosen;
};

// A save panel takes an existing package as the file it is, asking before it is replaced, where Qt's
// dialog would enter it as a folder.
class SaveDialog final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override {
        const QString path = selectedFiles().value(0);
        if (path.isEmpty() || !QFileInfo(path).isDir() || !isPackageFolder(path))
            return QFileDialog::accept();
        const auto answer = QMessageBox::warning(
            this, windowTitle(),
            tr("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName()),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer == QMessageBox::Yes)
            QDialog::accept();
    }
};

QFileDialog* newFileDialog(const FilePanelState& state, bool open, QWidget* parent) {
    if (!open)
        return new SaveDialog(parent);
    if (state.canChooseFiles)
        return new FilesAndFoldersDialog(parent, state.canChooseDirectories);
    return new QFileDialog(parent);
}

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

// The dialog's own name field (Qt names it), which a change of the allowed types renames.
QLineEdit* nameEdit(QFileDialog& dialog) {
    return dialog.findChild<QLineEdit*>("fileNameEdit");
}

void applyFilter(QFileDialog& dialog, const FilePanelState& state) {
    dialog.setNameFilter(state.extensions.empty() ? QString("*") : nameFilterOf(state));
    dialog.setDefaultSuffix(state.preferredExtensions.empty()
                                ? QString()
                                : QString::fromStdString(state.preferredExtensions.front()));
}

std::vector<std::string> tagsIn(const QString& text) {
    std::vector<std::string> tags;
    for (const QString& tag : text.split(',', Qt::SkipEmptyParts))
        if (!tag.trimmed().isEmpty())
            tags.push_back(tag.trimmed().toStdString());
    return tags;
}

QString tagText(const std::vector<std::string>& tags) {
    QStringList names;
    for (const std::string& tag : tags)
        names << QString::fromStdString(tag);
    return names.join(", ");
}

// The tag field and the hide-extension switch, in a row under the dialog's own controls.
void addSaveOptions(QFileDialog& dialog, FilePanelState& state) {
    state.tagField = nullptr;
    state.hideExtension = nullptr;
    if (!state.showsTagField && !state.canSelectHiddenExtension)
        return;
    auto* options = new QWidget(&dialog);
    auto* form = new QFormLayout(options);
    form->setContentsMargins(0, 0, 0, 0);
    if (state.showsTagField) {
        state.tagField = new QLineEdit(tagText(state.tagNames), options);
        state.tagField->setPlaceholderText(QFileDialog::tr("Tags, separated by commas"));
        // Alt+T and Alt+H reach the options from the keyboard, as the dialog's own fields are.
        form->addRow(QFileDialog::tr("&Tags:"), state.tagField);
    }
    if (state.canSelectHiddenExtension) {
        state.hideExtension = new QCheckBox(QFileDialog::tr("&Hide extension"), options);
        state.hideExtension->setChecked(state.extensionHidden);
        form->addRow(state.hideExtension);
    }
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(options, grid->rowCount(), 0, 1, grid->columnCount());
    else
        dialog.layout()->addWidget(options);
}

void readSaveOptions(FilePanelState& state) {
    if (state.tagField)
        state.tagNames = tagsIn(state.tagField->text());
    if (state.hideExtension)
        state.extensionHidden = state.hideExtension->isChecked();
}

void applyOptions(QFileDialog& dialog, const FilePanelState& state, bool open) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    fitDetailColumns(dialog);
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(fileModeOf(state, open));
    dialog.setOption(QFileDialog::ShowDirsOnly, fileModeOf(state, open) == QFileDialog::Directory);
    dialog.setOption(QFileDialog::ReadOnly, !state.canCreateDirectories);
    if (state.showsHiddenFiles)
        dialog.setFilter(dialog.filter() | QDir::Hidden);
    if (!state.extensions.empty())
        applyFilter(dialog, state);
}

void applyTexts(QFileDialog& dialog, const FilePanelState& state, const std::string& title, bool open) {
    dialog.setWindowTitle(QString::fromStdString(title));
    if (!state.prompt.empty())
        dialog.setLabelText(QFileDialog::Accept, QString::fromStdString(state.prompt));
    if (!state.directory.empty())
        dialog.setDirectory(QString::fromStdString(state.directory.string()));
    if (!state.nameField.empty())
        dialog.selectFile(
            QString::fromStdString(open ? state.nameField : nameForAllowedTypes(state.nameField, state)));
}

// A save panel's choice carries the extension its types require.
std::filesystem::path finishedSavePath(const std::filesystem::path& path, const FilePanelState& state) {
    return path.parent_path() / nameForAllowedTypes(path.filename().string(), state);
}

} // namespace

QFileDialog* makeFileDialog(FilePanelState& state, bool open, const std::string& title, QWidget* parent) {
    QFileDialog* dialog = newFileDialog(state, open, parent);
    applyPanelAppearance(dialog, parent);
    auto* both = dynamic_cast<FilesAndFoldersDialog*>(dialog);
    applyOptions(*dialog, state, open);
    if (both)
        both->watchViews();
    applyTexts(*dialog, state, title, open);
    if (!open)
        addSaveOptions(*dialog, state);
    if (state.accessoryView)
        embedAccessoryView(*dialog, state.accessoryView.get());
    return dialog;
}

void changeAllowedTypes(QFileDialog& dialog, const FilePanelState& state,
                        const std::vector<std::string>& oldExtensions) {
    applyFilter(dialog, state);
    if (QLineEdit* name = nameEdit(dialog)) {
        const std::string renamed = nameForChangedTypes(name->text().toStdString(), oldExtensions, state);
        name->setText(QString::fromStdString(renamed));
    }
}

QFileDialog* makePackageAwareDialog(bool open, QWidget* parent) {
    if (!open) {
        auto* dialog = new SaveDialog(parent);
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        fitDetailColumns(*dialog);
        return dialog;
    }
    auto* dialog = new FilesAndFoldersDialog(parent, false);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    fitDetailColumns(*dialog);
    dialog->watchViews();
    return dialog;
}

QStringList chosenPaths(const QFileDialog& dialog) {
    const auto* both = dynamic_cast<const FilesAndFoldersDialog*>(&dialog);
    return both && !both->chosen().isEmpty() ? both->chosen() : dialog.selectedFiles();
}

NSInteger fileDialogResponse(const QFileDialog& dialog, FilePanelState& state) {
    state.chosen.clear();
    if (dialog.result() != QDialog::Accepted)
        return NSModalResponseCancel;
    const bool save = dialog.acceptMode() == QFileDialog::AcceptSave;
    for (const QString& file : chosenPaths(dialog))
        state.chosen.push_back(save ? finishedSavePath(file.toStdString(), state)
                                    : std::filesystem::path(file.toStdString()));
    if (save)
        readSaveOptions(state);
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
                          .canChooseFiles = state.canChooseFiles,
                          .canChooseDirectories = state.canChooseDirectories,
                          .sheet = sheet,
                          .allowedExtensions = state.extensions,
                          .showsTagField = state.showsTagField,
                          .tagNames = state.tagNames,
                          .canSelectHiddenExtension = state.canSelectHiddenExtension,
                          .extensionHidden = state.extensionHidden };
}

NSInteger driverResponse(const PanelAnswer& answer, FilePanelState& state) {
    state.chosen = answer.paths;
    if (answer.tagNames)
        state.tagNames = *answer.tagNames;
    if (answer.extensionHidden)
        state.extensionHidden = *answer.extensionHidden;
    return state.chosen.empty() ? NSModalResponseCancel : NSModalResponseOK;
}

} // namespace cocoa::appkit
