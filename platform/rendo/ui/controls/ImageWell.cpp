#include "platform/rendo/ui/controls/ImageWell.h"

#include "platform/cocoa/appkit/drawing/ImageFitting.h"
#include "platform/cocoa/appkit/text/TextColors.h"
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

// AppKit's image frame styles and scalings, as the well's NSImageView holds them.
constexpr NSUInteger kFrameNone = 0;
constexpr NSUInteger kFrameGrayBezel = 2;

} // namespace

struct ImageWell::ViewImage {
    QSize points;
    // The last bitmap drawn, at `factor` pixels a point (0 before the first).
    QImage bitmap;
    int factor { 0 };
};

ImageWell::ImageWell()
    : RectControl("RDOImageView") {
    objc::send<void>(nativeView(), "setImageFrameStyle:"_sel, kFrameGrayBezel);
}

ImageWell::~ImageWell() = default;

bool ImageWell::isFramed() const {
    return objc::send<NSUInteger>(nativeView(), "imageFrameStyle"_sel) != kFrameNone;
}

void ImageWell::nativeViewChanged(SEL setter) {
    RectControl::nativeViewChanged(setter);
    if (setter == "setImage:"_sel) {
        id image = objc::send<id>(nativeView(), "image"_sel);
        setImage(nullptr);
        if (const QSize points = detail::pointSizeOf(image); !points.isEmpty())
            m_viewImage = std::make_unique<ViewImage>(ViewImage { points, {}, 0 });
        m_template = image && objc::send<BOOL>(image, "isTemplate"_sel);
    } else if (setter == "setContentTintColor:"_sel) {
        Invalidate();
    }
}

Ref<rendo::Picture> ImageWell::Image() const {
    if (!m_image && m_viewImage)
        m_image = detail::pictureFromNSImage(objc::send<id>(nativeView(), "image"_sel));
    return m_image;
}

void ImageWell::setImage(Ref<rendo::Picture> image) {
    m_image = std::move(image);
    m_viewImage.reset();
    m_template = false;
    Invalidate();
}

// Centred, scaled as the view's imageScaling says: by default the picture keeps its proportions
// and is never enlarged.
QRectF ImageWell::imageRect() const {
    const double inset = isFramed() ? kInset : 0;
    const QRectF well = QRectF(0, 0, Width(), Height()).adjusted(inset, inset, -inset, -inset);
    const QSizeF natural = m_image       ? QSizeF(m_image->Width(), m_image->Height())
                           : m_viewImage ? QSizeF(m_viewImage->points)
                                         : QSizeF();
    if (natural.isEmpty() || well.isEmpty())
        return {};
    const QSizeF shown = cocoa::appkit::scaledImageSize(
        objc::send<NSUInteger>(nativeView(), "imageScaling"_sel), natural, well.size());
    return QRectF(well.center() - QPointF(shown.width() / 2, shown.height() / 2), shown);
}

void ImageWell::drawControl(QPainter& painter, const QRectF&) {
    QStyleOptionFrame frame;
    frame.rect = QRect(0, 0, Width(), Height());
    frame.palette = nativeWidget()->palette();
    frame.state = QStyle::State_Sunken | (Enabled() ? QStyle::State_Enabled : QStyle::State_None);
    frame.lineWidth = 1;
    // A field's sunken bezel, whose boundary the style lifts to stand out from the window: Fusion's
    // plain frame read 1.2:1 in the dark and 1.7:1 in the light.
    if (isFramed())
        detail::fusionStyle()->drawPrimitive(QStyle::PE_FrameLineEdit, &frame, &painter);
    if (const QRectF target = imageRect(); !target.isEmpty()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, shownImage(painter.device()->devicePixelRatioF(),
                                             frame.palette.color(QPalette::WindowText)));
    }
}

// A template's black shape would vanish on a dark background: without a tint of the view's own it
// takes the label colour of the appearance, read as it paints.
QImage ImageWell::shownImage(double scale, const QColor& label) const {
    QImage image = m_image ? detail::toQImage(*m_image, scale) : viewImageBitmap(scale);
    if (!m_template || image.isNull())
        return image;
    id tint = objc::send<id>(nativeView(), "contentTintColor"_sel);
    return cocoa::appkit::tintedImage(std::move(image), tint ? cocoa::appkit::qColorOf(tint) : label);
}

QImage ImageWell::viewImageBitmap(double scale) const {
    const int factor = detail::pictureFactorFor(scale);
    if (factor != m_viewImage->factor) {
        m_viewImage->bitmap =
            cocoa::toQImage(objc::send<id>(nativeView(), "image"_sel), m_viewImage->points * factor, factor);
        m_viewImage->factor = factor;
    }
    return m_viewImage->bitmap;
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
