// Window: making the native window, opening, showing (modally or not), closing. Geometry is in
// WindowGeometry.cpp, the rest of its properties and its events in WindowProperties.cpp.

#include "platform/rendo/ui/Window.h"

#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/menus/MenuBar.h"
#include "platform/rendo/ui/native/ViewSink.h"

#include <QEventLoop>
#include <QMenuBar>
#include <QWidget>

namespace rendo {

namespace {

constexpr NSUInteger kDocumentStyle = NSWindowStyleMaskTitled | NSWindowStyleMaskClosable |
                                      NSWindowStyleMaskMiniaturizable | NSWindowStyleMaskResizable;

NSUInteger styleFor(FrameTypes type) {
    switch (type) {
    case FrameTypes::Document:
    case FrameTypes::Rounded:
    case FrameTypes::Metal:
        return kDocumentStyle;
    case FrameTypes::ModelessDialog:
        return NSWindowStyleMaskTitled | NSWindowStyleMaskClosable | NSWindowStyleMaskMiniaturizable;
    case FrameTypes::MovableModal:
        return NSWindowStyleMaskTitled;
    case FrameTypes::Floating:
    case FrameTypes::GlobalFloating:
        return NSWindowStyleMaskTitled | NSWindowStyleMaskClosable | NSWindowStyleMaskUtilityWindow;
    default:
        return NSWindowStyleMaskBorderless;
    }
}

bool isModal(FrameTypes type) {
    return type == FrameTypes::MovableModal || type == FrameTypes::ModalDialog || type == FrameTypes::Sheet;
}

bool isFloating(FrameTypes type) {
    return type == FrameTypes::Floating || type == FrameTypes::GlobalFloating;
}

} // namespace

class Window::ContentViewEvents final : public native::ViewSink {
public:
    explicit ContentViewEvents(Window& owner)
        : m_owner(owner) {}

