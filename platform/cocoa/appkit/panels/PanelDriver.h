#pragma once

// Answering alerts and file panels without a person. While a driver is set, every NSAlert,
// NSOpenPanel and NSSavePanel describes itself to the driver and takes its answer instead of showing
// a dialog. Tests set one. Main thread, like the panels themselves.
//
//     cocoa::setPanelDriverForTesting([](const cocoa::PanelRequest& request) {
//         return cocoa::PanelAnswer { .response = 1001 };
//     });

#include "platform/objc/Types.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace cocoa {

enum class PanelKind { Alert, Open, Save };

// An alert's button as the alert would show it.
struct AlertButtonRequest {
    std::string title {};
    // "\r" Return, "\033" Escape, else a key pressed with the modifier mask's keys (AppKit's mask).
    std::string keyEquivalent {};
    NSUInteger modifierMask { 0 };
    bool hidden { false };
    bool destructive { false };
    bool operator==(const AlertButtonRequest&) const = default;
};

struct PanelRequest {
    PanelKind kind { PanelKind::Alert };
    // An alert's message text; a file panel's title.
    std::string title {};
    // An alert's informative text; a file panel's message.
    std::string message {};
    // An alert's button titles, first to last; a file panel's prompt alone.
    std::vector<std::string> buttons {};
    std::filesystem::path directory {};
    std::string nameField {};
    bool allowsMultipleSelection { false };
    // Open panels: what may be chosen; both together choose files and folders (packages whole).
    bool canChooseFiles { true };
    bool canChooseDirectories { false };
    // Shown as a sheet of a window rather than app-modal.
    bool sheet { false };
    // Alerts: each button as shown, the style (0 warning, 1 informational, 2 critical), and the
    // suppression check box's title and state when it shows.
    std::vector<AlertButtonRequest> alertButtons {};
    NSInteger alertStyle { 0 };
    std::optional<std::string> suppressionTitle {};
    bool suppressionChecked { false };
    // Save panels: the extensions the filter lets through (empty: every file), the tag field and the
    // hide-extension switch as the panel would show them.
    std::vector<std::string> allowedExtensions {};
    bool showsTagField { false };
    std::vector<std::string> tagNames {};
    bool canSelectHiddenExtension { false };
    bool extensionHidden { false };
};

struct PanelAnswer {
    // The NSModalResponse: 1000 + index of an alert's button, 1 (OK) or 0 (Cancel) for file panels.
    NSInteger response { 0 };
    // File panels: the items chosen.
    std::vector<std::filesystem::path> paths {};
    // Save panels: what the tag field and the hide-extension switch held when the person confirmed;
    // unset leaves what the panel was given.
    std::optional<std::vector<std::string>> tagNames {};
    std::optional<bool> extensionHidden {};
    // Alerts: whether the person left the suppression check box ticked; unset leaves it as it was.
    std::optional<bool> suppressionChecked {};
};

using PanelDriver = std::function<PanelAnswer(const PanelRequest&)>;

// Installs `driver` (empty: panels show again) and answers the one it replaces.
PanelDriver setPanelDriverForTesting(PanelDriver driver);
// The installed driver (a copy, so a driver may replace itself); empty when panels show themselves.
PanelDriver panelDriver();

} // namespace cocoa
