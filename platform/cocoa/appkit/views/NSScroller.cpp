// NSScroller: a scroll bar's native view. The class answers the desktop's preferred scroller style
// (overlay when the desktop floats its scroll bars over the content) and posts
// "NSPreferredScrollerStyleDidChangeNotification" on the default centre when the desktop changes it.
// An instance keeps its style and knob proportion; drawKnobSlotInRect:highlight: paints the track
// on the current drawing surface, which is how AppKit's subclasses draw the slot behind the knob.

#include "platform/cocoa/appkit/views/ControlClasses.h"
#include "platform/cocoa/appkit/views/ScrollerDrawing.h"

#include "platform/cocoa/appkit/services/DesktopSettings.h"
#include "platform/cocoa/appkit/views/DrawingContext.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/foundation/NSGeometryQt.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/objc/ObjC.h"

#include <QPainter>
#include <QWidget>

namespace cocoa::appkit {

namespace {

constexpr NSInteger kLegacyStyle = 0;
constexpr NSInteger kOverlayStyle = 1;
// AppKit's scroller thickness in every style and control size the kit uses.
constexpr double kScrollerWidth = 16;

struct ScrollerIvars {
    NSInteger style { kLegacyStyle };
    double knobProportion { 0 };
};

objc::Ivars<ScrollerIvars> s_scroller;

void postScrollerStyleChange() {
    id center =
        objc::send<id>(reinterpret_cast<id>(objc_getClass("NSNotificationCenter")), "defaultCenter"_sel);
    objc::send<void>(center, "postNotificationName:object:"_sel,
                     makeNSString("NSPreferredScrollerStyleDidChangeNotification"), nil);
}

NSInteger preferredScrollerStyle(id, SEL) {
    static const bool observing = [] {
        services::setOverlayScrollingObserver(&postScrollerStyleChange);
        return true;
    }();
    (void)observing;
    return services::overlayScrolling() ? kOverlayStyle : kLegacyStyle;
}

void drawSlot(id, SEL, NSRect slot, BOOL) {
    drawScrollerTrack(slot);
}

} // namespace

void drawScrollerTrack(NSRect slot) {
    QPainter* painter = currentPainter();
    if (!painter)
        return;
    const QPalette palette =
        currentDrawingView() ? widgetOfView(currentDrawingView())->palette() : QPalette();
    const QRectF area = currentSurfaceTransform().mapRect(toQRectF(slot));
    const bool dark = palette.color(QPalette::Window).lightness() < 128;
    painter->save();
    painter->resetTransform();
    painter->fillRect(area, dark ? QColor(43, 43, 43) : QColor(250, 250, 250));
    // The hairline that parts the track from the content, on its inner long edge.
    const QColor edge = dark ? QColor(60, 60, 60) : QColor(232, 232, 232);
    if (area.height() > area.width())
        painter->fillRect(QRectF(area.left(), area.top(), 1, area.height()), edge);
    else
        painter->fillRect(QRectF(area.left(), area.top(), area.width(), 1), edge);
    painter->restore();
}

void registerScrollerClass() {
    objc::ClassBuilder("NSScroller", "NSControl")
        .storage(s_scroller)
        .classMethod("preferredScrollerStyle", &preferredScrollerStyle)
        .classMethod("scrollerWidthForControlSize:scrollerStyle:",
                     [](id, SEL, NSUInteger, NSInteger) { return kScrollerWidth; })
        .method("scrollerStyle", [](id self, SEL) { return s_scroller(self).style; })
        .method("setScrollerStyle:",
                [](id self, SEL, NSInteger style) {
                    s_scroller(self).style = style;
                    objc::send<void>(self, "setNeedsDisplay:"_sel, YES);
                })
        .method("knobProportion", [](id self, SEL) { return s_scroller(self).knobProportion; })
        .method("setKnobProportion:",
                [](id self, SEL, double proportion) {
                    s_scroller(self).knobProportion = proportion;
                    objc::send<void>(self, "setNeedsDisplay:"_sel, YES);
                })
        .method("drawKnobSlotInRect:highlight:", &drawSlot)
        .registerClass();
}

} // namespace cocoa::appkit
