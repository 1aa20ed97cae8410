// AppKit's drawing additions to NSString: the string drawn or measured as an attributed string with
// the attributes given.

#include "platform/cocoa/appkit/drawing/AppKitDrawing.h"
#include "platform/cocoa/appkit/drawing/DrawingRegistration.h"
#include "platform/objc/ObjC.h"

namespace cocoa::drawing {

namespace {

id attributed(id string, id attributes) {
    id object = objc::send<id>(reinterpret_cast<id>(objc_getClass("NSAttributedString")), "alloc"_sel);
    return objc_autorelease(objc::send<id>(object, "initWithString:attributes:"_sel, string, attributes));
}

} // namespace

void addStringDrawingMethods() {
    objc::ClassBuilder::extend("NSString")
        .method("sizeWithAttributes:",
                [](id self, SEL, id attributes) {
                    return objc::send<NSSize>(attributed(self, attributes), "size"_sel);
                })
        .method("drawAtPoint:withAttributes:",
                [](id self, SEL, NSPoint point, id attributes) {
                    objc::send<void>(attributed(self, attributes), "drawAtPoint:"_sel, point);
                })
        .method("drawInRect:withAttributes:",
                [](id self, SEL, NSRect rect, id attributes) {
                    objc::send<void>(attributed(self, attributes), "drawInRect:"_sel, rect);
                })
        .method("boundingRectWithSize:options:attributes:context:",
                [](id self, SEL, NSSize size, NSUInteger options, id attributes, id) {
                    return objc::send<NSRect>(attributed(self, attributes),
                                              "boundingRectWithSize:options:"_sel, size, options);
                });
}

} // namespace cocoa::drawing
