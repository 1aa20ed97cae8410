#include "kit/util/Pictures.h"

#include "bridge/core/Geometry.h"
#include "bridge/support/AppKitDrawing.h"
#include "bridge/support/UtilSupport.h"
#include "platform/rendo/system/System.h"

namespace KIVO {

namespace {

// Shared by every call, whatever the Graphics.
std::int64_t s_antzOffset = 0;
double s_lastAntzUpdate = 0;

// Drawn over its whole area, at the Graphics' own width and height (read after any scale is set).
rendo::Ref<rendo::Picture> renderedPicture(id image, int pixelsWide, int pixelsHigh, double scale,
                                           double opacity) {
    auto picture = rendo::New<rendo::Picture>(pixelsWide, pixelsHigh);
    const rendo::Ref<rendo::Graphics> g = picture->Graphics();
    g->setScaleX(scale);
    g->setScaleY(scale);
    drawNSImage(g, image, 0, 0, g->Width(), g->Height(), opacity, AppKit::NSCompositingOperation::sourceOver);
    return picture;
}

void stepAntzPhase() {
    if (double(rendo::System::Ticks()) - s_lastAntzUpdate < 6)
        return;
    if (++s_antzOffset == 11)
        s_antzOffset = 0;
    s_lastAntzUpdate = double(rendo::System::Ticks());
}

} // namespace

void drawNSImage(const rendo::Ref<rendo::Graphics>& graphics, id image, double x, double y, double width,
                 double height, double opacity, AppKit::NSCompositingOperation operation) {
    required(graphics, "The Graphics is Nil.");
    const bool began = beginNSDrawing(graphics, false);
    const Foundation::NSSize size = objc::send<Foundation::NSSize>(image, "size"_sel);
    objc::send<void>(
        image, "drawInRect:fromRect:operation:fraction:"_sel, Foundation::NSMakeRect(x, y, width, height),
        Foundation::NSMakeRect(0, 0, size.width, size.height), static_cast<NSUInteger>(operation), opacity);
    if (began)
        endNSDrawing(graphics);
}

rendo::Ref<rendo::Picture> rendoPictureFromNSImage(id image, int width, int height, double opacity,
                                                   bool retina) {
    auto single = renderedPicture(image, width, height, 1, opacity);
    if (!retina)
        return single;
    auto doubled = renderedPicture(image, int(width * 2.0), int(height * 2.0), 2, opacity);
    return rendo::New<rendo::Picture>(width, height, std::vector { single, doubled });
}

id NSImage(const rendo::Ref<rendo::Picture>& picture) {
    return objc::toId(
        required(picture, "The picture is Nil.").CopyOSHandle(rendo::Picture::HandleTypeNSImage));
}

void setNSImage(const rendo::Ref<rendo::ImageWell>& well, id image) {
    objc::send<void>(objc::toId(required(well, "The image well is Nil.").Handle()), "setImage:"_sel, image);
}

CGImageRef copyViewAsCGImage(const rendo::Ref<rendo::RectControl>& control) {
    id view = objc::toId(required(control, "The control is Nil.").Handle());
    id rep = objc::send<id>(view, "bitmapImageRepForCachingDisplayInRect:"_sel,
                            objc::send<Foundation::NSRect>(view, "bounds"_sel));
    if (!rep)
        return nullptr;
    objc::send<void>(view, "cacheDisplayInRect:toBitmapImageRep:"_sel,
                     objc::send<Foundation::NSRect>(view, "bounds"_sel), rep);
    return objc::send<CGImageRef>(rep, "CGImage"_sel);
}

void drawMarchingAntz(const rendo::Ref<rendo::Graphics>& graphics, double x, double y, double width,
                      double height, rendo::Color color) {
    required(graphics, "The Graphics is Nil.").setAntiAliased(false);
    graphics->setDrawingColor(rendo::RGB(255, 255, 255));
    graphics->DrawRectangle(x, y, width, height);
    stepAntzPhase();
    graphics->setLineDash({ 5.0, 5.0 });
    graphics->setLineDashOffset(double(s_antzOffset));
    graphics->setDrawingColor(color);
    graphics->DrawRectangle(x, y, width, height);
    graphics->setLineDash({});
    graphics->setAntiAliased(true);
}

std::int64_t marchingAntzPhase() {
    return s_antzOffset;
}

void setMarchingAntzPhaseForTesting(std::int64_t phase) {
    s_antzOffset = phase;
    s_lastAntzUpdate = double(rendo::System::Ticks()) - 6;
}

} // namespace KIVO
