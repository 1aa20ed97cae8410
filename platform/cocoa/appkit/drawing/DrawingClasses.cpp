// Registers AppKit's drawing classes. They derive from NSObject only, so they load with the rest of
// AppKit; they extend NSString and NSBundle, which Foundation registered before.

#include "platform/cocoa/appkit/drawing/DrawingRegistration.h"
#include "platform/objc/Loader.h"

namespace cocoa::drawing {

namespace {

void registerDrawingClasses() {
    registerColorSpaceClass();
    registerColorClass();
    registerGraphicsContextClass();
    registerBezierPathClass();
    registerFontClass();
    registerFontDescriptorClass();
    registerFontCollectionClass();
    registerFontManagerClass();
    registerTextTabClass();
    registerParagraphStyleClasses();
    registerAttributedStringClasses();
    addStringDrawingMethods();
    registerImageRepClass();
    registerBitmapImageRepClass();
    registerIconImageRepClass();
    registerImageClass();
    addBundleImageMethods();
    registerCursorClass();
}

objc::ClassLoader s_drawingClassesLoader { objc::LoadOrder::AppKit, &registerDrawingClasses };

} // namespace

} // namespace cocoa::drawing
