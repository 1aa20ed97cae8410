#pragma once

// The keys a text view's edit menu shows (Qt's standard context menu of a QTextEdit or a QLineEdit).
// Qt leaves out the key of a command an application shortcut holds, as the menu bar's items hold
// theirs: only Redo, which the bar lacks, showed one. Each row of a command the window's menu bar
// has a key for shows that key as the bar shows it; the others keep what Qt shows (Redo its own
// key, Delete none, as the bar's Delete has none).

class QMenu;
class QWidget;

namespace cocoa::appkit {

void showEditKeys(QMenu& menu, const QWidget& editor);

} // namespace cocoa::appkit