    void sinkDraw(QPainter& painter, const QRectF& area) override { m_owner.paintContent(painter, area); }
    bool sinkMouseDown(const native::MouseInput& input) override {
        return m_owner.onMouseDown(input.x, input.y);
    }
    void sinkMouseDrag(const native::MouseInput& input) override { m_owner.onMouseDrag(input.x, input.y); }
    void sinkMouseUp(const native::MouseInput& input) override { m_owner.onMouseUp(input.x, input.y); }
    void sinkMouseMove(const native::MouseInput& input) override { m_owner.onMouseMove(input.x, input.y); }
    bool sinkMouseWheel(const native::MouseInput& input, int deltaX, int deltaY) override {
        return m_owner.onMouseWheel(input.x, input.y, deltaX, deltaY);
    }
    void sinkKeyUp(const String& key) override { m_owner.onKeyUp(key); }
    bool sinkIsWindowBackground() const override { return true; }
    bool sinkAcceptsDrag(const DragItem& item) const override { return m_owner.m_dropTypes.accepts(item); }
    void sinkDrop(const Ref<DragItem>& item, int action) override { m_owner.onDropObject(item, action); }

private:
    Window& m_owner;
};

Window::Window(FrameTypes type)
    : m_type(type)
    , m_window(native::makeFrameworkWindow(this, NSMakeRect(0, 0, 600, 400), styleFor(type)))
    , m_contentViewEvents(std::make_unique<ContentViewEvents>(*this))
    , m_contentView(native::makeFrameworkView("RDOContentView", m_contentViewEvents.get())) {
    objc::send<void>(m_window, "setContentView:"_sel, m_contentView);
    cocoa::setWindowClient(m_window, this);
    if (isFloating(type))
        objc::send<void>(m_window, "setLevel:"_sel, NSFloatingWindowLevel);
    objc::send<void>(m_window, "setHasShadow:"_sel, BOOL(type != FrameTypes::PlainBox));
    applySizeLimits();
}

Window::~Window() {
    if (m_modalLoop)
        m_modalLoop->quit();
    cocoa::setWindowClient(m_window, nullptr);
    cocoa::setWindowAccessory(m_window, nullptr);
    delete m_qmenuBar;
    native::unbindWindow(m_window);
    native::unbindView(m_contentView);
    objc::send<void>(m_window, "orderOut:"_sel, nil);
    objc_release(m_contentView);
    objc_release(m_window);
}

std::int64_t Window::Handle() const {
    return objc::toInteger(m_window);
}

// Nil while the window is being constructed: nothing shares it yet, and controls its constructor
// adds ask for it as they set their values.
Ref<Window> Window::TrueWindow() const {
    return std::const_pointer_cast<Window>(std::static_pointer_cast<const Window>(weak_from_this().lock()));
}

QWidget* Window::nativeWidget() const {
    return cocoa::widgetOfWindow(m_window);
}

// Once: the window joins the application's list, then its controls and the window itself open.
// Open may change the window's chrome (a toolbar, content under the title bar). As though it had
// opened when it was made, before its creator placed it, a placed window keeps where it was put
// (its outer frame's corner when its Bounds placed it, else its content's) unless Open moved the
// window itself, and a window nobody placed is placed as Open left it, unless Open moved it (took
// a saved frame).
void Window::openIfNeeded() {
    if (m_closed)
        throw UnsupportedOperationException("A closed window cannot be shown again.");
    if (m_opened)
        return;
    m_opened = true;
    auto self = shared_from_this();
    if (auto application = Application::instance(); application && !m_menuBar)
        answerApplicationMenuBar(*application);
    const bool placed = m_placed;
    const QRectF content = contentRect();
    const NSRect frame = objc::send<NSRect>(m_window, "frame"_sel);
    if (auto application = Application::instance())
        application->registerWindow(std::dynamic_pointer_cast<WindowBase>(self));
    openControls();
    onOpen();
    const NSRect opened = objc::send<NSRect>(m_window, "frame"_sel);
    const bool movedByOpen = opened.origin.x != frame.origin.x || NSMaxY(opened) != NSMaxY(frame);
    if (!placed) {
        if (movedByOpen)
            m_placed = true;
        return placeFirstTime();
    }
    if (movedByOpen || m_placedByFrame || contentRect().topLeft() == content.topLeft())
        return;
    QRectF kept = contentRect();
    kept.moveTopLeft(content.topLeft());
    setContentRect(kept);
}

void Window::Show() {
    openIfNeeded();
    if (isModal(m_type))
        return runModalLoop();
    objc::send<void>(m_window, "makeKeyAndOrderFront:"_sel, nil);
}

void Window::ShowModal() {
    openIfNeeded();
    runModalLoop();
}

void Window::ShowModalWithin(const Ref<Window>& parent) {
    if (!parent)
        throw NilObjectException("A window cannot be shown within Nil.");
    if (m_type != FrameTypes::Sheet)
        return ShowModal();
    openIfNeeded();
    objc::send<void>(parent->m_window, "beginSheet:completionHandler:"_sel, m_window, nil);
    auto self = shared_from_this();
    QEventLoop loop;
    m_modalLoop = &loop;
    loop.exec();
    m_modalLoop = nullptr;
}

// Returns when the window hides or closes.
void Window::runModalLoop() {
    QWidget* widget = nativeWidget();
    widget->setWindowModality(Qt::ApplicationModal);
    objc::send<void>(m_window, "makeKeyAndOrderFront:"_sel, nil);
    auto self = shared_from_this();
    QEventLoop loop;
    m_modalLoop = &loop;
    loop.exec();
    m_modalLoop = nullptr;
    widget->setWindowModality(Qt::NonModal);
}

void Window::Hide() {
    if (id parent = objc::send<id>(m_window, "sheetParent"_sel))
        objc::send<void>(parent, "endSheet:"_sel, m_window);
    else
        objc::send<void>(m_window, "orderOut:"_sel, nil);
    if (m_modalLoop)
        m_modalLoop->quit();
}

bool Window::Visible() const {
    return objc::send<BOOL>(m_window, "isVisible"_sel);
}

void Window::setVisible(bool visible) {
    if (visible)
        Show();
    else
        Hide();
}

void Window::close() {
    if (m_closed || onCancelClose(false))
        return;
    finishClose();
}

bool Window::closeForQuit() {
    if (m_closed)
        return true;
    if (onCancelClose(true))
        return false;
    finishClose();
    return true;
}

// The native window announces that it closes; closed() follows from that.
void Window::finishClose() {
    auto self = shared_from_this();
    if (id parent = objc::send<id>(m_window, "sheetParent"_sel))
        objc::send<void>(parent, "endSheet:"_sel, m_window);
    objc::send<void>(m_window, "close"_sel);
}

// The window's Close, then its controls'; then it leaves the application's list.
void Window::closed() {
    if (m_closed)
        return;
    m_closed = true;
    auto self = shared_from_this();
    if (m_modalLoop)
        m_modalLoop->quit();
    if (!m_opened)
        return;
    onClose();
    closeControls();
    if (auto application = Application::instance())
        application->unregisterWindow(*this);
}

// A titled document window shows the application's bar; any other window answers its keys without
// showing it, so Ctrl+Q and Ctrl+W act while a palette is key.
void Window::answerApplicationMenuBar(Application& application) {
    if ((styleFor(m_type) & NSWindowStyleMaskTitled) && !isFloating(m_type))
        setMenuBar(application.MenuBar());
    else if (auto bar = application.MenuBar())
        bar->answerKeysIn(nativeWidget());
}

void Window::setMenuBar(Ref<rendo::MenuBar> menuBar) {
    rendo::MenuBar::stopAnsweringKeysIn(nativeWidget());
    const QRectF content = contentRect();
    cocoa::setWindowAccessory(m_window, nullptr);
    delete m_qmenuBar;
    m_qmenuBar = nullptr;
    m_menuBar = std::move(menuBar);
    if (m_menuBar) {
        m_qmenuBar = m_menuBar->qmenuBar(nativeWidget());
        m_qmenuBar->setNativeMenuBar(false);
    }
    showMenuBar();
    setContentRect(content);
}

void Window::setMenuBarVisible(bool visible) {
    if (visible == m_menuBarVisible)
        return;
    const QRectF content = contentRect();
    m_menuBarVisible = visible;
    showMenuBar();
    setContentRect(content);
}

// A hidden bar stays the window's child, hidden, and the window keeps its MenuBar.
void Window::showMenuBar() {
    cocoa::setWindowAccessory(m_window, m_menuBarVisible ? m_qmenuBar : nullptr);
}

} // namespace rendo
