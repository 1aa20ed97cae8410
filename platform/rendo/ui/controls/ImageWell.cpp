#include "platform/rendo/ui/controls/ImageWell.h"

#include "platform/objc/ObjC.h"
#include "platform/rendo/graphics/Picture.h"
#include "platform/rendo/ui/ContextualClick.h"
#include "platform/rendo/ui/controls/FusionStyle.h"
#include "platform/rendo/ui/controls/QtValues.h"

#include <QPainter>
#include <QStyleOptionFrame>
#include <QWidget>

namespace rendo {

namespace {

// Room for the well's bezel around the picture.
constexpr double kInset = 4;

} // namespace

ImageWell::ImageWell()
    : RectControl("RDOImageView") {}

void ImageWell::nativeViewChanged(SEL setter) {
    RectControl::nativeViewChanged(setter);
    if (setter == "setImage:"_sel)
        setImage(detail::pictureFromNSImage(objc::send<id>(nativeView(), "image"_sel)));
}

void ImageWell::setImage(Ref<rendo::Picture> image) {
    m_image = std::move(image);
    Invalidate();
}

// The picture keeps its proportions and is never enlarged.
QRectF ImageWell::imageRect() const {
    const QRectF well = QRectF(0, 0, Width(), Height()).adjusted(kInset, kInset, -kInset, -kInset);
    if (!m_image || well.isEmpty())
        return {};
    const QSizeF size = QSizeF(m_image->Width(), m_image->Height()).scaled(well.size(), Qt::KeepAspectRatio);
    const QSizeF shown = size.boundedTo(QSizeF(m_image->Width(), m_image->Height()));
    return QRectF(well.center() - QPointF(shown.width() / 2, shown.height() / 2), shown);
}

void ImageWell::drawControl(QPainter& painter, const QRectF&) {
    QStyleOptionFrame frame;
    frame.rect = QRect(0, 0, Width(), Height());
    frame.palette = nativeWidget()->palette();
    frame.state = QStyle::State_Sunken | (Enabled() ? QStyle::State_Enabled : QStyle::State_None);
    frame.lineWidth = 1;
    detail::fusionStyle()->drawPrimitive(QStyle::PE_Frame, &frame, &painter);
    if (const QRectF target = imageRect(); !target.isEmpty()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, detail::toQImage(*m_image, painter.device()->devicePixelRatioF()));
    }
}

bool ImageWell::onMouseDown(int x, int y) {
    auto self = weak_from_this();
    const bool taken = RectControl::onMouseDown(x, y);
    if (self.expired())
        return false;
    return taken || !IsContextualClick();
}

void ImageWell::onMouseUp(int x, int y) {
    auto self = weak_from_this();
    RectControl::onMouseUp(x, y);
    if (!self.expired() && QRect(0, 0, Width(), Height()).contains(x, y))
        onAction();
}

} // namespace rendo
