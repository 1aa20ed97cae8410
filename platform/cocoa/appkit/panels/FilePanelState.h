#pragma once

// What an NSSavePanel or NSOpenPanel is set to show, and what the person chose in it.

#include "platform/cocoa/foundation/Retained.h"
#include "platform/objc/Types.h"

#include <QPointer>

#include <filesystem>
#include <string>
#include <vector>

class QFileDialog;

namespace cocoa::appkit {

struct FilePanelState {
    // Empty leaves the dialog's own Open or Save.
    std::string prompt;
    std::string message;
    std::string nameField;
    std::filesystem::path directory;
    // Filename extensions without the dot; empty allows every file.
    std::vector<std::string> extensions;
    Retained allowedFileTypes, allowedContentTypes, accessoryView;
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
    // The dialog while the panel shows, for ok: and cancel:.
    QPointer<QFileDialog> dialog;
};

} // namespace cocoa::appkit
