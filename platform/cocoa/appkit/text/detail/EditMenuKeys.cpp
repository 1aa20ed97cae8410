#include "platform/cocoa/appkit/text/detail/EditMenuKeys.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <algorithm>
#include <iterator>
#include <optional>

namespace cocoa::appkit {

namespace {

// A row of Qt's edit menus: the name a text view's menu gives it, the caption a line's gives it
// (which names none), and its command's keys.
struct EditRow {
    const char* name;
    const char* lineCaption;
    QKeySequence::StandardKey command;
};

constexpr EditRow kEditRows[] = {
    { "edit-undo", "&Undo", QKeySequence::Undo },
    { "edit-redo", "&Redo", QKeySequence::Redo },
    { "edit-cut", "Cu&t", QKeySequence::Cut },
    { "edit-copy", "&Copy", QKeySequence::Copy },
    { "edit-paste", "&Paste", QKeySequence::Paste },
    { "edit-delete", "Delete", QKeySequence::Delete },
    { "select-all", "Select All", QKeySequence::SelectAll },
};

bool isRow(const QAction& action, const EditRow& row) {
    return action.objectName() == QLatin1String(row.name) ||
           action.text().section(u'\t', 0, 0) == QCoreApplication::translate("QLineEdit", row.lineCaption);
}

// The shortcut of the first item of the menus that holds one of `keys`, submenus included.
std::optional<QKeySequence> heldKey(const QList<QAction*>& actions, const QList<QKeySequence>& keys) {
    for (const QAction* action : actions) {
        if (keys.contains(action->shortcut()))
            return action->shortcut();
        if (action->menu())
            if (auto held = heldKey(action->menu()->actions(), keys))
                return held;
    }
    return std::nullopt;
}

} // namespace

void showEditKeys(QMenu& menu, const QWidget& editor) {
    const QMenuBar* bar = editor.window()->findChild<QMenuBar*>();
    if (!bar)
        return;
    for (QAction* action : menu.actions()) {
        const auto row = std::find_if(std::begin(kEditRows), std::end(kEditRows),
                                      [&](const EditRow& edit) { return isRow(*action, edit); });
        if (row == std::end(kEditRows))
            continue;
        if (const auto key = heldKey(bar->actions(), QKeySequence::keyBindings(row->command)))
            action->setText(action->text().section(u'\t', 0, 0) + u'\t' +
                            key->toString(QKeySequence::NativeText));
    }
}

} // namespace cocoa::appkit
