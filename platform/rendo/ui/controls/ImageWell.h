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
    void sinkDraw(QPainter& painter, const QRectF& area) override;
    bool sinkMouseDown(const native::MouseInput& input) override;
    void sinkMouseUp(const native::MouseInput& input) override;

private:
    QRectF imageRect() const;

    Ref<rendo::Picture> m_image;
};

} // namespace rendo
