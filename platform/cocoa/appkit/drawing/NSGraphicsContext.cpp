// NSGraphicsContext: AppKit's state beside one CGContext. The colours NSColor sets, the compositing
// operation and the pattern phase are AppKit's own and saved with the CGContext's state; the
// operation, interpolation and antialiasing are passed on to the CGContext too, so CoreGraphics
// drawing in the context sees them.

#include "platform/cocoa/CoreGraphics.h"
#include "platform/cocoa/appkit/drawing/Compositing.h"
#include "platform/cocoa/appkit/drawing/DrawingRegistration.h"
#include "platform/cocoa/appkit/drawing/GraphicsState.h"
#include "platform/cocoa/appkit/drawing/ImageObjects.h"
#include "platform/cocoa/foundation/FoundationSupport.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "platform/objc/ObjC.h"

#include <sstream>
#include <vector>

namespace cocoa::drawing {

namespace {

struct ContextData {
    CGContextRef cg = nullptr; // retained
    bool flipped = false;
    bool toScreen = false;
    PaintState state;
    std::vector<PaintState> saved;

    ContextData() = default;
    ContextData(const ContextData&) = delete;
    ContextData& operator=(const ContextData&) = delete;
    ~ContextData() { CGContextRelease(cg); }
};

objc::Ivars<ContextData> s_context;

Class contextClass() {
    static Class cls = cocoa::requireClass("NSGraphicsContext");
    return cls;
}

id newContext(CGContextRef cg, bool flipped) {
    if (!cg)
        return nil;
    id context =
        objc::send<id>(objc::send<id>(reinterpret_cast<id>(contextClass()), "alloc"_sel), "init"_sel);
    ContextData& data = s_context(context);
    data.cg = CGContextRetain(cg);
    data.flipped = flipped;
    return objc_autorelease(context);
}

id withCGContext(id, SEL, CGContextRef cg, BOOL flipped) {
    return newContext(cg, flipped);
}

id withBitmapImageRep(id, SEL, id rep) {
    CGContextRef cg = makeBitmapRepContext(rep);
    if (!cg)
        return nil;
    id context = newContext(cg, false);
    CGContextRelease(cg);
    return context;
}

void saveState(id self, SEL) {
    ContextData& data = s_context(self);
    CGContextSaveGState(data.cg);
    data.saved.push_back(data.state);
}

// An unbalanced restore changes nothing.
void restoreState(id self, SEL) {
    ContextData& data = s_context(self);
    if (data.saved.empty())
        return;
    CGContextRestoreGState(data.cg);
    data.state = std::move(data.saved.back());
    data.saved.pop_back();
}

void setOperation(id self, SEL, NSCompositingOperation operation) {
    requireCompositingOperation(operation, "-[NSGraphicsContext setCompositingOperation:]");
    ContextData& data = s_context(self);
    data.state.operation = operation;
    CGContextSetBlendMode(data.cg, blendModeFor(operation));
}

CGInterpolationQuality qualityFor(NSImageInterpolation interpolation) {
    switch (interpolation) {
    case NSImageInterpolationNone:
        return kCGInterpolationNone;
    case NSImageInterpolationLow:
        return kCGInterpolationLow;
    case NSImageInterpolationMedium:
        return kCGInterpolationMedium;
    case NSImageInterpolationHigh:
        return kCGInterpolationHigh;
    default:
        return kCGInterpolationDefault;
    }
}

void setInterpolation(id self, SEL, NSImageInterpolation interpolation) {
    ContextData& data = s_context(self);
    data.state.interpolation = interpolation;
    CGContextSetInterpolationQuality(data.cg, qualityFor(interpolation));
}

void setAntialias(id self, SEL, BOOL antialias) {
    ContextData& data = s_context(self);
    data.state.antialias = antialias;
    CGContextSetShouldAntialias(data.cg, antialias);
}

id describeContext(id self, SEL) {
    std::ostringstream text;
    text << "<NSGraphicsContext: " << static_cast<const void*>(self) << "> CGContext " << s_context(self).cg
         << (s_context(self).flipped ? ", flipped" : "");
    return makeNSString(text.str());
}

void addClassMethods(objc::ClassBuilder& builder) {
    builder.classMethod("currentContext", [](id, SEL) { return currentGraphicsContext(); })
        .classMethod("setCurrentContext:", [](id, SEL, id context) { setCurrentGraphicsContext(context); })
        .classMethod("saveGraphicsState", [](id, SEL) { saveCurrentGraphicsState(); })
        .classMethod("restoreGraphicsState", [](id, SEL) { restoreCurrentGraphicsState(); })
        .classMethod("currentContextDrawingToScreen",
                     [](id, SEL) {
                         id context = currentGraphicsContext();
                         return BOOL(context && s_context(context).toScreen);
                     })
        .classMethod("graphicsContextWithCGContext:flipped:", &withCGContext)
        .classMethod("graphicsContextWithGraphicsPort:flipped:",
                     [](id cls, SEL cmd, void* port, BOOL flipped) {
                         return withCGContext(cls, cmd, static_cast<CGContextRef>(port), flipped);
                     })
        .classMethod("graphicsContextWithBitmapImageRep:", &withBitmapImageRep);
}

void addInstanceMethods(objc::ClassBuilder& builder) {
    builder.method("CGContext", [](id self, SEL) { return s_context(self).cg; })
        .method("graphicsPort", [](id self, SEL) { return static_cast<void*>(s_context(self).cg); })
        .method("isFlipped", [](id self, SEL) { return BOOL(s_context(self).flipped); })
        .method("isDrawingToScreen", [](id self, SEL) { return BOOL(s_context(self).toScreen); })
        .method("saveGraphicsState", &saveState)
        .method("restoreGraphicsState", &restoreState)
        .method("flushGraphics", [](id self, SEL) { CGContextFlush(s_context(self).cg); })
        .method("compositingOperation", [](id self, SEL) { return s_context(self).state.operation; })
        .method("setCompositingOperation:", &setOperation)
        .method("imageInterpolation", [](id self, SEL) { return s_context(self).state.interpolation; })
        .method("setImageInterpolation:", &setInterpolation)
        .method("shouldAntialias", [](id self, SEL) { return BOOL(s_context(self).state.antialias); })
        .method("setShouldAntialias:", &setAntialias)
        .method("patternPhase", [](id self, SEL) { return s_context(self).state.patternPhase; })
        .method("setPatternPhase:",
                [](id self, SEL, NSPoint phase) { s_context(self).state.patternPhase = phase; })
        .method("description", &describeContext);
}

} // namespace

id makeGraphicsContext(CGContextRef context, bool flipped) {
    return newContext(context, flipped);
}

void markDrawingToScreen(id graphicsContext) {
    s_context(graphicsContext).toScreen = true;
}

CGContextRef cgContextOf(id graphicsContext) {
    return s_context(graphicsContext).cg;
}

PaintState& paintStateOf(id graphicsContext) {
    return s_context(graphicsContext).state;
}

bool isGraphicsContext(id object) {
    return object && cocoa::isKind(object, contextClass());
}

void registerGraphicsContextClass() {
    objc::ClassBuilder builder("NSGraphicsContext", "NSObject");
    builder.storage(s_context);
    addClassMethods(builder);
    addInstanceMethods(builder);
    builder.registerClass();
    markAvailableFrom("NSGraphicsContext", "graphicsContextWithCGContext:flipped:", 10, 10);
    markAvailableFrom("NSGraphicsContext", "CGContext", 10, 10);
}

} // namespace cocoa::drawing
