// Window's place: the content area and the outer frame in the framework's coordinates (points from
// the main screen's top left, y downward), size limits, and where a window first shows.

#include "platform/rendo/ui/Window.h"

#include "platform/cocoa/appkit/windows/Screens.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/core/Exceptions.h"

#include <algorithm>
#include <cmath>

namespace rendo {

namespace {

constexpr double kStaggerOffset = 22;

QPointF mainOrigin() {
    return QPointF(cocoa::screens().front().geometry.topLeft());
}

// AppKit's screen rectangle in the framework's coordinates, and back.
QRectF toFramework(NSRect rect) {
    return cocoa::fromScreenRect(rect).translated(-mainOrigin());
}

NSRect fromFramework(const QRectF& rect) {
    return cocoa::toScreenRect(rect.translated(mainOrigin()));
}

// The window in front of this one, which a new window may be placed against.
id frontWindowOtherThan(id window) {
    auto application = Application::instance();
    if (!application)
        return nil;
    for (std::int64_t index = 0; index < application->WindowCount(); ++index)
        if (auto other = std::dynamic_pointer_cast<Window>(application->Window(index)))
            if (objc::toId(other->Handle()) != window)
                return objc::toId(other->Handle());
    return nil;
}

bool sharesTopLeftWithAnother(id window, NSRect frame) {
    auto application = Application::instance();
    for (std::int64_t index = 0; application && index < application->WindowCount(); ++index) {
        auto other = std::dynamic_pointer_cast<Window>(application->Window(index));
        id native = other ? objc::toId(other->Handle()) : nil;
        if (!native || native == window || !objc::send<BOOL>(native, "isVisible"_sel))
            continue;
        const NSRect taken = objc::send<NSRect>(native, "frame"_sel);
        if (std::abs(taken.origin.x - frame.origin.x) < 1 && std::abs(NSMaxY(taken) - NSMaxY(frame)) < 1)
            return true;
    }
    return false;
}

// As AppKit cascades its windows: one that would open exactly over another of the application's
// moves right and down, step by step, while its title bar stays on the screen.
NSRect cascaded(id window, NSRect frame) {
    const NSRect visible = objc::send<NSRect>(objc::send<id>(window, "screen"_sel), "visibleFrame"_sel);
    while (sharesTopLeftWithAnother(window, frame)) {
        const NSRect next = NSOffsetRect(frame, kStaggerOffset, -kStaggerOffset);
        if (!NSPointInRect(NSMakePoint(next.origin.x + kStaggerOffset, NSMaxY(next) - kStaggerOffset),
                           visible))
            break;
        frame = next;
    }
    return frame;
}

NSRect centredOn(NSRect area, NSSize size) {
    return NSMakeRect(std::round(NSMidX(area) - size.width / 2), std::round(NSMidY(area) - size.height / 2),
                      size.width, size.height);
}

} // namespace

QRectF Window::contentRect() const {
    const NSRect frame = objc::send<NSRect>(m_window, "frame"_sel);
    return toFramework(objc::send<NSRect>(m_window, "contentRectForFrameRect:"_sel, frame));
}

void Window::setContentRect(const QRectF& rect) {
    const NSRect content = fromFramework(rect);
    objc::send<void>(m_window, "setFrame:display:"_sel,
                     objc::send<NSRect>(m_window, "frameRectForContentRect:"_sel, content), YES);
}

int Window::Left() const {
    return int(std::lround(contentRect().left()));
}

void Window::setLeft(int left) {
    QRectF rect = contentRect();
    rect.moveLeft(left);
    setContentRect(rect);
    m_placed = true;
    m_placedByFrame = false;
}

int Window::Top() const {
    return int(std::lround(contentRect().top()));
}

void Window::setTop(int top) {
    QRectF rect = contentRect();
    rect.moveTop(top);
    setContentRect(rect);
    m_placed = true;
    m_placedByFrame = false;
}

int Window::Width() const {
    return int(std::lround(contentRect().width()));
}

void Window::setWidth(int width) {
    QRectF rect = contentRect();
    rect.setWidth(std::max(0, width));
    setContentRect(rect);
}

int Window::Height() const {
    return int(std::lround(contentRect().height()));
}

void Window::setHeight(int height) {
    QRectF rect = contentRect();
    rect.setHeight(std::max(0, height));
    setContentRect(rect);
}

Ref<Rect> Window::Bounds() const {
    const QRectF frame = toFramework(objc::send<NSRect>(m_window, "frame"_sel));
    return New<Rect>(frame.left(), frame.top(), frame.width(), frame.height());
}

void Window::setBounds(const Ref<Rect>& bounds) {
    if (!bounds)
        throw NilObjectException("A window's bounds cannot be Nil.");
    const QRectF frame(bounds->Left(), bounds->Top(), std::max(0.0, bounds->Width()),
                       std::max(0.0, bounds->Height()));
    objc::send<void>(m_window, "setFrame:display:"_sel, fromFramework(frame), YES);
    m_placed = true;
    m_placedByFrame = true;
}

// The limits are the content's; AppKit's are the frame's, title bar included.
void Window::applySizeLimits() {
    const double chrome = objc::send<NSRect>(m_window, "frame"_sel).size.height - contentRect().height();
    objc::send<void>(m_window, "setMinSize:"_sel, NSMakeSize(m_minimum.width, m_minimum.height + chrome));
    objc::send<void>(m_window, "setMaxSize:"_sel, NSMakeSize(m_maximum.width, m_maximum.height + chrome));
}

void Window::setMinimumWidth(int width) {
    m_minimum.width = std::max(0, width);
    applySizeLimits();
}

void Window::setMinimumHeight(int height) {
    m_minimum.height = std::max(0, height);
    applySizeLimits();
}

void Window::setMaximumWidth(int width) {
    m_maximum.width = std::max(0, width);
    applySizeLimits();
}

void Window::setMaximumHeight(int height) {
    m_maximum.height = std::max(0, height);
    applySizeLimits();
}

// Only a window nobody placed: against the front window, or centred on a screen.
void Window::placeFirstTime() {
    if (m_placed)
        return;
    m_placed = true;
    id front = frontWindowOtherThan(m_window);
    const NSSize size = objc::send<NSRect>(m_window, "frame"_sel).size;
    NSRect frame;
    switch (front ? m_defaultLocation : DefaultLocations::MainScreen) {
    case DefaultLocations::ParentWindow:
        frame = centredOn(objc::send<NSRect>(front, "frame"_sel), size);
        break;
    case DefaultLocations::ParentWindowScreen:
        frame = centredOn(objc::send<NSRect>(objc::send<id>(front, "screen"_sel), "visibleFrame"_sel), size);
        break;
    case DefaultLocations::Stagger: {
        const NSRect other = objc::send<NSRect>(front, "frame"_sel);
        frame = NSMakeRect(other.origin.x + kStaggerOffset, NSMaxY(other) - kStaggerOffset - size.height,
                           size.width, size.height);
        break;
    }
    default:
        objc::send<void>(m_window, "center"_sel);
        frame = cascaded(m_window, objc::send<NSRect>(m_window, "frame"_sel));
        break;
    }
    objc::send<void>(m_window, "setFrame:display:"_sel, frame, YES);
}

} // namespace rendo
