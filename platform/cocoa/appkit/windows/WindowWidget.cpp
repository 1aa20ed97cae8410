#include "platform/cocoa/appkit/windows/WindowWidget.h"

#include "platform/cocoa/appkit/AppKitHooks.h"
#include "platform/cocoa/appkit/application/DesktopIdentity.h"
#include "platform/cocoa/appkit/detail/DragDispatch.h"
#include "platform/cocoa/appkit/detail/WindowStorage.h"
#include "platform/cocoa/appkit/events/EventDispatch.h"
#include "platform/cocoa/appkit/windows/AspectHints.h"
#include "platform/cocoa/appkit/windows/WindowNotify.h"
#include "platform/cocoa/foundation/system/PresentPages.h"

#include <QBackingStore>
#include <QCloseEvent>
#include <QCursor>
#include <QImage>
#include <QMouseEvent>
#include <QWindow>

#include <utility>

namespace cocoa::appkit {

namespace {

// How near an edge a press resizes the window.
constexpr int kResizeMargin = 5;

} // namespace

WindowWidget::WindowWidget(id window)
    : m_window(window) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // The window is its own focus until a view takes it; clicks never take the focus from a view, as
    // only a press that makes a view the first responder moves it.
    setFocusPolicy(Qt::NoFocus);
    setFocus(Qt::OtherFocusReason);
    setMouseTracking(true);
}

void WindowWidget::startMove() {
    if (windowHandle() && windowHandle()->startSystemMove())
        return;
    m_tracking = Tracking { {}, QCursor::pos(), geometry() };
}

// The first paint into a new window image fills all of it.
void WindowWidget::prepareImage() {
    QBackingStore* store = backingStore();
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return;
    const QImage& image = *static_cast<const QImage*>(device);
    if (std::exchange(m_preparedImage, image.constBits()) != image.constBits())
        makePagesPresent(image.constBits(), static_cast<std::size_t>(image.sizeInBytes()));
}

// Handed to the window manager at the first move with the button held, not at the press: asked at
// the press, the manager took the pointer only after a quick click had let go, and resized the window
// to wherever the next click came.
void WindowWidget::startResize(Qt::Edges edges) {
    m_tracking = Tracking { edges, QCursor::pos(), geometry(), true };
}

// While a popup shows, Qt hands it every press, also those outside it.
bool WindowWidget::dismissesPopup(QEvent& event) {
    if (windowType() != Qt::Popup || !windowData(m_window).dismissPopup)
        return false;
    if (event.type() != QEvent::MouseButtonPress && event.type() != QEvent::MouseButtonDblClick)
        return false;
    auto& press = static_cast<QMouseEvent&>(event);
    if (rect().contains(press.position().toPoint()))
        return false;
    const auto dismiss = windowData(m_window).dismissPopup;
    runReporting([&] { dismiss(press.globalPosition().toPoint()); });
    return true;
}

bool WindowWidget::event(QEvent* event) {
    // The native window exists from here on, and is not yet mapped.
    if (event->type() == QEvent::WinIdChange && windowHandle()) {
        nameDesktopEntry(*windowHandle());
        if (m_window)
            applyAspectHints(m_window, *windowHandle());
    }
    if (m_window && dismissesPopup(*event))
        return true;
    // Qt crosses the top-level widget only at the window's edge, not between its children.
    if (m_window && (event->type() == QEvent::Enter || event->type() == QEvent::Leave))
        runReporting([&] {
            tellClient(m_window, event->type() == QEvent::Enter ? WindowChange::PointerEntered
                                                                : WindowChange::PointerExited);
        });
    if (m_window && dispatchInput(*this, *event, nil))
        return true;
    return QWidget::event(event);
}

