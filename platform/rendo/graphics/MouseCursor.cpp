#include "platform/rendo/graphics/MouseCursor.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/graphics/Picture.h"
#include "platform/rendo/graphics/detail/CursorQt.h"
#include "platform/rendo/graphics/detail/PictureQt.h"

#include <QPixmap>

#include <algorithm>

namespace rendo {

namespace {

std::optional<Qt::CursorShape> qtShapeOf(SystemCursor shape) {
    switch (shape) {
    case SystemCursor::StandardPointer:
        return Qt::ArrowCursor;
    case SystemCursor::FingerPointer:
        return Qt::PointingHandCursor;
    case SystemCursor::IBeam:
        return Qt::IBeamCursor;
    case SystemCursor::Wait:
        return Qt::WaitCursor;
    case SystemCursor::Copy:
        return Qt::DragCopyCursor;
    case SystemCursor::Crosshair:
        return Qt::CrossCursor;
    case SystemCursor::NotAllowed:
        return Qt::ForbiddenCursor;
    case SystemCursor::ArrowAllDirections:
        return Qt::SizeAllCursor;
    case SystemCursor::ArrowNorthSouth:
        return Qt::SizeVerCursor;
    case SystemCursor::ArrowEastWest:
        return Qt::SizeHorCursor;
    case SystemCursor::ArrowNortheastSouthwest:
        return Qt::SizeBDiagCursor;
    case SystemCursor::ArrowNorthwestSoutheast:
        return Qt::SizeFDiagCursor;
    case SystemCursor::ArrowNorth:
        return Qt::UpArrowCursor;
    case SystemCursor::SplitterNorthSouth:
        return Qt::SplitVCursor;
    case SystemCursor::SplitterEastWest:
        return Qt::SplitHCursor;
    case SystemCursor::HandOpen:
        return Qt::OpenHandCursor;
    case SystemCursor::HandClosed:
        return Qt::ClosedHandCursor;
    case SystemCursor::Hidden:
        return Qt::BlankCursor;
    case SystemCursor::MagnifyLarger:
    case SystemCursor::MagnifySmaller:
        break;
    }
    return std::nullopt;
}

constexpr int kMagnifierSize = 16;
constexpr int kMagnifierLensCenter = 6;

// A lens with a handle and a plus or minus sign, 16 points square, its hot spot the lens centre.
Ref<Picture> magnifierBitmap(int scale, bool larger) {
    auto bitmap = New<Picture>(kMagnifierSize * scale, kMagnifierSize * scale);
    const Ref<Graphics> g = bitmap->Graphics();
    g->setScaleX(scale);
    g->setScaleY(scale);
    g->FillOval(0, 0, 13, 13);
    g->setDrawingColor(RGB(255, 255, 255));
    g->FillOval(2, 2, 9, 9);
    g->setDrawingColor(RGB(0, 0, 0));
    g->setPenSize(2.5);
    g->DrawLine(10.5, 10.5, 13, 13);
    g->setPenSize(1.5);
    g->DrawLine(3.75, 5.75, 7.75, 5.75);
    if (larger)
        g->DrawLine(5.75, 3.75, 5.75, 7.75);
    return bitmap;
}

Ref<Picture> magnifier(bool larger) {
    return New<Picture>(kMagnifierSize, kMagnifierSize,
                        std::vector { magnifierBitmap(1, larger), magnifierBitmap(2, larger) });
}

} // namespace

MouseCursor::MouseCursor(SystemCursor shape)
    : m_shape(shape) {
    if (qtShapeOf(shape))
        return;
    m_picture = magnifier(shape == SystemCursor::MagnifyLarger);
    m_hotSpotX = m_hotSpotY = kMagnifierLensCenter;
}

MouseCursor::MouseCursor(const Ref<Picture>& picture, int hotSpotX, int hotSpotY)
    : m_picture(picture) {
    if (!picture)
        throw NilObjectException("A MouseCursor needs a picture; it was given Nil.");
    m_hotSpotX = std::clamp(hotSpotX, 0, picture->Width() - 1);
    m_hotSpotY = std::clamp(hotSpotY, 0, picture->Height() - 1);
}

namespace detail {

QCursor toQCursor(const MouseCursor& cursor, double deviceScale) {
    if (!cursor.CursorPicture())
        return QCursor(*qtShapeOf(*cursor.Shape()));
    const Picture& picture = *cursor.CursorPicture();
    QPixmap pixmap = QPixmap::fromImage(toQImage(picture, deviceScale));
    pixmap.setDevicePixelRatio(double(pixmap.width()) / picture.Width());
    return QCursor(pixmap, cursor.HotSpotX(), cursor.HotSpotY());
}

} // namespace detail

} // namespace rendo
