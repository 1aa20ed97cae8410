// NSScrollView: a view that frames another, its document view, inside a border. The document views
// here scroll their own content (a text view's editor has its scroll bars), so the scroll view
// sizes the document to the area inside its border and below its find bar, and draws the border.
// Border types: 0 none, 1 line, 2 bezel, 3 groove; another value is kept and drawn as none.
// Drawing the background is the document's: setDrawsBackground: tells a document that answers it.

#include "platform/cocoa/appkit/views/DrawingContext.h"
#include "platform/cocoa/foundation/NSGeometryQt.h"
#include "platform/objc/ClassBuilder.h"
#include "platform/objc/Loader.h"
#include "platform/objc/ObjC.h"

#include <QPainter>

namespace cocoa::appkit {

namespace {

constexpr NSUInteger kLineBorder = 1;
constexpr NSUInteger kBezelBorder = 2;
constexpr NSUInteger kGrooveBorder = 3;

struct ScrollViewIvars {
    id document { nil };
    id findBar { nil };
    NSUInteger borderType { 0 };
    bool drawsBackground { true };
    bool findBarVisible { false };
};

objc::Ivars<ScrollViewIvars> s_scrollView;

double borderWidth(NSUInteger type) {
    switch (type) {
    case kLineBorder:
        return 1;
    case kBezelBorder:
    case kGrooveBorder:
        return 2;
    default:
        return 0;
    }
}

bool isSubview(id view, id of) {
    return view && objc::send<id>(view, "superview"_sel) == of;
}

// The document below the find bar, both inside the border; the view is unflipped, so the top is the
// bar's.
void tile(id self, SEL) {
    const ScrollViewIvars& data = s_scrollView(self);
    const double inset = borderWidth(data.borderType);
    NSRect content = NSInsetRect(objc::send<NSRect>(self, "bounds"_sel), inset, inset);
    if (data.findBarVisible && isSubview(data.findBar, self)) {
        const double barHeight = objc::send<NSRect>(data.findBar, "frame"_sel).size.height;
        content.size.height = std::max(0.0, content.size.height - barHeight);
        objc::send<void>(data.findBar, "setFrame:"_sel,
                         NSMakeRect(content.origin.x, NSMaxY(content), content.size.width, barHeight));
    }
    if (isSubview(data.document, self))
        objc::send<void>(data.document, "setFrame:"_sel, content);
}

void setScrollViewFrameSize(id self, SEL cmd, NSSize size) {
    objc_super super { self, objc_getClass("NSView") };
    objc_msgSendSuper<void>(&super, cmd, size);
    objc::send<void>(self, "tile"_sel);
}

void setDocumentView(id self, SEL, id document) {
    ScrollViewIvars& data = s_scrollView(self);
    if (data.document == document)
        return;
    if (isSubview(data.document, self))
        objc::send<void>(data.document, "removeFromSuperview"_sel);
    data.document = document;
    if (document)
        objc::send<void>(self, "addSubview:"_sel, document);
    objc::send<void>(self, "tile"_sel);
}

void setDrawsBackground(id self, SEL, BOOL draws) {
    ScrollViewIvars& data = s_scrollView(self);
    data.drawsBackground = draws;
    if (objc::responds(data.document, "setDrawsBackground:"))
        objc::send<void>(data.document, "setDrawsBackground:"_sel, draws);
}

void setBorderType(id self, SEL, NSUInteger type) {
    s_scrollView(self).borderType = type;
    objc::send<void>(self, "tile"_sel);
    objc::send<void>(self, "setNeedsDisplay:"_sel, YES);
}

// The bar is a subview from the start (the scroll view keeps it), hidden while not visible.
void setFindBarView(id self, SEL, id bar) {
    ScrollViewIvars& data = s_scrollView(self);
    if (isSubview(data.findBar, self))
        objc::send<void>(data.findBar, "removeFromSuperview"_sel);
    data.findBar = bar;
    if (bar) {
        objc::send<void>(bar, "setHidden:"_sel, BOOL(!data.findBarVisible));
        objc::send<void>(self, "addSubview:"_sel, bar);
    }
    objc::send<void>(self, "tile"_sel);
}

void setFindBarVisible(id self, SEL, BOOL visible) {
    ScrollViewIvars& data = s_scrollView(self);
    data.findBarVisible = visible;
    if (isSubview(data.findBar, self))
        objc::send<void>(data.findBar, "setHidden:"_sel, BOOL(!visible));
    objc::send<void>(self, "tile"_sel);
}

// Line: one grey line. Bezel: sunk, darker along the top. Groove: an etched line pair.
void drawBorder(id self, SEL, NSRect) {
    QPainter* painter = currentPainter();
    const NSUInteger type = s_scrollView(self).borderType;
    if (!painter || borderWidth(type) == 0)
        return;
    const QRectF area = currentSurfaceTransform()
                            .mapRect(toQRectF(objc::send<NSRect>(self, "bounds"_sel)))
                            .adjusted(0, 0, -1, -1);
    painter->save();
    painter->resetTransform();
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QColor(150, 150, 150));
    painter->drawRect(area);
    if (type == kBezelBorder) {
        painter->setPen(QColor(110, 110, 110));
        painter->drawLine(area.topLeft(), area.topRight());
        painter->setPen(QColor(215, 215, 215));
        painter->drawRect(area.adjusted(1, 1, -1, -1));
    } else if (type == kGrooveBorder) {
        painter->setPen(Qt::white);
        painter->drawRect(area.adjusted(1, 1, -1, -1));
    }
    painter->restore();
}

void addScrollViewMethods(objc::ClassBuilder& builder) {
    builder.method("documentView", [](id self, SEL) { return s_scrollView(self).document; })
        .method("setDocumentView:", &setDocumentView)
        .method("contentSize",
                [](id self, SEL) {
                    const double inset = borderWidth(s_scrollView(self).borderType);
                    return NSInsetRect(objc::send<NSRect>(self, "bounds"_sel), inset, inset).size;
                })
        .method("borderType", [](id self, SEL) { return s_scrollView(self).borderType; })
        .method("setBorderType:", &setBorderType)
        .method("drawsBackground", [](id self, SEL) -> BOOL { return s_scrollView(self).drawsBackground; })
        .method("setDrawsBackground:", &setDrawsBackground)
        .method("findBarView", [](id self, SEL) { return s_scrollView(self).findBar; })
        .method("setFindBarView:", &setFindBarView)
        .method("isFindBarVisible", [](id self, SEL) -> BOOL { return s_scrollView(self).findBarVisible; })
        .method("setFindBarVisible:", &setFindBarVisible)
        .method("tile", &tile)
        .method("setFrameSize:", &setScrollViewFrameSize)
        .method("drawRect:", &drawBorder)
        .method("acceptsFirstResponder", [](id, SEL) -> BOOL { return NO; });
}

void registerScrollView() {
    objc::ClassBuilder builder("NSScrollView", "NSView");
    builder.storage(s_scrollView);
    addScrollViewMethods(builder);
    builder.registerClass();
}

objc::ClassLoader s_scrollViewLoader { objc::LoadOrder::AppKitSubclasses, &registerScrollView };

} // namespace

} // namespace cocoa::appkit