bool WindowWidget::eventFilter(QObject* watched, QEvent* event) {
    if (!m_window || watched != windowHandle())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        return filterMouse(static_cast<QMouseEvent&>(*event));
    // Drags go to the views by AppKit's rules, not to the widget Qt finds under the pointer.
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
        return dispatchWindowDrag(*this, *event, m_window);
    case QEvent::Expose:
        runReporting([&] { windowWidgetVisibilityChanged(m_window); });
        return false;
    default:
        return false;
    }
}

// Runs before any widget sees the event: presses at the edges resize, and a move or resize in
// progress takes the pointer until the button is released.
bool WindowWidget::filterMouse(QMouseEvent& event) {
    if (m_tracking) {
        if (event.type() == QEvent::MouseButtonRelease || !(event.buttons() & Qt::LeftButton)) {
            m_tracking.reset();
            return true;
        }
        // The edge follows the pointer up to here; the manager goes on from where it lies.
        track(event.globalPosition().toPoint());
        if (std::exchange(m_tracking->offerToManager, false) && windowHandle() &&
            windowHandle()->startSystemResize(m_tracking->edges))
            m_tracking.reset();
        return true;
    }
    if (event.type() != QEvent::MouseButtonPress) {
        if (!event.buttons())
            runReporting([&] { windowLiveResizeEnded(m_window); });
        return false;
    }
    const Qt::Edges edges = edgesAt(event.position().toPoint());
    if (event.button() != Qt::LeftButton || !edges || !isUserResizable(m_window))
        return false;
    runReporting([&] { windowLiveResizeStarted(m_window); });
    startResize(edges);
    return true;
}

Qt::Edges WindowWidget::edgesAt(QPoint position) const {
    Qt::Edges edges;
    if (position.x() < kResizeMargin)
        edges |= Qt::LeftEdge;
    if (position.x() >= width() - kResizeMargin)
        edges |= Qt::RightEdge;
    if (position.y() < kResizeMargin)
        edges |= Qt::TopEdge;
    if (position.y() >= height() - kResizeMargin)
        edges |= Qt::BottomEdge;
    return edges;
}

void WindowWidget::track(QPoint cursor) {
    const QPoint delta = cursor - m_tracking->startCursor;
    QRect rect = m_tracking->startGeometry;
    const Qt::Edges edges = m_tracking->edges;
    if (!edges)
        rect.translate(delta);
    if (edges & Qt::LeftEdge)
        rect.setLeft(rect.left() + delta.x());
    if (edges & Qt::RightEdge)
        rect.setRight(rect.right() + delta.x());
    if (edges & Qt::TopEdge)
        rect.setTop(rect.top() + delta.y());
    if (edges & Qt::BottomEdge)
        rect.setBottom(rect.bottom() + delta.y());
    runReporting([&] { setWindowGeometryFromUser(m_window, rect); });
}

void WindowWidget::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (m_window)
        runReporting([&] { windowWidgetMoved(m_window); });
}

void WindowWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_window)
        runReporting([&] { windowWidgetResized(m_window); });
}

void WindowWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_filterInstalled && windowHandle()) {
        windowHandle()->installEventFilter(this);
        m_filterInstalled = true;
    }
    if (m_window)
        runReporting([&] { windowWidgetVisibilityChanged(m_window); });
}

void WindowWidget::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (m_window)
        runReporting([&] { windowWidgetVisibilityChanged(m_window); });
}

void WindowWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (!m_window)
        return;
    if (event->type() == QEvent::ActivationChange)
        runReporting([&] { windowWidgetActivationChanged(m_window); });
    if (event->type() == QEvent::WindowStateChange)
        runReporting([&] { windowWidgetStateChanged(m_window); });
}

// The window manager asks to close: the window decides, as its close button does.
void WindowWidget::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (m_window && windowType() == Qt::Popup && windowData(m_window).dismissPopup) {
        const auto dismiss = windowData(m_window).dismissPopup;
        runReporting([&] { dismiss(std::nullopt); });
        return;
    }
    if (m_window)
        runReporting([&] { windowCloseRequested(m_window); });
}

} // namespace cocoa::appkit
