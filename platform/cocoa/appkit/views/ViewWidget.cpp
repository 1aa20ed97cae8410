#include "platform/cocoa/appkit/views/ViewWidget.h"

#include "platform/cocoa/appkit/AppKitHooks.h"
#include "platform/cocoa/appkit/detail/DragDispatch.h"
#include "platform/cocoa/appkit/events/EventDispatch.h"
#include "platform/cocoa/appkit/views/ViewDrawing.h"
#include "platform/cocoa/appkit/views/WidgetPlacement.h"

#include <QPaintEvent>

namespace cocoa::appkit {

ViewWidget::ViewWidget(id view)
    : m_view(view) {
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

bool ViewWidget::event(QEvent* event) {
    if (m_view && (dispatchInput(*this, *event, m_view) || dispatchDrag(*this, *event, m_view)))
        return true;
    return QWidget::event(event);
}

void ViewWidget::paintEvent(QPaintEvent* event) {
    PaintingScope painting;
    if (m_view)
        runReporting([&] { drawView(m_view, *this, event->rect()); });
}

} // namespace cocoa::appkit
