#pragma once

// Showing a panel's dialog without blocking the caller: as a sheet of a window (window-modal) or,
// with no parent, app-modal; the completion learns the response once the dialog is done.

#include "platform/objc/Types.h"

#include <functional>
#include <memory>

class QDialog;

namespace cocoa::appkit {

class PanelCompletion;

using DialogResponse = std::function<NSInteger(QDialog&)>;

// Takes `dialog`, shows it and deletes it once finished, after delivering `response` of it.
void presentWindowModal(QDialog* dialog, std::shared_ptr<PanelCompletion> completion,
                        DialogResponse response);
// Delivers `response` from the event loop after the caller returns, as an answered dialog would.
void deliverLater(std::shared_ptr<PanelCompletion> completion, NSInteger response);

} // namespace cocoa::appkit
