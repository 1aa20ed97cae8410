// NSWindow's place on the desktop: its frame in screen coordinates, the content and layout
// rectangles inside it, its size limits and its screen.

#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/cocoa/appkit/detail/ApplicationState.h"
#include "platform/cocoa/appkit/detail/Registration.h"
#include "platform/cocoa/appkit/detail/WindowStorage.h"
#include "platform/cocoa/appkit/views/ViewTree.h"
#include "platform/cocoa/appkit/windows/AspectHints.h"
#include "platform/cocoa/appkit/windows/Screens.h"
#include "platform/cocoa/appkit/windows/Titlebar.h"
#include "platform/cocoa/appkit/windows/WindowChrome.h"
#include "platform/cocoa/appkit/windows/WindowNotify.h"
#include "platform/cocoa/appkit/windows/WindowWidget.h"
#include "platform/objc/ObjC.h"

#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace cocoa::appkit {

namespace {

NSRect constrained(id window, NSRect frame) {
    const WindowIvars& data = windowData(window);
    frame.size.width =
        std::clamp(frame.size.width, data.minSize.width, std::max(data.minSize.width, data.maxSize.width));
    frame.size.height = std::clamp(frame.size.height, data.minSize.height,
                                   std::max(data.minSize.height, data.maxSize.height));
    return frame;
}

// The frame with its content brought to the window's aspect ratio: the width stays, the height
// follows, the top edge stays where it is.
NSRect keptToAspect(id window, NSRect frame) {
    const WindowIvars& data = windowData(window);
    const NSSize ratio = data.contentAspectRatio;
    if (ratio.width <= 0 || ratio.height <= 0)
        return frame;
    const NSRect content = contentRectForFrame(frame, data.styleMask, chromeHeight(window));
    const double height = std::round(content.size.width * ratio.height / ratio.width);
    const double top = NSMaxY(frame);
    frame.size.height += height - content.size.height;
    frame.origin.y = top - frame.size.height;
    return frame;
}

void moveChildren(id window, NSPoint delta) {
    for (const auto& child : windowData(window).childWindows) {
        NSRect frame = windowData(child.get()).frame;
        objc::send<void>(child.get(), "setFrameOrigin:"_sel,
                         NSMakePoint(frame.origin.x + delta.x, frame.origin.y + delta.y));
    }
}

// Code may set any frame, below minSize or above maxSize too, as AppKit lets it; the limits bind only
// the person resizing the window.
void setFrame(id self, SEL, NSRect frame, BOOL) {
    updateFrame(self, frame, false);
}

// AppKit's NSWindowResizeTime.
constexpr double kResizeTime = 0.2;

// Moves the frame over the window's resize time on the main thread's timers; it ends exactly on the
// frame asked for. A new change, animated or not, takes over from a running one.
void animateFrame(id self, NSRect frame) {
    stopFrameAnimation(self);
    WindowIvars& data = windowData(self);
    const double seconds = objc::send<double>(self, "animationResizeTime:"_sel, frame);
    if (!data.widget || seconds <= 0) {
        setFrame(self, nullptr, frame, YES);
        return;
    }
    auto* animation = new QVariantAnimation(data.widget);
    animation->setStartValue(
        QRectF(data.frame.origin.x, data.frame.origin.y, data.frame.size.width, data.frame.size.height));
    animation->setEndValue(QRectF(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height));
    animation->setDuration(int(seconds * 1000));
    QObject::connect(animation, &QVariantAnimation::valueChanged, animation, [self](const QVariant& value) {
        const QRectF step = value.toRectF();
        setFrame(self, nullptr, NSMakeRect(step.x(), step.y(), step.width(), step.height()), YES);
    });
    QObject::connect(animation, &QVariantAnimation::finished, animation,
                     [self, frame] { setFrame(self, nullptr, frame, YES); });
    data.frameAnimation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void center(id self, SEL) {
    const QRect area = screens()[screenIndexFor(fromScreenRect(windowData(self).frame).toRect())].available;
    const NSSize size = windowData(self).frame.size;
    // Whole points, a third of the free height above the window, as AppKit places it.
    const QRectF placed(std::round(area.x() + (area.width() - size.width) / 2),
                        std::round(area.y() + (area.height() - size.height) / 3), size.width, size.height);
    objc::send<void>(self, "setFrameOrigin:"_sel, toScreenRect(placed).origin);
}

id screen(id self, SEL) {
    return screenObject(screenIndexFor(fromScreenRect(windowData(self).frame).toRect()));
}

NSRect rectToScreen(id self, NSRect rect) {
    return NSOffsetRect(rect, windowData(self).frame.origin.x, windowData(self).frame.origin.y);
}

NSRect rectFromScreen(id self, NSRect rect) {
    return NSOffsetRect(rect, -windowData(self).frame.origin.x, -windowData(self).frame.origin.y);
}

void addFrameSetters(objc::ClassBuilder& builder) {
    builder.method("frame", [](id self, SEL) { return windowData(self).frame; })
        .method("setFrame:display:",
                [](id self, SEL cmd, NSRect frame, BOOL display) {
                    stopFrameAnimation(self);
                    setFrame(self, cmd, frame, display);
                })
        .method("setFrame:display:animate:",
                [](id self, SEL cmd, NSRect frame, BOOL display, BOOL animate) {
                    if (animate)
                        animateFrame(self, frame);
                    else
                        objc::send<void>(self, "setFrame:display:"_sel, frame, display);
                })
        .method("animationResizeTime:", [](id, SEL, NSRect) { return kResizeTime; })
        .method("setFrameOrigin:",
                [](id self, SEL, NSPoint origin) {
                    NSRect frame = windowData(self).frame;
                    frame.origin = origin;
                    updateFrame(self, frame, false);
                })
        .method("setFrameTopLeftPoint:",
                [](id self, SEL, NSPoint point) {
                    NSRect frame = windowData(self).frame;
                    frame.origin = NSMakePoint(point.x, point.y - frame.size.height);
                    updateFrame(self, frame, false);
                })
        .method("setContentSize:",
                [](id self, SEL, NSSize size) {
                    NSRect frame = windowData(self).frame;
                    const NSRect content =
                        contentRectForFrame(frame, windowData(self).styleMask, chromeHeight(self));
                    frame.size =
                        NSMakeSize(size.width, frame.size.height - content.size.height + size.height);
                    frame.origin.y = NSMaxY(windowData(self).frame) - frame.size.height;
                    setFrame(self, nullptr, frame, YES);
                })
        .method("center", &center);
}

void addRectangleMethods(objc::ClassBuilder& builder) {
    builder.method("inLiveResize", [](id self, SEL) -> BOOL { return windowData(self).liveResize; })
        .method("contentRectForFrameRect:",
                [](id self, SEL, NSRect frame) {
                    return contentRectForFrame(frame, windowData(self).styleMask, chromeHeight(self));
                })
        .method("frameRectForContentRect:",
                [](id self, SEL, NSRect content) {
                    return frameRectForContent(content, windowData(self).styleMask, chromeHeight(self));
                })
        .classMethod("contentRectForFrameRect:styleMask:",
                     [](id, SEL, NSRect frame, NSUInteger style) {
                         return contentRectForFrame(frame, style, titlebarHeight(style, false));
                     })
        .classMethod("frameRectForContentRect:styleMask:",
                     [](id, SEL, NSRect content, NSUInteger style) {
                         return frameRectForContent(content, style, titlebarHeight(style, false));
                     })
        .method(
            "contentLayoutRect",
            [](id self, SEL) { return contentLayoutRect(windowData(self).frame.size, chromeHeight(self)); })
        .method("convertRectToScreen:", [](id self, SEL, NSRect rect) { return rectToScreen(self, rect); })
        .method("convertRectFromScreen:",
                [](id self, SEL, NSRect rect) { return rectFromScreen(self, rect); })
        .method("convertPointToScreen:",
                [](id self, SEL, NSPoint point) {
                    return rectToScreen(self, NSRect { point, {} }).origin;
                })
        .method("convertPointFromScreen:", [](id self, SEL, NSPoint point) {
            return rectFromScreen(self, NSRect { point, {} }).origin;
        });
}

void addLimitMethods(objc::ClassBuilder& builder) {
    builder.method("contentAspectRatio", [](id self, SEL) { return windowData(self).contentAspectRatio; })
        .method("setContentAspectRatio:",
                [](id self, SEL, NSSize ratio) {
                    windowData(self).contentAspectRatio = ratio;
                    if (QWidget* widget = windowData(self).widget; widget && widget->windowHandle())
                        applyAspectHints(self, *widget->windowHandle());
                })
        .method("minSize", [](id self, SEL) { return windowData(self).minSize; })
        .method("setMinSize:",
                [](id self, SEL, NSSize size) {
                    windowData(self).minSize = size;
                    tellWindowManagerSizeLimits(self);
                })
        .method("maxSize", [](id self, SEL) { return windowData(self).maxSize; })
        .method("setMaxSize:",
                [](id self, SEL, NSSize size) {
                    windowData(self).maxSize = size;
                    tellWindowManagerSizeLimits(self);
                })
        .method("screen", &screen)
        .method("backingScaleFactor", [](id self, SEL) { return windowData(self).backingScaleFactor; });
}

} // namespace

// The window manager keeps the window within its limits when a person resizes it. The widget's own
// limits widen to take in a frame that code set outside them, which Qt would otherwise refuse.
void tellWindowManagerSizeLimits(id window) {
    const WindowIvars& data = windowData(window);
    if (!data.widget)
        return;
    const auto whole = [](double length, double (*round)(double)) {
        return int(std::clamp(round(length), 0.0, double(QWIDGETSIZE_MAX)));
    };
    const NSSize frame = data.frame.size;
    data.widget->setMinimumSize(whole(std::min(data.minSize.width, frame.width), std::floor),
                                whole(std::min(data.minSize.height, frame.height), std::floor));
    data.widget->setMaximumSize(
        whole(std::max({ data.minSize.width, data.maxSize.width, frame.width }), std::ceil),
        whole(std::max({ data.minSize.height, data.maxSize.height, frame.height }), std::ceil));
    sendQueuedWindowRequests();
}

void stopFrameAnimation(id window) {
    if (QVariantAnimation* animation = windowData(window).frameAnimation) {
        // Stopping deletes it; its finished signal must not set the final frame.
        QObject::disconnect(animation, &QVariantAnimation::finished, nullptr, nullptr);
        animation->stop();
    }
}

void updateFrame(id window, NSRect frame, bool fromWidget) {
    WindowIvars& data = windowData(window);
    const NSRect old = data.frame;
    if (NSEqualRects(frame, old))
        return;
    data.frame = frame;
    if (!fromWidget && data.widget) {
        tellWindowManagerSizeLimits(window);
        data.widget->setGeometry(fromScreenRect(frame).toRect());
        sendQueuedWindowRequests();
    }
    objc::send<void>(data.frameView.get(), "setFrameSize:"_sel, frame.size);
    if (!NSEqualPoints(frame.origin, old.origin)) {
        moveChildren(window, NSMakePoint(frame.origin.x - old.origin.x, frame.origin.y - old.origin.y));
        announce(window, "NSWindowDidMoveNotification", "windowDidMove:", WindowChange::Moved);
    }
    if (!NSEqualSizes(frame.size, old.size)) {
        // The menu bar under the title bar is a widget of its own, which no autoresizing moves.
        layoutChrome(window);
        announce(window, "NSWindowDidResizeNotification",
                 "windowDidResize:", data.liveResize ? WindowChange::LiveResizing : WindowChange::Resized);
    }
    checkScreen(window);
    autosaveFrame(window);
}

void checkScreen(id window) {
    WindowIvars& data = windowData(window);
    const std::size_t index = screenIndexFor(fromScreenRect(data.frame).toRect());
    const double scale = screens()[index].scale;
    const bool first = data.screenIndex < 0;
    const bool moved = int(index) != data.screenIndex;
    const bool rescaled = scale != data.backingScaleFactor;
    data.screenIndex = int(index);
    data.backingScaleFactor = scale;
    if (first)
        return;
    if (moved)
        announce(window, "NSWindowDidChangeScreenNotification",
                 "windowDidChangeScreen:", WindowChange::ChangedScreen);
    if (rescaled) {
        announce(window, "NSWindowDidChangeBackingPropertiesNotification",
                 "windowDidChangeBackingProperties:");
        sendToTree(data.frameView.get(), "viewDidChangeBackingProperties"_sel);
    }
}

void noteScreensChanged() {
    for (id window : std::vector(allWindows()))
        checkScreen(window);
}

void windowWidgetMoved(id window) {
    if (QWidget* widget = windowData(window).widget; widget && !widget->isMinimized())
        updateFrame(window, toScreenRect(widget->geometry()), true);
}

// The window manager resized the window: a live resize keeps the content's aspect ratio.
void windowWidgetResized(id window) {
    windowWidgetMoved(window);
    const WindowIvars& data = windowData(window);
    if (data.liveResize && data.widget && !data.widget->isMinimized())
        updateFrame(window, keptToAspect(window, data.frame), false);
}

void setWindowGeometryFromUser(id window, const QRect& geometry) {
    updateFrame(window, keptToAspect(window, constrained(window, toScreenRect(geometry))), false);
}

bool isUserResizable(id window) {
    const WindowIvars& data = windowData(window);
    return (data.styleMask & NSWindowStyleMaskResizable) && !data.fullScreen;
}

// Every view of the window hears that a live resize starts or ends, its subviews after it.
void tellViews(id view, SEL message) {
    objc::send<void>(view, message);
    for (id subview : eachSubview(view))
        tellViews(subview, message);
}

void windowLiveResizeStarted(id window) {
    windowData(window).liveResize = true;
    tellViews(windowData(window).frameView.get(), "viewWillStartLiveResize"_sel);
    announce(window, "NSWindowWillStartLiveResizeNotification", "windowWillStartLiveResize:");
}

void windowLiveResizeEnded(id window) {
    if (!windowData(window).liveResize)
        return;
    windowData(window).liveResize = false;
    tellViews(windowData(window).frameView.get(), "viewDidEndLiveResize"_sel);
    announce(window, "NSWindowDidEndLiveResizeNotification",
             "windowDidEndLiveResize:", WindowChange::Resized);
}

void addWindowFrameMethods(objc::ClassBuilder& builder) {
    addFrameSetters(builder);
    addRectangleMethods(builder);
    addLimitMethods(builder);
}

} // namespace cocoa::appkit
