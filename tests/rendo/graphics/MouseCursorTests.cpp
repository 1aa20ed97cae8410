#include "tests/rendo/graphics/GraphicsFixture.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/graphics/Cursors.h"
#include "platform/rendo/graphics/SystemColors.h"
#include "platform/rendo/graphics/detail/CursorQt.h"

#include <QGuiApplication>
#include <QPalette>
#include <QPixmap>

namespace {

using rendo::MouseCursor;
using rendo::New;
using rendo::Picture;
namespace Cursors = rendo::System::Cursors;

TEST(MouseCursor, SystemCursorsAreTheDesktopsShapes) {
    const struct {
        rendo::Ref<MouseCursor> cursor;
        Qt::CursorShape shape;
    } cases[] = {
        { Cursors::StandardPointer(), Qt::ArrowCursor },
        { Cursors::FingerPointer(), Qt::PointingHandCursor },
        { Cursors::IBeam(), Qt::IBeamCursor },
        { Cursors::ArrowNorthSouth(), Qt::SizeVerCursor },
        { Cursors::SplitterEastWest(), Qt::SplitHCursor },
        { Cursors::HandClosed(), Qt::ClosedHandCursor },
        { Cursors::NotAllowed(), Qt::ForbiddenCursor },
    };
    for (const auto& c : cases)
        EXPECT_EQ(rendo::detail::toQCursor(*c.cursor, 1).shape(), c.shape);
    EXPECT_EQ(Cursors::IBeam(), Cursors::IBeam());
}

TEST(MouseCursor, MagnifiersAreDrawnWithTheirHotSpotInTheLens) {
    const QCursor larger = rendo::detail::toQCursor(*Cursors::MagnifyLarger(), 2);
    EXPECT_EQ(larger.shape(), Qt::BitmapCursor);
    EXPECT_EQ(larger.pixmap().width(), 32);
    EXPECT_EQ(larger.hotSpot(), QPoint(6, 6));
}

TEST(MouseCursor, PictureCursorsUseTheBitmapForTheScreen) {
    auto picture = New<Picture>(16, 16, std::vector { New<Picture>(16, 16), New<Picture>(32, 32) });
    auto cursor = New<MouseCursor>(picture, 7, 30);
    EXPECT_EQ(cursor->HotSpotY(), 15) << "the hot spot stays inside the picture";
    EXPECT_FALSE(cursor->Shape());
    const QCursor sharp = rendo::detail::toQCursor(*cursor, 2);
    EXPECT_EQ(sharp.pixmap().width(), 32);
    EXPECT_EQ(sharp.pixmap().devicePixelRatio(), 2);
    EXPECT_EQ(rendo::detail::toQCursor(*cursor, 1).pixmap().width(), 16);
    EXPECT_THROW(New<MouseCursor>(nullptr, 0, 0), rendo::NilObjectException);
}

} // namespace

namespace {

TEST(SystemColors, HighlightColorIsThePalettesOpaqueHighlight) {
    const QPalette saved = QGuiApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(10, 20, 30, 128));
    QGuiApplication::setPalette(palette);
    EXPECT_EQ(rendo::HighlightColor(), rendo::RGB(10, 20, 30));
    QGuiApplication::setPalette(saved);
}

} // namespace
