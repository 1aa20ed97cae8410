#include "bridge/support/AppKitDrawing.h"

#include "bridge/core/AppKitShared.h"
#include "bridge/core/CoreGraphics.h"

namespace KIVO {

namespace {

// Systems before 10.10 know the context's CGContext only as its "graphics port".
bool hasCGContextAccess() {
    static bool answers = objc::send<BOOL>(AppKit::NSGraphicsContextClass, "respondsToSelector:"_sel,
                                           NSSelectorFromString("graphicsContextWithCGContext:flipped:"));
    return answers;
}

} // namespace

bool beginNSDrawing(const rendo::Ref<rendo::Graphics>& graphics, bool flipped) {
    CGContextRef context = CoreGraphics::CGContextInstance(graphics);
    id current = objc::send<id>(AppKit::NSGraphicsContextClass, "currentContext"_sel);
    bool modern = hasCGContextAccess();
    void* currentPort = modern ? objc::send<CGContextRef>(current, "CGContext"_sel)
                               : objc::send<void*>(current, "graphicsPort"_sel);
    if (currentPort == context)
        return false;
    id made = modern ? objc::send<id>(AppKit::NSGraphicsContextClass,
                                      "graphicsContextWithCGContext:flipped:"_sel, context, BOOL(flipped))
                     : objc::send<id>(AppKit::NSGraphicsContextClass,
                                      "graphicsContextWithGraphicsPort:flipped:"_sel,
                                      static_cast<void*>(context), BOOL(flipped));
    objc::send<void>(AppKit::NSGraphicsContextClass, "saveGraphicsState"_sel);
    objc::send<void>(AppKit::NSGraphicsContextClass, "setCurrentContext:"_sel, made);
    return true;
}

void endNSDrawing(const rendo::Ref<rendo::Graphics>&) {
    objc::send<void>(AppKit::NSGraphicsContextClass, "restoreGraphicsState"_sel);
}

} // namespace KIVO
