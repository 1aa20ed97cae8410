#pragma once

// A canvas that paints one CoreGraphics image stretched over its whole area, and owns that image. A
// window puts a snapshot of some of its content into it and lays it over that content, so the
// snapshot stays on screen while the content underneath changes. It draws nothing while empty.
//
// The canvas holds one retain on its image from the assignment until the image is replaced, emptied,
// let go by releaseImage, or the canvas closes or goes away.

#include "bridge/core/CoreGraphics.h"
#include "platform/rendo/ui/Canvas.h"

namespace bridge {

class contentCacheCanvas : public rendo::Canvas {
public:
    // Keeps Close and Paint: it handles them itself.
    contentCacheCanvas();
    ~contentCacheCanvas() override;

    // The image held, without a retain for the caller; nullptr when empty.
    CGImageRef cachedImage() const { return m_cachedImage; }
    // Retains the new image before releasing the old one, so assigning the image already held is
    // safe, then redraws the whole canvas. The caller's own reference stays the caller's.
    void setCachedImage(CGImageRef image);
    // Lets the image go, if any, without asking for a redraw.
    virtual void releaseImage();

protected:
    // Lets the image go.
    void onClose() override;
    // Draws the image over the whole canvas.
    void onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>> areas) override;

private:
    CGImageRef m_cachedImage { nullptr };
};

} // namespace bridge
