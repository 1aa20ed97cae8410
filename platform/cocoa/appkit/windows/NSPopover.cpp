// NSPopover: its content view controller's view in a frameless popup window (an xdg popup on
// Wayland) beside a rectangle of a view, with an arrow pointing at that rectangle.
//
// | moment                       | behavior 0 | 1 (transient) | 2 (semitransient)              |
// |------------------------------|------------|---------------|--------------------------------|
// | press outside the popover    | stays      | asks, closes  | asks, closes when the press is |
// |                              |            |               | in the anchor's window         |
// | Escape nobody took           | stays      | asks, closes  | asks, closes                   |
// | the desktop dismisses it     | stays      | asks, closes  | stays                          |
//
// "Asks" is popoverShouldClose: to the delegate (YES without one); close asks nothing. The delegate
// hears popoverWillShow: before the popup shows and popoverDidClose: once it has gone. With
// animates the popup fades in and out. A shown popover keeps itself alive until it has closed.
//
// The window is made at the first showing and kept; its next responder is the popover, so keys that
// no view took reach the popover's keyDown:. It shows the appearance of the window it points into,
// and follows that window's changes. Main thread only.

#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/cocoa/appkit/application/Appearance.h"
#include "platform/cocoa/appkit/detail/WindowStorage.h"
#include "platform/cocoa/appkit/drawing/SystemColors.h"
#include "platform/cocoa/appkit/views/DrawingContext.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/appkit/windows/Screens.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/objc/ClassBuilder.h"
#include "platform/objc/Loader.h"
#include "platform/objc/ObjC.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace cocoa::appkit {

