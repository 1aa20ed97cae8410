#pragma once

// What the framework's file dialogs share: title, prompt, initial folder, the run and its result.
// The dialogs are Qt's own (not the desktop's), so they behave alike everywhere and tests can drive
// them. ShowModal blocks the application, ShowModalWithin only the parent's window (see
// NativeWidgetHost); both answer the chosen item, or Nil when the user cancelled. A dialog shows
// the appearance of its parent's window, else the application's, as the panels do. While a
// DialogDriver is set, it chooses instead. Main thread only.

#include "platform/rendo/core/Object.h"
#include "platform/rendo/core/String.h"
#include "platform/rendo/dialogs/DialogDriver.h"
#include "platform/rendo/dialogs/FileFilter.h"
#include "platform/rendo/files/FolderItem.h"

#include <memory>
#include <vector>

class QFileDialog;
class QWidget;

namespace rendo {

class FileDialog : public Object {
public:
    const String& Title() const { return m_title; }
    void setTitle(String title) { m_title = std::move(title); }
    // A line of text the dialog shows beside its controls.
    const String& PromptText() const { return m_promptText; }
    void setPromptText(String text) { m_promptText = std::move(text); }
    // The folder the dialog opens in; Nil for Qt's choice (the last one used).
    const Ref<FolderItem>& InitialFolder() const { return m_initialFolder; }
    void setInitialFolder(Ref<FolderItem> folder) { m_initialFolder = std::move(folder); }
    // The framework's other name for InitialFolder.
    const Ref<FolderItem>& InitialDirectory() const { return InitialFolder(); }
    void setInitialDirectory(Ref<FolderItem> folder) { setInitialFolder(std::move(folder)); }

    Ref<FolderItem> ShowModal();
    Ref<FolderItem> ShowModalWithin(const Ref<Object>& parent);
    // Every item chosen in the latest run, in the order chosen; empty when it was cancelled.
    const std::vector<Ref<FolderItem>>& Result() const { return m_result; }

protected:
    explicit FileDialog(DialogKind kind)
        : m_kind(kind) {}

    // The file types offered, in the text form of FileFilter.h. Published by the dialogs that filter.
    const String& Filter() const { return m_filter; }
    void setFilter(const String& filter);
    const std::vector<FileTypeFilter>& fileTypes() const { return m_fileTypes; }

    // What the kind of dialog adds to Qt's dialog and to the driver's description.
    virtual void configure(QFileDialog& dialog) const = 0;
    virtual void describe(DialogRequest& request) const = 0;
    virtual bool allowsMultipleItems() const { return false; }

private:
    Ref<FolderItem> run(QWidget* parent, bool withinWindow);
    std::vector<std::filesystem::path> askDriver(const DialogDriver& driver, bool withinWindow) const;
    std::unique_ptr<QFileDialog> makeDialog(QWidget* parent) const;
    std::vector<std::filesystem::path> show(QWidget* parent) const;
    void addPrompt(QFileDialog& dialog) const;

    DialogKind m_kind;
    String m_title;
    String m_promptText;
    Ref<FolderItem> m_initialFolder;
    String m_filter;
    std::vector<FileTypeFilter> m_fileTypes;
    std::vector<Ref<FolderItem>> m_result;
};

} // namespace rendo
