#include "platform/rendo/ui/Canvas.h"

#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/graphics/Picture.h"
#include "platform/rendo/ui/OwnerPaint.h"

#include <typeinfo>

namespace rendo {

// A canvas only draws itself: the widget of the view it lies in may draw it.
Canvas::Canvas()
    : RectControl("RDOCanvasView") {
    cocoa::drawWithoutOwnWidget(nativeView());
}

void Canvas::setBackdrop(Ref<Picture> backdrop) {
    m_backdrop = std::move(backdrop);
    Invalidate();
}

void Canvas::setTransparent(bool transparent) {
    m_transparent = transparent;
    cocoa::setDrawsInOwnImage(nativeView(), transparent);
    Invalidate();
}

// A plain canvas's onPaint raises Paint, which nobody handles; a subclass may draw in its own.
bool Canvas::drawsNothing() const {
    return m_transparent && !m_backdrop && !Paint.isHandled() && typeid(*this) == typeid(Canvas);
}

void Canvas::drawControl(QPainter& painter, const QRectF& area) {
    detail::paintForOwner(painter, QSizeF(Width(), Height()), area,
                          m_transparent ? nullptr : cocoa::drawingWidgetOfView(nativeView()),
                          [this](Ref<Graphics> g, std::vector<Ref<Rect>> areas) {
                              if (m_backdrop)
                                  g->DrawPicture(m_backdrop, 0, 0);
                              onPaint(std::move(g), std::move(areas));
                          });
}

} // namespace rendo
