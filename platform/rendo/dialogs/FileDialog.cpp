#include "platform/rendo/dialogs/FileDialog.h"

#include "platform/cocoa/appkit/application/Appearance.h"
#include "platform/cocoa/appkit/panels/FileDialog.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/objc/Types.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/StringQt.h"
#include "platform/rendo/dialogs/NativeWidgetHost.h"
#include "platform/rendo/system/MainThreadTimers.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>

namespace rendo {

namespace {

// "Text (*.txt *.text)"; the unnamed type shows its patterns alone.
QStringList nameFilters(const std::vector<FileTypeFilter>& types) {
    QStringList filters;
    for (const auto& type : types) {
        QStringList patterns;
        for (const String& extension : type.extensions)
            patterns << "*." + detail::toQString(extension);
        const QString joined = patterns.join(' ');
        filters << (type.name.IsEmpty() ? joined : detail::toQString(type.name) + " (" + joined + ")");
    }
    return filters;
}

} // namespace

void FileDialog::setFilter(const String& filter) {
    m_fileTypes = parseFileFilter(filter);
    m_filter = filter;
}

Ref<FolderItem> FileDialog::ShowModal() {
    detail::requireMainThread("A file dialog");
    return run(nullptr, false);
}

Ref<FolderItem> FileDialog::ShowModalWithin(const Ref<Object>& parent) {
    detail::requireMainThread("A file dialog");
    return run(sheetParentOf(parent), true);
}

Ref<FolderItem> FileDialog::run(QWidget* parent, bool withinWindow) {
    const auto driver = dialogDriver();
    const auto paths = driver ? askDriver(driver, withinWindow) : show(parent);
    m_result.clear();
    for (const auto& path : paths)
        m_result.push_back(New<FolderItem>(String(path.string())));
    return m_result.empty() ? nullptr : m_result.front();
}

std::vector<std::filesystem::path> FileDialog::askDriver(const DialogDriver& driver,
                                                         bool withinWindow) const {
    DialogRequest request { .kind = m_kind,
                            .title = m_title,
                            .message = m_promptText,
                            .filter = m_filter,
                            .initialFolder = m_initialFolder ? m_initialFolder->NativePath() : String(),
                            .withinWindow = withinWindow };
    describe(request);
    auto paths = driver(request).paths;
    if (paths.size() > 1 && !allowsMultipleItems())
        throw InvalidArgumentException("The dialog driver chose " + std::to_string(paths.size()) +
                                       " items where one was asked for.");
    return paths;
}

// Opening and saving meet packages as files, as the open and save panels do.
std::unique_ptr<QFileDialog> FileDialog::makeDialog(QWidget* parent) const {
    if (m_kind == DialogKind::OpenFile || m_kind == DialogKind::SaveFile)
        return std::unique_ptr<QFileDialog>(
            cocoa::appkit::makePackageAwareDialog(m_kind == DialogKind::OpenFile, parent));
    auto dialog = std::make_unique<QFileDialog>(parent);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    return dialog;
}

std::vector<std::filesystem::path> FileDialog::show(QWidget* parent) const {
    const std::unique_ptr<QFileDialog> made = makeDialog(parent);
    QFileDialog& dialog = *made;
    cocoa::appkit::applyPanelAppearance(&dialog, parent);
    dialog.setWindowTitle(detail::toQString(m_title));
    dialog.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    if (m_initialFolder)
        dialog.setDirectory(detail::toQString(m_initialFolder->NativePath()));
    if (!m_fileTypes.empty())
        dialog.setNameFilters(nameFilters(m_fileTypes));
    configure(dialog);
    addPrompt(dialog);
    if (parent)
        cocoa::placeAsSheet(dialog, cocoa::windowOfWidget(parent), nil);
    std::vector<std::filesystem::path> paths;
    if (dialog.exec() == QDialog::Accepted)
        for (const QString& file : cocoa::appkit::chosenPaths(dialog))
            paths.emplace_back(file.toStdString());
    return paths;
}

// Qt's dialog has no prompt line; it goes below the dialog's own controls.
void FileDialog::addPrompt(QFileDialog& dialog) const {
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (m_promptText.IsEmpty() || !grid)
        return;
    auto* prompt = new QLabel(&dialog);
    prompt->setTextFormat(Qt::PlainText);
    prompt->setText(detail::toQString(m_promptText));
    prompt->setWordWrap(true);
    grid->addWidget(prompt, grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace rendo
