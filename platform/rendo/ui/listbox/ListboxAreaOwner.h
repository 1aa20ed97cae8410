#pragma once

// What the Qt side of a list box (ListboxArea.h) asks of the list box it shows: apart from the area,
// so the list box's header includes no Qt.

class QPainter;
class QRect;

namespace rendo::detail {

// Calls arrive from Qt's event handlers; exceptions escaping them are reported, not thrown into Qt.
class ListboxAreaOwner {
public:
    // `layer` draws in points from the viewport's top left and is clipped to `area`.
    virtual void paintLayer(QPainter& layer, const QRect& area) = 0;
    virtual void pressedAt(int x, int y) = 0;
    // The pointer moved over the area, no button down.
    virtual void hoveredAt(int x, int y) = 0;
    // Answers whether the key was taken.
    virtual bool keyPressed(int qtKey) = 0;
    // The area took or lost the keyboard focus.
    virtual void focusChanged() = 0;

protected:
    ~ListboxAreaOwner() = default;
};

} // namespace rendo::detail
