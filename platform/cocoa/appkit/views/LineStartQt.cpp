#include "platform/cocoa/appkit/views/LineStartQt.h"

#include <QFocusEvent>

namespace cocoa::appkit {

void StartShowingLineEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        setCursorPosition(0);
}

void showStartUnlessEdited(QLineEdit& line) {
    const QWidget* taker = &line;
    while (taker->focusProxy())
        taker = taker->focusProxy();
    if (line.window()->focusWidget() != taker)
        line.setCursorPosition(0);
}

} // namespace cocoa::appkit