namespace {

constexpr double kArrowLength = 10;
constexpr double kArrowHalfWidth = 10;
constexpr double kCornerRadius = 8;
constexpr double kFadeSeconds = 0.15;

// Where the popup lies, as seen on the screen.
enum class PopoverSide { Left, Bottom, Right, Top };

struct PopoverIvars {
    cocoa::Retained contentViewController;
    id delegate { nil }; // not retained, as in AppKit
    NSInteger behavior { 0 };
    bool animates { true };
    bool shown { false };
    bool closing { false };
    cocoa::Retained window;
    NSRect positioningRect {};
    id positioningView { nil }; // not retained
};

struct PopoverFrameIvars {
    PopoverSide side { PopoverSide::Bottom };
    // Along the edge that carries the arrow, from the frame's top left, in points.
    double arrowAt { 0 };
};

objc::Ivars<PopoverIvars> s_popover;
objc::Ivars<PopoverFrameIvars> s_popoverFrame;

PopoverSide oppositeSide(PopoverSide side) {
    switch (side) {
    case PopoverSide::Left:
        return PopoverSide::Right;
    case PopoverSide::Right:
        return PopoverSide::Left;
    case PopoverSide::Top:
        return PopoverSide::Bottom;
    case PopoverSide::Bottom:
        break;
    }
    return PopoverSide::Top;
}

// AppKit's edges count in the positioning view's coordinates: y grows upward unless it is flipped.
PopoverSide sideOfEdge(NSInteger edge, bool flipped) {
    switch (edge) {
    case NSMinXEdge:
        return PopoverSide::Left;
    case NSMaxXEdge:
        return PopoverSide::Right;
    case NSMinYEdge:
        return flipped ? PopoverSide::Top : PopoverSide::Bottom;
    default:
        return flipped ? PopoverSide::Bottom : PopoverSide::Top;
    }
}

bool isVerticalSide(PopoverSide side) {
    return side == PopoverSide::Top || side == PopoverSide::Bottom;
}

QRectF popupRect(const QRectF& anchor, QSizeF size, PopoverSide side) {
    switch (side) {
    case PopoverSide::Top:
        return { anchor.center().x() - size.width() / 2, anchor.top() - size.height(), size.width(),
                 size.height() };
    case PopoverSide::Bottom:
        return { anchor.center().x() - size.width() / 2, anchor.bottom(), size.width(), size.height() };
    case PopoverSide::Left:
        return { anchor.left() - size.width(), anchor.center().y() - size.height() / 2, size.width(),
                 size.height() };
    case PopoverSide::Right:
        break;
    }
    return { anchor.right(), anchor.center().y() - size.height() / 2, size.width(), size.height() };
}

bool fitsAlong(const QRectF& rect, const QRectF& available, PopoverSide side) {
    switch (side) {
    case PopoverSide::Top:
        return rect.top() >= available.top();
    case PopoverSide::Bottom:
        return rect.bottom() <= available.bottom();
    case PopoverSide::Left:
        return rect.left() >= available.left();
    case PopoverSide::Right:
        break;
    }
    return rect.right() <= available.right();
}

QRectF availableAround(const QRectF& anchor) {
    QScreen* screen = QGuiApplication::screenAt(anchor.center().toPoint());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? QRectF(screen->availableGeometry()) : QRectF(anchor);
}

struct PopoverPlacement {
    QRectF frame;
    PopoverSide side;
    double arrowAt;
};

// The preferred side where the popup fits, else the opposite one where it fits there; then kept on
// the screen along the edge, the arrow still at the anchor's middle.
PopoverPlacement placePopup(const QRectF& anchor, QSizeF content, PopoverSide preferred) {
    const QRectF available = availableAround(anchor);
    const auto sized = [&](PopoverSide side) {
        return isVerticalSide(side) ? QSizeF(content.width(), content.height() + kArrowLength)
                                    : QSizeF(content.width() + kArrowLength, content.height());
    };
    PopoverSide side = preferred;
    if (!fitsAlong(popupRect(anchor, sized(side), side), available, side) &&
        fitsAlong(popupRect(anchor, sized(oppositeSide(side)), oppositeSide(side)), available,
                  oppositeSide(side)))
        side = oppositeSide(side);
    QRectF frame = popupRect(anchor, sized(side), side);
    if (isVerticalSide(side))
        frame.moveLeft(std::clamp(frame.left(), available.left(),
                                  std::max(available.left(), available.right() - frame.width())));
    else
        frame.moveTop(std::clamp(frame.top(), available.top(),
                                 std::max(available.top(), available.bottom() - frame.height())));
    const double along =
        isVerticalSide(side) ? anchor.center().x() - frame.left() : anchor.center().y() - frame.top();
    const double length = isVerticalSide(side) ? frame.width() : frame.height();
    const double margin = kCornerRadius + kArrowHalfWidth;
    return { frame, side,
             std::clamp(along, std::min(margin, length / 2), std::max(length / 2, length - margin)) };
}

// The bubble without its arrow, in the frame view's points from its top left.
QRectF bubbleRect(QSizeF size, PopoverSide side) {
    QRectF bubble(QPointF(0, 0), size);
    switch (side) {
    case PopoverSide::Top:
        return bubble.adjusted(0, 0, 0, -kArrowLength);
    case PopoverSide::Bottom:
        return bubble.adjusted(0, kArrowLength, 0, 0);
    case PopoverSide::Left:
        return bubble.adjusted(0, 0, -kArrowLength, 0);
    case PopoverSide::Right:
        break;
    }
    return bubble.adjusted(kArrowLength, 0, 0, 0);
}

QPainterPath bubblePath(QSizeF size, const PopoverFrameIvars& frame) {
    const QRectF bubble = bubbleRect(size, frame.side);
    QPainterPath path;
    path.addRoundedRect(bubble, kCornerRadius, kCornerRadius);
    QPolygonF arrow;
    const double at = frame.arrowAt;
    switch (frame.side) {
    case PopoverSide::Top:
        arrow << QPointF(at - kArrowHalfWidth, bubble.bottom()) << QPointF(at, size.height())
              << QPointF(at + kArrowHalfWidth, bubble.bottom());
        break;
    case PopoverSide::Bottom:
        arrow << QPointF(at - kArrowHalfWidth, bubble.top()) << QPointF(at, 0)
              << QPointF(at + kArrowHalfWidth, bubble.top());
        break;
    case PopoverSide::Left:
        arrow << QPointF(bubble.right(), at - kArrowHalfWidth) << QPointF(size.width(), at)
              << QPointF(bubble.right(), at + kArrowHalfWidth);
        break;
    case PopoverSide::Right:
        arrow << QPointF(bubble.left(), at - kArrowHalfWidth) << QPointF(0, at)
              << QPointF(bubble.left(), at + kArrowHalfWidth);
        break;
    }
    QPainterPath arrowPath;
    arrowPath.addPolygon(arrow);
    return path.united(arrowPath);
}

// The bubble's edge is a whole pixel inside the frame, in a grey that stands out from the window
// beneath: the bubble has the window's colour, and a half-pixel line of the palette's mid grey half
// cut off at the frame showed 1.04:1 in the dark.
void drawPopoverFrame(id self, SEL, NSRect) {
    constexpr double kEdgeContrast = 3.1;
    QPainter* painter = cocoa::currentPainter();
    if (!painter)
        return;
    const NSRect bounds = objc::send<NSRect>(self, "bounds"_sel);
    const QPalette palette = widgetOfView(self)->palette();
    const bool dark = isDarkAppearance(objc::send<id>(self, "effectiveAppearance"_sel));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(drawing::standingOutFromWindow(drawing::fromQColor(palette.color(QPalette::Mid)),
                                                        dark, kEdgeContrast),
                         1));
    painter->setBrush(palette.color(QPalette::Window));
    painter->translate(0.5, 0.5);
    painter->drawPath(
        bubblePath(QSizeF(bounds.size.width - 1, bounds.size.height - 1), s_popoverFrame(self)));
    painter->restore();
}

