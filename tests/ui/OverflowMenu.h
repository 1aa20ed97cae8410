#pragma once

// The toolbar's overflow menu used as a person uses it: a click on the chevron, then a choice in the
// menu by a click or by keys.

#include "platform/objc/AutoreleasePool.h"
#include "tests/ui/WindowInput.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

#include <functional>

namespace kivo::test {

// Clicks the chevron of the toolbar in `shown` (a window's widget, or the toolbar's) and hands its
// menu, once open, to `use`, which chooses as a person does; a menu left open then closes with
// Escape. The menu runs its own loop, so by the time the click returns it has opened and closed: what
// it listed, nothing when it never opened (no chevron, or a disabled one), which the caller finds
// out at once.
inline QStringList useOverflowMenu(QWidget& shown, const std::function<void(QMenu&)>& use) {
    const objc::AutoreleasePool turn;
    auto* chevron = shown.findChild<QToolButton*>("qt_toolbar_ext_button");
    QStringList listed;
    if (!chevron)
        return listed;
    QTimer poll;
    whileMenusShow(poll, [&](QMenu& menu) {
        for (QAction* entry : menu.actions())
            listed << entry->text();
        use(menu);
        if (menu.isVisible())
            QTest::keyClick(menu.windowHandle(), Qt::Key_Escape);
        return true;
    });
    QTest::mouseClick(shown.window()->windowHandle(), Qt::LeftButton, {},
                      chevron->mapTo(shown.window(), chevron->rect().center()));
    return listed;
}

// Choosers for useOverflowMenu: the entry titled `entry`, by a click on it, or by Down until it is
// the active one and Return.
inline std::function<void(QMenu&)> chooseEntryByMouse(const QString& entry) {
    return [entry](QMenu& menu) {
        for (QAction* action : menu.actions())
            if (action->text() == entry)
                return QTest::mouseClick(menu.windowHandle(), Qt::LeftButton, {},
                                         menu.actionGeometry(action).center());
    };
}

inline std::function<void(QMenu&)> chooseEntryByKeys(const QString& entry) {
    return [entry](QMenu& menu) {
        for (qsizetype step = 0; step < menu.actions().size(); ++step) {
            QTest::keyClick(menu.windowHandle(), Qt::Key_Down);
            if (menu.activeAction() && menu.activeAction()->text() == entry)
                return QTest::keyClick(menu.windowHandle(), Qt::Key_Return);
        }
    };
}

} // namespace kivo::test
