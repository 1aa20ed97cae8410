#pragma once

// A framed picture, scaled down to fit and centred; Action follows a click released inside it. Its
// view is an NSImageView: an image set there with setImage: is shown (`image` answers the image last
// set that way), and its imageFrameStyle (none: no frame, no inset) and imageScaling choose the look.
// A template image set there is drawn in the view's contentTintColor when it has one.

#include "platform/rendo/ui/RectControl.h"

#include <memory>

class QColor;
class QImage;

namespace rendo {

class Picture;

class ImageWell : public RectControl {
public:
    Event<void(), ImageWell> Action { this, "Action" };

    ImageWell();
    ~ImageWell() override;

    // For an image set through the view, a picture of it at one and at two pixels a point.
    Ref<rendo::Picture> Image() const;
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
    // The picture as drawn: a template in the view's tint, else in `label`, the label colour of the
    // appearance it draws in.
    QImage shownImage(double scale, const QColor& label) const;
    // The view's image at the resolution the picture made of it would give for `scale`.
    QImage viewImageBitmap(double scale) const;
    bool isFramed() const;

    struct ViewImage;

    // Made from the view's image only when asked for: the well itself draws that image at the one
    // resolution its screen needs, and keeps no bitmap at a resolution never drawn.
    mutable Ref<rendo::Picture> m_image;
    // The image set through the view; null for none, or a picture set here.
    std::unique_ptr<ViewImage> m_viewImage;
    // The image set through the view is a template (only its shape counts).
    bool m_template { false };
};

} // namespace rendo
