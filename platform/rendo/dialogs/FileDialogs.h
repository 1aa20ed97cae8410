#pragma once

// The three file dialogs of the framework; what they share is in FileDialog.

#include "platform/rendo/dialogs/FileDialog.h"

namespace rendo {

// Chooses existing files.
class OpenFileDialog : public FileDialog {
public:
    OpenFileDialog()
        : FileDialog(DialogKind::OpenFile) {}

    using FileDialog::Filter;
    using FileDialog::setFilter;
    bool AllowMultipleSelections() const { return m_allowMultipleSelections; }
    void setAllowMultipleSelections(bool allow) { m_allowMultipleSelections = allow; }

protected:
    void configure(QFileDialog& dialog) const override;
    void describe(DialogRequest& request) const override;
    bool allowsMultipleItems() const override { return m_allowMultipleSelections; }

private:
    bool m_allowMultipleSelections { false };
};

// Chooses a name and place to save to; asks before an existing file is chosen. With a filter, a
// name typed without an extension gets the first one.
class SaveFileDialog : public FileDialog {
public:
    SaveFileDialog()
        : FileDialog(DialogKind::SaveFile) {}

    using FileDialog::Filter;
    using FileDialog::setFilter;
    const String& SuggestedFileName() const { return m_suggestedFileName; }
    // InvalidArgumentException for a name holding "/" or NUL, or "." or "..": a suggestion names a
    // file in the folder shown, never another folder.
    void setSuggestedFileName(const String& name);

protected:
    void configure(QFileDialog& dialog) const override;
    void describe(DialogRequest& request) const override;

private:
    String m_suggestedFileName;
};

// Chooses a folder.
class SelectFolderDialog : public FileDialog {
public:
    SelectFolderDialog()
        : FileDialog(DialogKind::SelectFolder) {}

protected:
    void configure(QFileDialog& dialog) const override;
    void describe(DialogRequest&) const override {}
};

} // namespace rendo
