#pragma once

// The small window a player view moves its picture into: frameless, a tool window above all others,
// placed at the lower right of the screen and moved by dragging the picture. It paints the player's
// latest picture and holds three buttons: close (upper left), play/pause (middle) and back into the
// view (upper right). Closing it either way, or through the window manager, runs `done`; the player
// plays on as it did. Main thread only.

#include "platform/cocoa/foundation/Retained.h"

#include <QWidget>

#include <functional>
#include <optional>

class QScreen;

namespace cocoa::avkit {

class PictureInPicture final : public QWidget {
public:
    // On `screen`, or the primary screen when it is null.
    PictureInPicture(id player, QScreen* screen, std::function<void()> done);

    // Lets go of the player, hides the window and deletes it later, without running `done`: its
    // view took the picture back.
    void dismiss();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QRectF closeButton() const;
    QRectF backButton() const;
    QRectF playButton() const;

    Retained m_player;
    std::function<void()> m_done;
    // Where a drag of the window took hold of it, from its top left, while it lasts.
    std::optional<QPoint> m_grip;
};

} // namespace cocoa::avkit
