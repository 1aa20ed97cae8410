#pragma once

// A drag as the desktop delivers it: to a window, at points of its picture (title bar included, as
// renderWindow shows it), which passes it on to its views.

#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/objc/Types.h"
#include "platform/rendo/ui/Window.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QWidget>
#include <QWindow>

namespace kivo::test {

class WindowDrag {
public:
    explicit WindowDrag(const rendo::Ref<rendo::Window>& window)
        : m_native(cocoa::widgetOfWindow(objc::toId(window->Handle()))->windowHandle()) {}

    // Enters at `point`; whether the move there is taken.
    bool enter(QPoint point) {
        QDragEnterEvent enter(point, Qt::CopyAction, &m_data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_native, &enter);
        return moveTo(point);
    }
    bool moveTo(QPoint point) {
        QDragMoveEvent move(point, Qt::CopyAction, &m_data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_native, &move);
        return move.isAccepted();
    }
    void leave() {
        QDragLeaveEvent leave;
        QApplication::sendEvent(m_native, &leave);
    }
    bool drop(QPoint point) {
        QDropEvent drop(point, Qt::CopyAction, &m_data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_native, &drop);
        return drop.isAccepted();
    }

    // What the drag carries.
    QMimeData& data() { return m_data; }

private:
    QWindow* m_native;
    QMimeData m_data;
};

} // namespace kivo::test
