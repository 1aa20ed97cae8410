#pragma once

// The top-level Qt widget behind one NSWindow. It holds the frame view's widget, reports what the
// window system does to it (moves, resizes, activation, minimising, exposure, close requests) to its
// window, and asks the window manager to move or resize it. Without a window manager's help (or
// with a platform that has none), it moves and resizes itself while the button is held. A popup's
// widget hands the presses outside it, and the desktop's requests to close it, to the window's
// dismissPopup.

#include "platform/objc/Types.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

#include <optional>

namespace cocoa::appkit {

class WindowWidget final : public QWidget {
public:
    explicit WindowWidget(id window);

    id window() const { return m_window; }
    // Readies a window image that Qt has just made for its first paint.
    void prepareImage();
    // The window is going: the widget ignores everything until Qt deletes it.
    void detachWindow() { m_window = nil; }

    // While the left button is held, from the pointer's current position.
    void startMove();
    void startResize(Qt::Edges edges);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    // A move or resize this widget carries out itself.
    struct Tracking {
        Qt::Edges edges;
        QPoint startCursor;
        QRect startGeometry;
        // A resize not yet offered to the window manager (startResize).
        bool offerToManager { false };
    };

    bool filterMouse(QMouseEvent& event);
    bool dismissesPopup(QEvent& event);
    Qt::Edges edgesAt(QPoint position) const;
    void track(QPoint cursor);

    id m_window;
    std::optional<Tracking> m_tracking;
    bool m_filterInstalled { false };
    const void* m_preparedImage { nullptr };
};

} // namespace cocoa::appkit
