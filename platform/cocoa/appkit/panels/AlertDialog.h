#pragma once

// The QMessageBox that shows an NSAlert, and reading back which button ended it.

#include "platform/objc/Types.h"

#include <string>
#include <vector>

class QMessageBox;
class QWidget;

namespace cocoa::appkit {

inline constexpr NSInteger NSAlertFirstButtonReturn = 1000;
inline constexpr NSInteger NSModalResponseAbort = -1001;

enum AlertStyle : NSInteger { Warning = 0, Informational = 1, Critical = 2 };

struct AlertContent {
    std::string message;
    std::string informative;
    NSInteger style { Warning };
    id icon { nil };
    id accessoryView { nil };
    // The alert's button objects, first (default) to last.
    std::vector<id> buttons;
    // The suppression button when it shows, else nil.
    id suppression { nil };
};

// The alert's message box; the caller owns it.
QMessageBox* makeAlertBox(const AlertContent& content, QWidget* parent);
// 1000 + the index of the button that ended the box (abort when none did); records the
// suppression check box's state in its button.
NSInteger alertResponse(const QMessageBox& box, const AlertContent& content);

} // namespace cocoa::appkit
