#include "kit/util/AppKitDrawing.h"

#include "bridge/core/AppKitShared.h"
#include "bridge/core/CoreGraphics.h"

namespace KIVO {

namespace {

// Systems before 10.10 know the context's CGContext only as its "graphics port".
bool hasCGContextAccess() {
    static bool answers = objc::send<BOOL>(AppKit::NSGraphicsContextClass, "respondsToSelector:",
                                           NSSelectorFromString("graphicsContextWithCGContext:flipped:"));
    return answers;
}

} // namespace

bool beginNSDrawing(const rendo::Ref<rendo::Graphics>& graphics, bool flipped) {
    CGContextRef context = CoreGraphics::CGContextInstance(graphics);
    id current = objc::send<id>(AppKit::NSGraphicsContextClass, "currentContext");
    bool modern = hasCGContextAccess();
    void* currentPort =
        modern ? objc::send<CGContextRef>(current, "CGContext") : objc::send<void*>(current, "graphicsPort");
    if (currentPort == context)
        return false;
    id made = modern ? objc::send<id>(AppKit::NSGraphicsContextClass,
                                      "graphicsContextWithCGContext:flipped:", context, BOOL(flipped))
                     : objc::send<id>(AppKit::NSGraphicsContextClass,
                                      "graphicsContextWithGraphicsPort:flipped:", static_cast<void*>(context),
                                      BOOL(flipped));
    objc::send<void>(AppKit::NSGraphicsContextClass, "saveGraphicsState");
    objc::send<void>(AppKit::NSGraphicsContextClass, "setCurrentContext:", made);
    return true;
}

void endNSDrawing(const rendo::Ref<rendo::Graphics>&) {
    objc::send<void>(AppKit::NSGraphicsContextClass, "restoreGraphicsState");
}

} // namespace KIVO
