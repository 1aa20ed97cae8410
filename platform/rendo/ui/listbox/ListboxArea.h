#pragma once

// The Qt side of a list box: a frameless scroll area whose viewport paints nothing of its own. Each
// paint renders the list into a transparent layer the size of the viewport and then draws that layer
// over what lies behind the list, so a cell that clears its pixels shows the window (or canvas)
// behind it rather than erasing the window's pixels. The layer lives for one paint and holds memory
// only where that paint drew. Qt's own scroll bars stay off: the list's
// scroll bar is a framework control over the area. Platform code only.

#include "platform/rendo/ui/listbox/ListboxAreaOwner.h"

#include <QAbstractScrollArea>

namespace rendo::detail {

class ListboxArea final : public QAbstractScrollArea {
public:
    explicit ListboxArea(ListboxAreaOwner& owner);
    // The list box goes; the widget may live on until Qt deletes it and then does nothing.
    void detach() { m_owner = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // The list scrolls itself (Listbox::onMouseWheel); Qt's hidden bars must not.
    void wheelEvent(QWheelEvent* event) override;

private:
    ListboxAreaOwner* m_owner;
};

} // namespace rendo::detail
