#pragma once

// A framed picture, scaled down to fit and centred; Action follows a click released inside it. Its
// view is an NSImageView: an image set there with setImage: is shown (`image` answers the image last
// set that way), and its imageFrameStyle (none: no frame, no inset) and imageScaling choose the look.

#include "platform/rendo/ui/RectControl.h"

namespace rendo {

class Picture;

class ImageWell : public RectControl {
public:
    Event<void()> Action { this, "Action" };

    ImageWell();

    Ref<rendo::Picture> Image() const { return m_image; }
    void setImage(Ref<rendo::Picture> image);

protected:
    virtual void onAction() { Action.raise(); }
    // A plain press is the well's even when the owner's MouseDown does not take it.
    bool onMouseDown(int x, int y) override;
    // A release inside raises Action after the owner's MouseUp.
    void onMouseUp(int x, int y) override;
    void drawControl(QPainter& painter, const QRectF& area) override;
    void nativeViewChanged(SEL setter) override;

private:
    QRectF imageRect() const;
    bool isFramed() const;

    Ref<rendo::Picture> m_image;
};

} // namespace rendo
