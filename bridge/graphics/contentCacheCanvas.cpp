#include "bridge/graphics/contentCacheCanvas.h"

#include "bridge/core/Geometry.h"
#include "platform/objc/ObjC.h"

namespace bridge {

contentCacheCanvas::contentCacheCanvas() {
    Close.keep();
    Paint.keep();
}

// A canvas dropped without closing would otherwise keep its retain on the image for good.
contentCacheCanvas::~contentCacheCanvas() {
    contentCacheCanvas::releaseImage();
}

void contentCacheCanvas::setCachedImage(CGImageRef image) {
    CGImageRef previous = m_cachedImage;
    m_cachedImage = image;
    if (image)
        CGImageRetain(image);
    if (previous)
        CGImageRelease(previous);
    Invalidate(true);
    objc::send<void>(objc::toId(Handle()), "updateLayer"_sel);
}

void contentCacheCanvas::releaseImage() {
    if (!m_cachedImage)
        return;
    CGImageRelease(m_cachedImage);
    m_cachedImage = nullptr;
}

void contentCacheCanvas::onClose() {
    releaseImage();
}

// The canvas's context counts upward from its bottom left, as CoreGraphics does, so the image lands
// upright. The areas to redraw are not used: the whole image is drawn every time.
void contentCacheCanvas::onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>>) {
    if (!m_cachedImage)
        return;
    CGContextRef context = CoreGraphics::CGContextInstance(g);
    CGContextDrawImage(context, Foundation::NSMakeRect(0, 0, g->Width(), g->Height()), m_cachedImage);
}

} // namespace bridge
