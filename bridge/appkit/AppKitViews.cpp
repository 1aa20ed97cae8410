#include "bridge/appkit/AppKitViews.h"

#include "bridge/core/OSVersionFlags.h"
#include "bridge/support/AppKitDrawing.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/graphics/Picture.h"

#include <string>
#include <vector>

namespace AppKit {

namespace {

// NSBoxType and NSCompositingOperation values.
constexpr NSInteger kCustomBox = 4;
constexpr NSUInteger kSourceOver = 2;

id toolbarItemAt(id toolbar, std::int64_t index) {
    id items = objc::send<id>(toolbar, "items"_sel);
    const auto count = static_cast<std::int64_t>(objc::send<NSUInteger>(items, "count"_sel));
    if (index < 0 || index >= count)
        objc::raise(objc::kRangeException, "AppKit.NSToolbarSetNSView: index " + std::to_string(index) +
                                               " is outside the toolbar's " + std::to_string(count) +
                                               " items");
    return objc::send<id>(items, "objectAtIndex:"_sel, NSUInteger(index));
}

void hideMenuFormOfSegmentedControl(id item, id view) {
    if (objc::send<BOOL>(view, "isKindOfClass:"_sel, NSClassFromString("NSSegmentedControl")))
        objc::send<void>(objc::send<id>(item, "menuFormRepresentation"_sel), "setHidden:"_sel, YES);
}

// Draws the image over the whole graphics, w × h points.
void drawImageInGraphics(const rendo::Ref<rendo::Graphics>& graphics, id image, double width, double height) {
    const bool began = KIVO::beginNSDrawing(graphics, false);
    const Foundation::NSRect whole = Foundation::NSMakeRect(0, 0, width, height);
    objc::send<void>(image, "drawInRect:fromRect:operation:fraction:"_sel, whole, whole, kSourceOver, 1.0);
    if (began)
        KIVO::endNSDrawing(graphics);
}

rendo::Ref<rendo::Picture> drawnPicture(id image, double width, double height, double scale) {
    auto picture = rendo::New<rendo::Picture>(int(width * scale), int(height * scale));
    auto graphics = picture->Graphics();
    graphics->setScaleX(scale);
    graphics->setScaleY(scale);
    drawImageInGraphics(graphics, image, width, height);
    return picture;
}

id viewOf(const rendo::Ref<rendo::RectControl>& control) {
    if (!control)
        throw rendo::NilObjectException("The control is Nil.");
    return objc::toId(control->Handle());
}

bool appearanceAllowsVibrancy(id view) {
    return objc::send<BOOL>(objc::send<id>(view, "effectiveAppearance"_sel), "allowsVibrancy"_sel);
}

} // namespace

void NSToolbarSetNSView(id toolbar, id view, std::int64_t index) {
    const Foundation::NSRect bounds = objc::send<Foundation::NSRect>(view, "bounds"_sel);
    id item = toolbarItemAt(toolbar, index);
    objc::send<void>(item, "setView:"_sel, view);
    const Foundation::NSSize size = Foundation::NSMakeSize(bounds.size.width + 5, bounds.size.height + 2);
    objc::send<void>(item, "setMinSize:"_sel, size);
    objc::send<void>(item, "setMaxSize:"_sel, size);
    if (KIVO::operatingSystemisAtLeastBigSur)
        hideMenuFormOfSegmentedControl(item, view);
}

id NSBoxCreate(Foundation::NSRect frame, NSInteger autoresizingMask, id fill) {
    id box =
        objc::send<id>(objc::send<id>(NSClassFromString("NSBox"), "alloc"_sel), "initWithFrame:"_sel, frame);
    objc::send<void>(box, "setAutoresizingMask:"_sel, NSUInteger(autoresizingMask));
    objc::send<void>(box, "setWantsLayer:"_sel, YES);
    objc::send<void>(box, "setBoxType:"_sel, kCustomBox);
    objc::send<void>(box, "setBorderWidth:"_sel, 0.0);
    if (fill)
        objc::send<void>(box, "setFillColor:"_sel, fill);
    return box;
}

id NSBox_create(Foundation::NSRect frame, NSInteger autoresizingMask, id fill) {
    return NSBoxCreate(frame, autoresizingMask, fill);
}

rendo::Ref<rendo::MouseCursor> rendoCursorFromNSCursor(id cursor) {
    id image = objc::send<id>(cursor, "image"_sel);
    const Foundation::NSSize size = objc::send<Foundation::NSSize>(image, "size"_sel);
    const std::vector<rendo::Ref<rendo::Picture>> bitmaps { drawnPicture(image, size.width, size.height, 1),
                                                            drawnPicture(image, size.width, size.height, 2) };
    auto picture = rendo::New<rendo::Picture>(int(size.width), int(size.height), bitmaps);
    const Foundation::NSPoint hotSpot = objc::send<Foundation::NSPoint>(cursor, "hotSpot"_sel);
    return rendo::New<rendo::MouseCursor>(picture, int(hotSpot.x), int(hotSpot.y));
}

bool isVibrant(const rendo::Ref<rendo::RectControl>& control) {
    id view = viewOf(control);
    return KIVO::operatingSystemisAtLeastMojave && appearanceAllowsVibrancy(view);
}

bool isVibrant(const rendo::Ref<rendo::ContainerControl>& container) {
    return appearanceAllowsVibrancy(viewOf(container));
}

bool allowsVibrancy(const rendo::Ref<rendo::RectControl>& control) {
    return objc::send<BOOL>(viewOf(control), "allowsVibrancy"_sel);
}

void setAllowsVibrancy(const rendo::Ref<rendo::RectControl>& control, bool allows) {
    objc::send<void>(viewOf(control), "setAllowsVibrancy:"_sel, BOOL(allows));
}

} // namespace AppKit