id popoverNotification(id popover, const char* name) {
    return objc::send<id>(objc_getClass("NSNotification"), "notificationWithName:object:"_sel,
                          cocoa::makeNSString(name), popover);
}

void tellPopoverDelegate(id popover, const char* selector, const char* notification) {
    id delegate = s_popover(popover).delegate;
    if (objc::responds(delegate, selector))
        objc::send<void>(delegate, selector, popoverNotification(popover, notification));
}

bool delegateAllowsClose(id popover) {
    id delegate = s_popover(popover).delegate;
    return !objc::responds(delegate, "popoverShouldClose:"_sel) ||
           objc::send<BOOL>(delegate, "popoverShouldClose:"_sel, popover);
}

void finishPopoverClose(id self) {
    PopoverIvars& popover = s_popover(self);
    objc::send<void>(popover.window.get(), "orderOut:"_sel, nil);
    popover.shown = false;
    popover.closing = false;
    tellPopoverDelegate(self, "popoverDidClose:", "NSPopoverDidCloseNotification");
    // The popover kept itself while it showed; whoever hears of the close may still use it.
    objc_autorelease(self);
}

void fadePopoverWindow(id window, double alpha, id completion) {
    Class contexts = objc_getClass("NSAnimationContext");
    objc::send<void>(contexts, "beginGrouping"_sel);
    id context = objc::send<id>(contexts, "currentContext"_sel);
    objc::send<void>(context, "setDuration:"_sel, kFadeSeconds);
    if (completion)
        objc::send<void>(context, "setCompletionHandler:"_sel, completion);
    objc::send<void>(objc::send<id>(window, "animator"_sel), "setAlphaValue:"_sel, alpha);
    objc::send<void>(contexts, "endGrouping"_sel);
}

void closeThePopover(id self, SEL) {
    PopoverIvars& popover = s_popover(self);
    if (!popover.shown || popover.closing)
        return;
    popover.closing = true;
    if (!popover.animates)
        return finishPopoverClose(self);
    id block = objc::makeBlock<void>([self] { finishPopoverClose(self); });
    fadePopoverWindow(popover.window.get(), 0, block);
    objc_release(block);
}

void popoverPerformClose(id self, SEL, id) {
    if (s_popover(self).shown && delegateAllowsClose(self))
        objc::send<void>(self, "close"_sel);
}

void dismissPopover(id self, std::optional<QPoint> press) {
    const PopoverIvars& popover = s_popover(self);
    bool closes = popover.behavior == NSPopoverBehaviorTransient;
    if (popover.behavior == NSPopoverBehaviorSemitransient && press) {
        id anchorWindow = objc::send<id>(popover.positioningView, "window"_sel);
        QWidget* widget = anchorWindow ? widgetOfWindow(anchorWindow) : nullptr;
        closes = widget && widget->frameGeometry().contains(*press);
    }
    if (closes)
        popoverPerformClose(self, nullptr, nil);
}

