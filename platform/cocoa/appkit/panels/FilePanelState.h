#pragma once

// What an NSSavePanel or NSOpenPanel is set to show, and what the person chose in it.

#include "platform/cocoa/foundation/Retained.h"
#include "platform/objc/Types.h"

#include <QPointer>

#include <filesystem>
#include <string>
#include <vector>

class QCheckBox;
class QFileDialog;
class QLineEdit;

namespace cocoa::appkit {

struct FilePanelState {
    // Empty leaves the dialog's own Open or Save.
    std::string prompt;
    std::string message;
    std::string nameField;
    std::filesystem::path directory;
    // Filename extensions without the dot, of every allowed type; empty allows every file.
    std::vector<std::string> extensions;
    // One extension per allowed type, first to last: the one a name gets for that type.
    std::vector<std::string> preferredExtensions;
    // The allowed types as identifiers, first to last (an extension given stands for its type).
    std::vector<std::string> allowedIdentifiers;
    // As given to setAllowedFileTypes: (extensions and identifiers), or nil.
    Retained allowedFileTypes, accessoryView;
    // A name may end in an extension of a type not allowed; otherwise it gets the first allowed one.
    bool allowsOtherFileTypes { false };
    bool showsTagField { false };
    std::vector<std::string> tagNames;
    // The switch that hides the chosen name's extension is offered, and its state.
    bool canSelectHiddenExtension { false };
    bool extensionHidden { false };
    bool canChooseFiles { true };
    bool canChooseDirectories { false };
    bool allowsMultipleSelection { false };
    // Open panels' options that change nothing here, kept for callers that set and read them: the
    // dialog answers links as Qt reports them, and every file is local.
    bool resolvesAliases { true };
    bool canDownloadUbiquitousContents { false };
    bool showsHiddenFiles { false };
    bool canCreateDirectories { true };
    std::vector<std::filesystem::path> chosen;
    // The dialog while the panel shows, for ok: and cancel:, and its save options.
    QPointer<QFileDialog> dialog;
    QPointer<QLineEdit> tagField;
    QPointer<QCheckBox> hideExtension;
};

} // namespace cocoa::appkit
