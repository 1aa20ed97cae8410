// Window's properties that live in its native window (title, buttons, full screen, edited mark,
// focus), what the native window tells it, and the input of its content.

#include "platform/rendo/ui/Window.h"

#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/graphics/Picture.h"
#include "platform/rendo/ui/ContainerControl.h"
#include "platform/rendo/ui/OwnerPaint.h"
#include "platform/rendo/ui/RectControl.h"

#include <algorithm>

namespace rendo {

String Window::Title() const {
    return String(cocoa::toStdString(objc::send<id>(m_window, "title"_sel)));
}

void Window::setTitle(const String& title) {
    objc::send<void>(m_window, "setTitle:"_sel, cocoa::makeNSString(title.str()));
}

void Window::setStyleBit(NSUInteger bit, bool on) {
    const NSUInteger style = objc::send<NSUInteger>(m_window, "styleMask"_sel);
    objc::send<void>(m_window, "setStyleMask:"_sel, on ? style | bit : style & ~bit);
}

bool Window::Resizeable() const {
    return objc::send<NSUInteger>(m_window, "styleMask"_sel) & NSWindowStyleMaskResizable;
}

void Window::setResizeable(bool resizeable) {
    setStyleBit(NSWindowStyleMaskResizable, resizeable);
}

bool Window::HasCloseButton() const {
    return objc::send<NSUInteger>(m_window, "styleMask"_sel) & NSWindowStyleMaskClosable;
}

void Window::setHasCloseButton(bool has) {
    setStyleBit(NSWindowStyleMaskClosable, has);
}

bool Window::HasMinimizeButton() const {
    return objc::send<NSUInteger>(m_window, "styleMask"_sel) & NSWindowStyleMaskMiniaturizable;
}

void Window::setHasMinimizeButton(bool has) {
    setStyleBit(NSWindowStyleMaskMiniaturizable, has);
}

void Window::setHasMaximizeButton(bool has) {
    m_hasMaximizeButton = has;
    id button = objc::send<id>(m_window, "standardWindowButton:"_sel, NSWindowZoomButton);
    objc::send<void>(button, "setHidden:"_sel, BOOL(!has));
}

bool Window::HasFullScreenButton() const {
    return !(objc::send<NSUInteger>(m_window, "collectionBehavior"_sel) &
             NSWindowCollectionBehaviorFullScreenNone);
}

void Window::setHasFullScreenButton(bool has) {
    NSUInteger behavior =
        objc::send<NSUInteger>(m_window, "collectionBehavior"_sel) &
        ~(NSWindowCollectionBehaviorFullScreenPrimary | NSWindowCollectionBehaviorFullScreenNone);
    behavior |= has ? NSWindowCollectionBehaviorFullScreenPrimary : NSWindowCollectionBehaviorFullScreenNone;
    objc::send<void>(m_window, "setCollectionBehavior:"_sel, behavior);
}

void Window::setHasBackgroundColor(bool has) {
    m_hasBackgroundColor = has;
    applyBackgroundColor();
}

void Window::setBackgroundColor(Color color) {
    m_backgroundColor = color;
    applyBackgroundColor();
}

void Window::applyBackgroundColor() {
    id color = nil;
    if (m_hasBackgroundColor)
        color = objc::send<id>(
            reinterpret_cast<id>(objc_getClass("NSColor")), "colorWithSRGBRed:green:blue:alpha:"_sel,
            CGFloat(m_backgroundColor.Red() / 255.0), CGFloat(m_backgroundColor.Green() / 255.0),
            CGFloat(m_backgroundColor.Blue() / 255.0), CGFloat(1 - m_backgroundColor.Transparency() / 255.0));
    objc::send<void>(m_window, "setBackgroundColor:"_sel, color);
}

bool Window::FullScreen() const {
    return objc::send<NSUInteger>(m_window, "styleMask"_sel) & NSWindowStyleMaskFullScreen;
}

void Window::setFullScreen(bool fullScreen) {
    if (fullScreen != FullScreen())
        objc::send<void>(m_window, "toggleFullScreen:"_sel, nil);
}

void Window::minimize() {
    objc::send<void>(m_window, "miniaturize:"_sel, nil);
}

void Window::maximize() {
    objc::send<void>(m_window, "zoom:"_sel, nil);
}

Ref<Picture> Window::BitmapForCaching(int width, int height) const {
    const double scale = std::max(1.0, objc::send<double>(m_window, "backingScaleFactor"_sel));
    auto bitmap = New<Picture>(int(width * scale), int(height * scale));
    bitmap->setHorizontalResolution(72 * scale);
    bitmap->setVerticalResolution(72 * scale);
    return bitmap;
}

bool Window::ContentsChanged() const {
    return objc::send<BOOL>(m_window, "isDocumentEdited"_sel);
}

void Window::setContentsChanged(bool changed) {
    objc::send<void>(m_window, "setDocumentEdited:"_sel, BOOL(changed));
}

Ref<RectControl> Window::controlWithView(const ControlParent& parent, id view) const {
    for (std::int64_t index = 0; index < parent.ControlCount(); ++index) {
        Ref<rendo::Control> control = parent.Control(index);
        if (auto rect = std::dynamic_pointer_cast<RectControl>(control);
            rect && rect->responderView() == view)
            return rect;
        if (auto inner = std::dynamic_pointer_cast<ControlParent>(control))
            if (auto found = controlWithView(*inner, view))
                return found;
    }
    return nullptr;
}

Ref<RectControl> Window::Focus() const {
    return controlWithView(*this, objc::send<id>(m_window, "firstResponder"_sel));
}

std::vector<Ref<ContainerControl>> Window::focusContainers() const {
    const auto containerOf = [](ControlParent* parent) {
        return parent ? parent->asContainerControl() : nullptr;
    };
    std::vector<Ref<ContainerControl>> containers;
    const Ref<RectControl> focus = Focus();
    if (!focus)
        return containers;
    ContainerControl* container = containerOf(focus->asControlParent());
    if (!container)
        container = containerOf(focus->Window().get());
    for (; container; container = containerOf(container->Window().get()))
        containers.push_back(std::static_pointer_cast<ContainerControl>(container->shared_from_this()));
    return containers;
}

void Window::enableMenuItems() {
    for (const auto& container : focusContainers())
        container->enableMenuItems();
    onEnableMenuItems();
}

bool Window::hasMenuHandler(const String& itemName) const {
    return std::ranges::any_of(focusContainers(),
                               [&](const auto& container) { return container->hasMenuHandler(itemName); }) ||
           m_menuHandlers.has(itemName);
}

bool Window::handleMenuItem(const String& itemName) {
    for (const auto& container : focusContainers())
        if (container->handleMenuItem(itemName))
            return true;
    return m_menuHandlers.run(itemName);
}

void Window::setFocus(const Ref<RectControl>& control) {
    if (control)
        control->SetFocus();
    else
        objc::send<BOOL>(m_window, "makeFirstResponder:"_sel, nil);
}

void Window::AcceptFileDrop(const String& fileType) {
    m_dropTypes.addFileType(fileType);
    m_dropTypes.registerWith(m_contentView);
}

void Window::AcceptTextDrop() {
    m_dropTypes.addText();
    m_dropTypes.registerWith(m_contentView);
}

void Window::AcceptRawDataDrop(const String& type) {
    m_dropTypes.addRawType(type);
    m_dropTypes.registerWith(m_contentView);
}

bool Window::ownerCanBecomeMain() const {
    switch (m_type) {
    case FrameTypes::Floating:
    case FrameTypes::GlobalFloating:
    case FrameTypes::PlainBox:
    case FrameTypes::ShadowedBox:
    case FrameTypes::Sheet:
        return false;
    default:
        return true;
    }
}

namespace {

// Every canvas and container of the window, a container after its controls; the list is taken
// first, as a handler may close the window or remove controls.
void tellCanvasesActivation(const ControlParent& parent, bool active) {
    std::vector<Ref<Control>> controls;
    controls.reserve(std::size_t(parent.ControlCount()));
    for (std::int64_t i = 0; i < parent.ControlCount(); ++i)
        controls.push_back(parent.Control(i));
    for (const auto& control : controls) {
        if (auto* container = control->asControlParent())
            tellCanvasesActivation(*container, active);
        if (auto* rect = control->asRectControl(); rect && rect->isOpen())
            rect->windowActivationChanged(active);
    }
}

} // namespace

void Window::windowChanged(cocoa::WindowChange change) {
    using cocoa::WindowChange;
    auto self = weak_from_this().lock();
    switch (change) {
    case WindowChange::BecameKey:
        if (auto application = Application::instance(); application && m_opened && !m_closed)
            application->bringToFront(*this);
        onActivate();
        return tellCanvasesActivation(*this, true);
    case WindowChange::ResignedKey:
        onDeactivate();
        return tellCanvasesActivation(*this, false);
    case WindowChange::Moved:
        return onMoved();
    case WindowChange::Resized:
        return onResized();
    case WindowChange::LiveResizing:
        return onResizing();
    case WindowChange::Miniaturized:
        return onMinimize();
    case WindowChange::Zoomed:
        return onMaximize();
    case WindowChange::Deminiaturized:
    case WindowChange::Unzoomed:
        return onRestore();
    case WindowChange::PointerEntered:
        return onMouseEnter();
    case WindowChange::PointerExited:
        return onMouseExit();
    case WindowChange::WillClose:
        return closed();
    default:
        return;
    }
}

// Paint is offered every time: a subclass may draw in onPaint and still offer it.
void Window::paintContent(QPainter& painter, const QRectF& area) {
    detail::paintForOwner(
        painter, QSizeF(Width(), Height()), area, nullptr,
        [this](Ref<Graphics> g, std::vector<Ref<Rect>> areas) { onPaint(std::move(g), std::move(areas)); });
}

} // namespace rendo
