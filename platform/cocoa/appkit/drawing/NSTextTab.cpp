// NSTextTab: a tab stop of a paragraph style, a location and how text aligns on it.

#include "platform/cocoa/appkit/drawing/DrawingRegistration.h"
#include "platform/cocoa/appkit/drawing/TextObjects.h"
#include "platform/cocoa/foundation/FoundationSupport.h"
#include "platform/objc/ObjC.h"

namespace cocoa::drawing {

namespace {

objc::Ivars<TabStop> s_tab;

Class tabClass() {
    static Class cls = cocoa::requireClass("NSTextTab");
    return cls;
}

// The old tab types: left, right, centre and decimal.
NSTextAlignment alignmentOfType(NSUInteger type) {
    switch (type) {
    case 1:
        return NSTextAlignmentRight;
    case 2:
        return NSTextAlignmentCenter;
    case 3:
        return NSTextAlignmentRight;
    default:
        return NSTextAlignmentLeft;
    }
}

id initWithAlignment(id self, SEL, NSTextAlignment alignment, CGFloat location, id) {
    s_tab(self) = TabStop { alignment, location };
    return self;
}

} // namespace

bool isTextTab(id object) {
    return object && cocoa::isKind(object, tabClass());
}

TabStop tabStopOf(id tab) {
    return s_tab(tab);
}

id newTextTab(const TabStop& stop) {
    id tab = objc::send<id>(reinterpret_cast<id>(tabClass()), "alloc"_sel);
    return objc_autorelease(objc::send<id>(tab, "initWithTextAlignment:location:options:"_sel, stop.alignment,
                                           stop.location, nil));
}

void registerTextTabClass() {
    objc::ClassBuilder("NSTextTab", "NSObject")
        .storage(s_tab)
        .conforms("NSCopying")
        .method("initWithTextAlignment:location:options:", &initWithAlignment)
        .method("initWithType:location:",
                [](id self, SEL, NSUInteger type, CGFloat location) {
                    s_tab(self) = TabStop { alignmentOfType(type), location };
                    return self;
                })
        .method("location", [](id self, SEL) { return s_tab(self).location; })
        .method("alignment", [](id self, SEL) { return s_tab(self).alignment; })
        .method("options", [](id, SEL) { return nil; })
        .method("isEqual:",
                [](id self, SEL, id other) {
                    return BOOL(isTextTab(other) && s_tab(self).location == s_tab(other).location &&
                                s_tab(self).alignment == s_tab(other).alignment);
                })
        .method("copyWithZone:", [](id self, SEL, void*) { return objc_retain(self); })
        .registerClass();
}

} // namespace cocoa::drawing
