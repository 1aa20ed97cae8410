#include "platform/cocoa/appkit/views/ViewWidget.h"

#include "platform/cocoa/appkit/AppKitHooks.h"
#include "platform/cocoa/appkit/detail/DragDispatch.h"
#include "platform/cocoa/appkit/detail/ViewStorage.h"
#include "platform/cocoa/appkit/events/EventDispatch.h"
#include "platform/cocoa/appkit/views/AncestorDrawing.h"
#include "platform/cocoa/appkit/views/HostedWidget.h"
#include "platform/cocoa/appkit/views/ViewDrawing.h"
#include "platform/cocoa/appkit/views/WidgetPlacement.h"
#include "platform/cocoa/appkit/windows/WindowWidget.h"

#include <QPaintEvent>

namespace cocoa::appkit {

ViewWidget::ViewWidget(id view)
    : m_view(view) {
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

// Qt deletes a widget with its parent: the view then has none until one is made again.
ViewWidget::~ViewWidget() {
    if (m_view && viewData(m_view).widget == this)
        viewData(m_view).widget = nullptr;
}

bool ViewWidget::event(QEvent* event) {
    if (!m_view)
        return QWidget::event(event);
    // Qt tells the widget's view it entered before the views it draws, and leaving after them.
    if (event->type() != QEvent::Enter)
        trackDrawnHover(*this, *event);
    const bool taken = dispatchInput(*this, *event, m_view) || dispatchDrag(*this, *event, m_view);
    if (event->type() == QEvent::Enter && m_view)
        trackDrawnHover(*this, *event);
    return taken || QWidget::event(event);
}

bool ViewWidget::focusNextPrevChild(bool) {
    return m_view && leavesTabToWindow(m_view);
}

void ViewWidget::paintEvent(QPaintEvent* event) {
    // The frame view's widget fills its window and paints first.
    if (parentWidget() && parentWidget()->isWindow())
        if (auto* window = dynamic_cast<WindowWidget*>(parentWidget()))
            window->prepareImage();
    PaintingScope painting;
    if (m_view)
        runReporting([&] { drawView(m_view, *this, event->rect()); });
}

} // namespace cocoa::appkit
