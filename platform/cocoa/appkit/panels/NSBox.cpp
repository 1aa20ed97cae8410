// NSBox: a view that frames its content view, as a titled panel (primary), a separator line or a
// custom rectangle with its own fill, border and corners. It draws through drawRect:, so it joins the
// view tree's ordinary drawing.

#include "platform/cocoa/appkit/panels/BoxPainter.h"
#include "platform/cocoa/appkit/views/DrawingContext.h"
#include "platform/cocoa/appkit/views/ViewDrawing.h"
#include "platform/cocoa/appkit/views/ViewTree.h"
#include "platform/cocoa/coregraphics/CGColorQt.h"
#include "platform/cocoa/foundation/FoundationSupport.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/objc/ObjC.h"

namespace cocoa::appkit {

namespace {

struct BoxIvars {
    Retained fillColor, borderColor, title, contentView;
    NSInteger type { BoxPrimary };
    NSInteger titlePosition { AtTop };
    double borderWidth { 1 };
    double cornerRadius { 0 };
    bool transparent { false };
    std::optional<NSSize> contentMargins;
};

objc::Ivars<BoxIvars> s_box;

// Invalid for nil, so the painter keeps the palette's colour.
QColor qColorOf(const Retained& color) {
    return color ? toQColor(objc::send<CGColorRef>(color.get(), "CGColor"_sel)) : QColor();
}

// The look without its colours, which place nothing.
BoxLook shapeOf(id self) {
    const BoxIvars& data = s_box(self);
    BoxLook look;
    look.type = data.type;
    look.borderWidth = data.borderWidth;
    look.cornerRadius = data.cornerRadius;
    // Only a titled panel shows its title; rows make custom boxes by the thousand.
    if (data.type == BoxPrimary && data.titlePosition != NoTitle)
        look.title = toQString(data.title.get());
    look.titlePosition = data.titlePosition;
    look.flipped = objc::send<BOOL>(self, "isFlipped"_sel);
    look.contentMargins = data.contentMargins;
    return look;
}

BoxLook lookOf(id self) {
    BoxLook look = shapeOf(self);
    look.fill = qColorOf(s_box(self).fillColor);
    look.border = qColorOf(s_box(self).borderColor);
    return look;
}

void tile(id self) {
    if (id content = s_box(self).contentView.get())
        objc::send<void>(content, "setFrame:"_sel,
                         boxContentRect(objc::send<NSRect>(self, "bounds"_sel), shapeOf(self)));
}

void redraw(id self) {
    objc::send<void>(self, "setNeedsDisplay:"_sel, YES);
}

// Every change of look redraws; a change of shape may move the content view (the title strip comes
// or goes). Colours, border width and corner radius place nothing.
void boxChanged(id self) {
    tile(self);
    redraw(self);
}

id initBoxWithFrame(id self, SEL, NSRect frame) {
    objc_super super { self, viewClass() };
    self = objc_msgSendSuper<id>(&super, "initWithFrame:"_sel, frame);
    // Shared: rows make boxes by the thousand, and an NSString never changes.
    static const id s_defaultTitle = objc_retain(makeNSString("Title"));
    s_box(self).title = Retained(s_defaultTitle);
    id content = objc::send<id>(objc::send<id>(reinterpret_cast<id>(viewClass()), "alloc"_sel),
                                "initWithFrame:"_sel, NSMakeRect(0, 0, 0, 0));
    objc::send<void>(self, "setContentView:"_sel, content);
    objc_release(content);
    return self;
}

void setBoxContentView(id self, SEL, id view) {
    BoxIvars& data = s_box(self);
    if (data.contentView.get() == view)
        return;
    objc::send<void>(data.contentView.get(), "removeFromSuperview"_sel);
    data.contentView = Retained(view);
    if (view)
        objc::send<void>(self, "addSubview:"_sel, view);
    tile(self);
}

void drawBox(id self, SEL, NSRect) {
    QPainter* painter = currentPainter();
    if (!painter || s_box(self).transparent)
        return;
    paintBox(*painter, objc::send<NSRect>(self, "bounds"_sel), lookOf(self));
}

void setBoxType(id self, SEL cmd, NSInteger type) {
    if (type < BoxPrimary || type > BoxCustom)
        cocoa::raiseInMethod(objc::kInvalidArgumentException, self, cmd, "unknown box type");
    s_box(self).type = type;
    boxChanged(self);
}

void setTitlePosition(id self, SEL cmd, NSInteger position) {
    if (position < NoTitle || position > BelowBottom)
        cocoa::raiseInMethod(objc::kInvalidArgumentException, self, cmd, "unknown title position");
    s_box(self).titlePosition = position;
    boxChanged(self);
}

void setLength(id self, SEL cmd, double length) {
    if (length < 0)
        cocoa::raiseInMethod(objc::kInvalidArgumentException, self, cmd, "a negative length");
    const bool width = std::string_view(sel_getName(cmd)) == "setBorderWidth:";
    (width ? s_box(self).borderWidth : s_box(self).cornerRadius) = length;
    redraw(self);
}

using ObjectField = Retained BoxIvars::*;

bool equalObjects(id current, id value) {
    return current == value || (current && value && objc::send<BOOL>(current, "isEqual:"_sel, value));
}

// An equal value changes nothing on screen, so it asks for no drawing: code that sets a box's colour
// at every paint of a transparent view over it would otherwise redraw both for ever.
template <ObjectField field, void (*changed)(id)>
void addObject(objc::ClassBuilder& builder, const char* getter, const char* setter) {
    builder.method(getter, [](id self, SEL) { return (s_box(self).*field).get(); })
        .method(setter, [](id self, SEL, id value) {
            if (equalObjects((s_box(self).*field).get(), value))
                return;
            s_box(self).*field = Retained::copyOf(value);
            changed(self);
        });
}

void addLook(objc::ClassBuilder& builder) {
    addObject<&BoxIvars::fillColor, &redraw>(builder, "fillColor", "setFillColor:");
    addObject<&BoxIvars::borderColor, &redraw>(builder, "borderColor", "setBorderColor:");
    addObject<&BoxIvars::title, &boxChanged>(builder, "title", "setTitle:");
    builder.method("boxType", [](id self, SEL) { return s_box(self).type; })
        .method("setBoxType:", &setBoxType)
        .method("titlePosition", [](id self, SEL) { return s_box(self).titlePosition; })
        .method(
            "titleRect",
            [](id self, SEL) { return boxTitleRect(objc::send<NSRect>(self, "bounds"_sel), shapeOf(self)); })
        .method("setTitlePosition:", &setTitlePosition)
        .method("borderWidth", [](id self, SEL) { return s_box(self).borderWidth; })
        .method("setBorderWidth:", &setLength)
        .method("cornerRadius", [](id self, SEL) { return s_box(self).cornerRadius; })
        .method("setCornerRadius:", &setLength)
        .method("contentViewMargins", [](id self, SEL) { return boxContentMargins(shapeOf(self)); })
        .method("setContentViewMargins:",
                [](id self, SEL, NSSize margins) {
                    s_box(self).contentMargins = margins;
                    boxChanged(self);
                })
        .method("isTransparent", [](id self, SEL) { return BOOL(s_box(self).transparent); })
        .method("setTransparent:", [](id self, SEL, BOOL transparent) {
            s_box(self).transparent = transparent;
            boxChanged(self);
        });
}

void registerBox() {
    objc::ClassBuilder builder("NSBox", "NSView");
    builder.storage(s_box)
        .method("initWithFrame:", &initBoxWithFrame)
        .method("drawRect:", &drawBox)
        .method("contentView", [](id self, SEL) { return s_box(self).contentView.get(); })
        .method("setContentView:", &setBoxContentView)
        .method("resizeSubviewsWithOldSize:", [](id self, SEL, NSSize) { tile(self); });
    addLook(builder);
    builder.registerClass();
    // Its panels, lines and title all go over what lies beneath.
    noteDrawsOnlyOver(class_getMethodImplementation(objc_getClass("NSBox"), "drawRect:"_sel));
}

// Before the framework, whose group box view is an NSBox.
objc::ClassLoader s_nsBoxLoader { objc::LoadOrder::AppKitSubclasses, &registerBox };

} // namespace

} // namespace cocoa::appkit
