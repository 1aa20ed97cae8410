#include "demo/pages/devtools/repeatingPatternCanvas.h"

#include "bridge/core/AppKitAccessors.h"
#include "bridge/core/AppKitShared.h"
#include "bridge/hooks/RendoCanvasDelegates.h"
#include "platform/cocoa/appkit/drawing/AppKitDrawing.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/graphics/Graphics.h"

namespace {

constexpr double kTileSide = 16;

id patternColorOf(id image) {
    return objc::send<id>(AppKit::NSColorClass, "colorWithPatternImage:"_sel, image);
}

} // namespace

std::int64_t repeatingPatternCanvas::backgroundNSColor() const {
    return mbackgroundNSColor ? objc::toInteger(mbackgroundNSColor->Handle()) : 0;
}

void repeatingPatternCanvas::setBackgroundNSColor(std::int64_t color) {
    if (color == 0)
        return;
    mbackgroundNSColor = rendo::New<bridge::OSObject>(objc::toId(color));
    mUsingGridPattern = false;
    Invalidate(true);
}

void repeatingPatternCanvas::backgroundNSImage(id image) {
    if (!image)
        return;
    setBackgroundNSColor(objc::toInteger(patternColorOf(image)));
    mUsingGridPattern = false;
}

// The tile in its own coordinates (origin lower left): the first colour throughout, the second in
// the lower-left and upper-right squares. The dynamic system colours resolve in the appearance in
// force while painting, so the tile keeps the colours of the appearance it was built in.
void repeatingPatternCanvas::createGridPattern() {
    id colors = AppKit::NSColor_alternatingContentBackgroundColors();
    id tile = objc::send<id>(objc::send<id>(AppKit::NSImageClass, "alloc"_sel), "initWithSize:"_sel,
                             NSMakeSize(kTileSide, kTileSide));
    objc::send<void>(tile, "lockFocus"_sel);
    objc::send<void>(objc::send<id>(colors, "objectAtIndex:"_sel, NSUInteger(0)), "set"_sel);
    NSRectFill(NSMakeRect(0, 0, kTileSide, kTileSide));
    objc::send<void>(objc::send<id>(colors, "objectAtIndex:"_sel, NSUInteger(1)), "set"_sel);
    const double half = kTileSide / 2;
    NSRectFill(NSMakeRect(0, 0, half, half));
    NSRectFill(NSMakeRect(half, half, half, half));
    objc::send<void>(tile, "unlockFocus"_sel);
    setBackgroundNSColor(objc::toInteger(patternColorOf(tile)));
    objc::send<void>(tile, "release"_sel);
    mUsingGridPattern = true;
}

void repeatingPatternCanvas::viewDidChangeEffectiveAppearance(std::int64_t) {
    if (!mUsingGridPattern)
        return;
    mbackgroundNSColor = nullptr;
    Invalidate(true);
}

// Open puts the canvas back into the grid state, even over a colour supplied before.
void repeatingPatternCanvas::onOpen() {
    mUsingGridPattern = true;
    auto self = std::static_pointer_cast<repeatingPatternCanvas>(shared_from_this());
    RendoCanvasDelegates::registerDelegateForCanvas(self, self);
    Canvas::onOpen();
}

void repeatingPatternCanvas::onClose() {
    RendoCanvasDelegates::unregisterCanvas(std::static_pointer_cast<rendo::Canvas>(shared_from_this()));
    Canvas::onClose();
}

// The phase (0, height) starts the tiles at the canvas's top left.
void repeatingPatternCanvas::fillWithPattern(double height) {
    Class contextClass = AppKit::NSGraphicsContextClass;
    objc::send<void>(contextClass, "saveGraphicsState"_sel);
    objc::send<void>(objc::send<id>(contextClass, "currentContext"_sel), "setPatternPhase:"_sel,
                     NSMakePoint(0, height));
    objc::send<void>(mbackgroundNSColor->Handle(), "set"_sel);
    NSRectFill(objc::send<NSRect>(objc::toId(Handle()), "bounds"_sel));
    objc::send<void>(contextClass, "restoreGraphicsState"_sel);
}

void repeatingPatternCanvas::onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>>) {
    if (mUsingGridPattern && !mbackgroundNSColor)
        createGridPattern();
    if (mbackgroundNSColor)
        fillWithPattern(g->Height());
    g->setBold(true);
    g->setForeColor(rendo::Color::TextColor());
    g->DrawString(kCaption, (g->Width() - g->StringWidth(kCaption)) / 2,
                  g->Height() - (g->TextAscent() + g->TextHeight()));
}
