#pragma once

// Input as a person gives it, through a framework window's own Qt window: presses at points of the
// window's content (points from its top left) and keys to whatever has the focus, never sent to an
// inner widget directly. Each helper's gesture runs as a turn of the program's loop does: what its
// handling autoreleases goes when the helper returns, not with the test.

#include "tests/support/KeyInput.h"
#include "tests/ui/AppKitTest.h"

#include "platform/objc/AutoreleasePool.h"
#include "platform/rendo/ui/RectControl.h"
#include "platform/rendo/ui/Window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QRectF>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <functional>
#include <string_view>

namespace kivo::test {

inline QWindow* qtWindow(const rendo::Ref<rendo::Window>& window) {
    return cocoa::widgetOfWindow(objc::toId(window->Handle()))->windowHandle();
}

// Gives the window a new size as a person dragging its corner does (the window manager resizes its Qt
// window) and runs the loop until its content has that size; false when it never does.
inline bool resizeWindow(const rendo::Ref<rendo::Window>& window, QSize size) {
    QWidget* shown = cocoa::widgetOfWindow(objc::toId(window->Handle()));
    qtWindow(window)->resize(size);
    return runUntil([&] { return shown->size() == size; });
}

inline void clickAt(const rendo::Ref<rendo::Window>& window, QPoint point,
                    Qt::KeyboardModifiers modifiers = {}) {
    const objc::AutoreleasePool turn;
    QWidget* content = widgetOf(window->controlsView());
    QTest::mouseClick(qtWindow(window), Qt::LeftButton, modifiers, content->mapTo(content->window(), point));
}

// At the middle of the control; its Left and Top count from the window's content.
inline void clickOn(const rendo::Ref<rendo::RectControl>& control) {
    clickAt(control->TrueWindow(),
            QPoint(control->Left() + control->Width() / 2, control->Top() + control->Height() / 2));
}

// A click at the middle of the control, delivered to its window as a person's click; the control
// may lie in rows and containers.
inline void clickInside(const rendo::Ref<rendo::RectControl>& control) {
    const objc::AutoreleasePool turn;
    QWidget* widget = widgetOf(control->nativeView());
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {},
                      widget->mapTo(widget->window(), widget->rect().center()));
}

inline void press(const rendo::Ref<rendo::Window>& window, Qt::Key key,
                  Qt::KeyboardModifiers modifiers = {}) {
    press(qtWindow(window), key, modifiers);
}

inline void type(const rendo::Ref<rendo::Window>& window, std::string_view text) {
    type(qtWindow(window), text);
}

// Turns a mouse wheel by `notches` at a point of the window's content, towards the person (down the
// page) for a positive count. Delivered as the display delivers a wheel: Qt hands the focus to a
// widget that takes it by the wheel and passes a turn nobody took to the parents, which it does for
// no event a test sends.
inline void turnWheelAt(const rendo::Ref<rendo::Window>& window, QPoint point, int notches) {
    const objc::AutoreleasePool turn;
    QWidget* content = widgetOf(window->controlsView());
    QWheelEvent wheel(content->mapTo(content->window(), QPointF(point)), content->mapToGlobal(QPointF(point)),
                      QPoint(), QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(qtWindow(window), &wheel);
}

// Where `view` lies in `window`'s content, from its top left, y downward: where a click or a wheel
// turn at the view lands.
inline QRectF viewInContent(const rendo::Ref<rendo::Window>& window, id view) {
    id content = objc::send<id>(objc::toId(window->Handle()), "contentView"_sel);
    const NSRect rect =
        objc::send<NSRect>(view, "convertRect:toView:"_sel, objc::send<NSRect>(view, "bounds"_sel), content);
    const double height = objc::send<NSRect>(content, "bounds"_sel).size.height;
    const double top = objc::send<BOOL>(content, "isFlipped"_sel) ? rect.origin.y : height - NSMaxY(rect);
    return QRectF(rect.origin.x, top, rect.size.width, rect.size.height);
}

// Hands each pop-up menu that shows while `poll` runs to `use` until it answers true: a menu that
// runs its own loop opens and closes inside the call that opens it, so a test acts in it from here.
inline void whileMenusShow(QTimer& poll, std::function<bool(QMenu&)> use) {
    QObject::connect(&poll, &QTimer::timeout, [&poll, use = std::move(use)] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu && menu->isVisible() && use(*menu))
            poll.stop();
    });
    poll.start(5);
}

// Clicks the row of the pop-up menu that is open now, as a person picks it; false when no menu with
// rows is open.
inline bool clickRowOfOpenMenu(int row) {
    const objc::AutoreleasePool turn;
    QWidget* menu = QApplication::activePopupWidget();
    auto* rows = menu ? menu->findChild<QAbstractItemView*>() : nullptr;
    if (!rows)
        return false;
    const QModelIndex index = rows->model()->index(row, 0);
    rows->scrollTo(index);
    QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {},
                      rows->viewport()->mapTo(menu, rows->visualRect(index).center()));
    return true;
}

// A live resize as a person makes it: a press on the window's lower right corner, two moves of half
// the distance each, the release, then the pointer moving on without a button.
inline void dragLowerRightCornerBy(const rendo::Ref<rendo::Window>& window, QPoint by) {
    const objc::AutoreleasePool turn;
    QWindow* qt = qtWindow(window);
    const QPoint corner(qt->width() - 2, qt->height() - 2);
    QCursor::setPos(qt->mapToGlobal(corner));
    QTest::mousePress(qt, Qt::LeftButton, {}, corner);
    QTest::mouseMove(qt, corner + by / 2);
    QTest::mouseMove(qt, corner + by);
    QTest::mouseRelease(qt, Qt::LeftButton, {}, corner + by);
    QTest::mouseMove(qt, QPoint(50, 50));
}

// Clicks the menu's title in the window's menu bar, then the row, as a person chooses an item;
// false when the row is missing or disabled.
inline bool chooseMenuItem(const rendo::Ref<rendo::Window>& window, const QString& menu, const QString& row) {
    const objc::AutoreleasePool turn;
    QWidget* widget = cocoa::widgetOfWindow(objc::toId(window->Handle()));
    auto* bar = widget->findChild<QMenuBar*>();
    QAction* title = nullptr;
    for (QAction* action : bar->actions())
        if (action->text().remove('&') == menu)
            title = action;
    if (!title)
        return false;
    QTest::mouseClick(qtWindow(window), Qt::LeftButton, {},
                      bar->mapTo(widget, bar->actionGeometry(title).center()));
    QMenu* open = nullptr;
    if (!runUntil([&] { return (open = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }))
        return false;
    for (QAction* action : open->actions())
        if (action->text().remove('&') == row && action->isEnabled() && action->isVisible()) {
            QTest::mouseClick(open->windowHandle(), Qt::LeftButton, {},
                              open->actionGeometry(action).center());
            return true;
        }
    open->close();
    return false;
}

} // namespace kivo::test
