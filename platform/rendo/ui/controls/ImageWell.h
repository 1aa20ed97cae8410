#pragma once

// A framed picture, scaled down to fit and centred; Action follows a click released inside it.

#include "platform/rendo/ui/RectControl.h"

namespace rendo {

class Picture;

class ImageWell : public RectControl {
public:
    Event<void()> Action { this, "Action" };

    ImageWell() = default;

    Ref<rendo::Picture> Image() const { return m_image; }
    void setImage(Ref<rendo::Picture> image);

protected:
    virtual void onAction() { Action.raise(); }
    // A plain press is the well's even when the owner's MouseDown does not take it.
    bool onMouseDown(int x, int y) override;
    // A release inside raises Action after the owner's MouseUp.
    void onMouseUp(int x, int y) override;
    void drawControl(QPainter& painter, const QRectF& area) override;

private:
    QRectF imageRect() const;

    Ref<rendo::Picture> m_image;
};

} // namespace rendo