id makePopoverWindow(id self) {
    id window = objc::send<id>(objc::send<id>(objc_getClass("NSWindow"), "alloc"_sel),
                               "initWithContentRect:styleMask:backing:defer:"_sel, NSMakeRect(0, 0, 10, 10),
                               NSUInteger(NSWindowStyleMaskBorderless), NSUInteger(2), NO);
    id frame = objc::send<id>(objc::send<id>(objc_getClass("KivoPopoverFrameView"), "alloc"_sel),
                              "initWithFrame:"_sel, NSMakeRect(0, 0, 10, 10));
    objc::send<void>(window, "setContentView:"_sel, frame);
    objc_release(frame);
    objc::send<void>(window, "setNextResponder:"_sel, self);
    windowData(window).dismissPopup = [self](std::optional<QPoint> press) { dismissPopover(self, press); };
    widgetOfWindow(window)->setAttribute(Qt::WA_TranslucentBackground);
    return window;
}

// Whether `other` is `widget` or lies inside it, across windows too (a popup inside a popup).
bool holdsWidget(const QWidget* widget, const QWidget* other) {
    for (; other; other = other->parentWidget())
        if (other == widget)
            return true;
    return false;
}

QRectF popoverAnchorOnScreen(id view, NSRect rect) {
    const NSRect inWindow = objc::send<NSRect>(view, "convertRect:toView:"_sel, rect, nil);
    return fromScreenRect(
        objc::send<NSRect>(objc::send<id>(view, "window"_sel), "convertRectToScreen:"_sel, inWindow));
}

// Puts the window beside the anchor and the content view in the bubble.
void placePopoverWindow(id self, NSInteger edge) {
    PopoverIvars& popover = s_popover(self);
    id window = popover.window.get();
    id content = objc::send<id>(popover.contentViewController.get(), "view"_sel);
    const NSSize size = objc::send<NSRect>(content, "frame"_sel).size;
    const bool flipped = objc::send<BOOL>(popover.positioningView, "isFlipped"_sel);
    const PopoverPlacement placement =
        placePopup(popoverAnchorOnScreen(popover.positioningView, popover.positioningRect),
                   QSizeF(size.width, size.height), sideOfEdge(edge, flipped));
    id anchorWindow = objc::send<id>(popover.positioningView, "window"_sel);
    QWidget* anchorWidget = widgetOfWindow(anchorWindow);
    QWidget* widget = widgetOfWindow(window);
    setWindowAppearanceSource(window, anchorWindow);
    // A popover pointing into its own content, or into one that hangs from it, keeps its parent: Qt
    // takes a widget as its own ancestor without a word, and then walks that loop for ever.
    if (widget->parentWidget() != anchorWidget && !holdsWidget(widget, anchorWidget))
        widget->setParent(anchorWidget, Qt::Popup | Qt::FramelessWindowHint);
    objc::send<void>(window, "setFrame:display:"_sel, toScreenRect(placement.frame), YES);
    id frame = objc::send<id>(window, "contentView"_sel);
    s_popoverFrame(frame) = { placement.side, placement.arrowAt };
    const QRectF bubble = bubbleRect(placement.frame.size(), placement.side);
    if (objc::send<id>(content, "superview"_sel) != frame)
        objc::send<void>(frame, "addSubview:"_sel, content);
    objc::send<void>(content, "setFrame:"_sel,
                     NSMakeRect(bubble.left(), bubble.top(), size.width, size.height));
    objc::send<void>(frame, "setNeedsDisplay:"_sel, YES);
}

