#include "platform/cocoa/appkit/views/LineStartQt.h"

#include "platform/cocoa/appkit/text/detail/EditMenuKeys.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QMenu>

namespace cocoa::appkit {

void StartShowingLineEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        setCursorPosition(0);
}

// As Qt's own, with the keys shown.
void StartShowingLineEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    showEditKeys(*menu, *this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void showStartUnlessEdited(QLineEdit& line) {
    const QWidget* taker = &line;
    while (taker->focusProxy())
        taker = taker->focusProxy();
    if (line.window()->focusWidget() != taker)
        line.setCursorPosition(0);
}

} // namespace cocoa::appkit
