#pragma once

// The QFileDialog (Qt's own, not the desktop's) that shows a save or open panel, and the
// description a panel driver receives instead.

#include "platform/cocoa/appkit/panels/FilePanelState.h"
#include "platform/cocoa/appkit/panels/PanelDriver.h"

#include <QStringList>
class QWidget;

namespace cocoa::appkit {

inline constexpr NSInteger NSModalResponseOK = 1;
inline constexpr NSInteger NSModalResponseCancel = 0;

// The panel's dialog; the caller owns it. A save panel's dialog shows the tag field and the
// hide-extension switch when the state asks for them, and the state keeps them while it shows.
QFileDialog* makeFileDialog(FilePanelState& state, bool open, const std::string& title, QWidget* parent);
// A showing dialog follows the state's new allowed types: its filter, and the name's extension where
// it was one of `oldExtensions` (or missing).
void changeAllowedTypes(QFileDialog& dialog, const FilePanelState& state,
                        const std::vector<std::string>& oldExtensions);
// OK with the dialog's selection (a save panel's with its required extension), tags and switch
// recorded in `state`, or Cancel.
NSInteger fileDialogResponse(const QFileDialog& dialog, FilePanelState& state);

// Qt's own dialog for the framework's file dialogs, which meet packages as the panels do: an open
// dialog chooses one whole (Open or a double click) and enters a plain folder; a save dialog takes
// an existing one as its target after asking. The caller owns it and sets the rest.
QFileDialog* makePackageAwareDialog(bool open, QWidget* parent);
// The paths an accepted dialog chose, each package whole.
QStringList chosenPaths(const QFileDialog& dialog);

PanelRequest filePanelRequest(const FilePanelState& state, bool open, const std::string& title, bool sheet);
// OK with the driver's paths recorded in `state`, or Cancel when it chose none.
NSInteger driverResponse(const PanelAnswer& answer, FilePanelState& state);

} // namespace cocoa::appkit