void showPopover(id self, SEL, NSRect rect, id view, NSInteger edge) {
    PopoverIvars& popover = s_popover(self);
    if (!view || !objc::send<id>(view, "window"_sel))
        objc::raise(
            objc::kInternalInconsistencyException,
            "-[NSPopover showRelativeToRect:ofView:preferredEdge:] the positioning view is in no window");
    if (!popover.contentViewController)
        objc::raise(objc::kInternalInconsistencyException,
                    "-[NSPopover showRelativeToRect:ofView:preferredEdge:] the popover has no content view "
                    "controller");
    popover.positioningRect = rect;
    popover.positioningView = view;
    const bool appearing = !popover.shown;
    if (appearing)
        tellPopoverDelegate(self, "popoverWillShow:", "NSPopoverWillShowNotification");
    if (!popover.window)
        popover.window = cocoa::Retained::adopt(makePopoverWindow(self));
    placePopoverWindow(self, edge);
    if (!appearing)
        return;
    objc_retain(self);
    popover.shown = true;
    id window = popover.window.get();
    objc::send<void>(window, "setAlphaValue:"_sel, popover.animates ? 0.0 : 1.0);
    objc::send<void>(window, "makeKeyAndOrderFront:"_sel, nil);
    if (popover.animates)
        fadePopoverWindow(window, 1, nil);
}

// What no view took: Escape dismisses a popover that closes by itself.
void popoverKeyDown(id self, SEL cmd, id event) {
    const std::string characters =
        cocoa::toStdString(objc::send<id>(event, "charactersIgnoringModifiers"_sel));
    if (characters == "\x1b" && s_popover(self).behavior != NSPopoverBehaviorApplicationDefined)
        return popoverPerformClose(self, nullptr, nil);
    objc_super super { self, objc_getClass("NSResponder") };
    objc_msgSendSuper<void>(&super, cmd, event);
}

void deallocPopover(id self, SEL) {
    if (id window = s_popover(self).window.get()) {
        windowData(window).dismissPopup = nullptr;
        objc::send<void>(window, "orderOut:"_sel, nil);
    }
    objc_super super { self, objc_getClass("NSResponder") };
    objc_msgSendSuper<void>(&super, "dealloc"_sel);
}

void registerPopoverClasses() {
    objc::declareProtocol("NSPopoverDelegate");
    objc::ClassBuilder("KivoPopoverFrameView", "NSView")
        .storage(s_popoverFrame)
        .method("drawRect:", &drawPopoverFrame)
        .method("isOpaque", [](id, SEL) { return NO; })
        // The bubble and its arrow are reckoned from the top left, as the screen counts: drawn in a
        // view counting upward, the arrow of a popover above its anchor pointed away from it.
        .method("isFlipped", [](id, SEL) { return YES; })
        .registerClass();
    objc::ClassBuilder("NSPopover", "NSResponder")
        .storage(s_popover)
        .method("contentViewController",
                [](id self, SEL) { return s_popover(self).contentViewController.get(); })
        .method("setContentViewController:",
                [](id self, SEL, id controller) {
                    s_popover(self).contentViewController = cocoa::Retained(controller);
                })
        .method("delegate", [](id self, SEL) { return s_popover(self).delegate; })
        .method("setDelegate:", [](id self, SEL, id delegate) { s_popover(self).delegate = delegate; })
        .method("behavior", [](id self, SEL) { return s_popover(self).behavior; })
        .method("setBehavior:", [](id self, SEL, NSInteger behavior) { s_popover(self).behavior = behavior; })
        .method("animates", [](id self, SEL) { return BOOL(s_popover(self).animates); })
        .method("setAnimates:", [](id self, SEL, BOOL animates) { s_popover(self).animates = animates; })
        .method("isShown", [](id self, SEL) { return BOOL(s_popover(self).shown); })
        .method("positioningRect", [](id self, SEL) { return s_popover(self).positioningRect; })
        .method("contentSize",
                [](id self, SEL) {
                    id controller = s_popover(self).contentViewController.get();
                    return controller
                               ? objc::send<NSRect>(objc::send<id>(controller, "view"_sel), "frame"_sel).size
                               : NSSize {};
                })
        .method("showRelativeToRect:ofView:preferredEdge:", &showPopover)
        .method("close", &closeThePopover)
        .method("performClose:", &popoverPerformClose)
        .method("keyDown:", &popoverKeyDown)
        .method("dealloc", &deallocPopover)
        .registerClass();
}

objc::ClassLoader s_popoverLoader { objc::LoadOrder::AppKitSubclasses, &registerPopoverClasses };

} // namespace

} // namespace cocoa::appkit
