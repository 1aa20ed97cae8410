#include "tests/rendo/graphics/GraphicsFixture.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/graphics/GraphicsPath.h"
#include "platform/rendo/graphics/detail/GraphicsQt.h"

#include <QImage>
#include <QPainter>

#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

namespace {

using kivo::test::DrawingTest;
using kivo::test::kClear;
using kivo::test::kRed;
using rendo::Graphics;

struct ShapeCase {
    const char* name;
    std::function<void(Graphics&)> draw;
    std::vector<std::pair<int, int>> painted;
    std::vector<std::pair<int, int>> untouched;
};

class Shapes : public DrawingTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(Shapes, PaintInsideAndLeaveTheRest) {
    GetParam().draw(*g);
    for (auto [x, y] : GetParam().painted)
        EXPECT_EQ(at(x, y), kRed) << "(" << x << ", " << y << ") should be painted";
    for (auto [x, y] : GetParam().untouched)
        EXPECT_EQ(at(x, y), kClear) << "(" << x << ", " << y << ") should stay clear";
}

// From the centre along the arc from the x axis to the y axis and back.
rendo::Ref<rendo::GraphicsPath> wedge(bool clockwise) {
    auto path = rendo::New<rendo::GraphicsPath>();
    path->MoveToPoint(10, 10);
    path->AddArc(10, 10, 10, 0, std::numbers::pi / 2, clockwise);
    path->CloseSubpath();
    return path;
}

const ShapeCase kShapeCases[] = {
    { "LineHangsRightAndBelowItsPoints",
      [](Graphics& g) {
          g.setPenSize(2);
          g.DrawLine(2, 5, 10, 5);
      },
      { { 2, 5 }, { 2, 6 }, { 11, 6 } },
      { { 1, 5 }, { 2, 4 }, { 2, 7 }, { 12, 5 } } },
    { "RectangleOutlineLiesInside",
      [](Graphics& g) { g.DrawRect(2, 2, 10, 8); },
      { { 2, 2 }, { 11, 2 }, { 2, 9 }, { 11, 9 }, { 6, 2 } },
      { { 3, 3 }, { 12, 2 }, { 2, 10 }, { 1, 1 } } },
    { "RectangleThinnerThanTwoPensIsFilled",
      [](Graphics& g) {
          g.setPenSize(3);
          g.DrawRect(2, 2, 10, 5);
      },
      { { 6, 4 } },
      { { 6, 7 } } },
    { "FilledRectangle",
      [](Graphics& g) { g.FillRect(2, 2, 4, 4); },
      { { 2, 2 }, { 5, 5 } },
      { { 6, 6 }, { 1, 1 } } },
    { "FilledOval",
      [](Graphics& g) { g.FillOval(0, 0, 20, 20); },
      { { 10, 10 }, { 1, 10 } },
      { { 1, 1 }, { 18, 18 } } },
    { "OvalOutlineKeepsItsMiddleClear",
      [](Graphics& g) {
          g.setPenSize(2);
          g.DrawOval(0, 0, 20, 20);
      },
      { { 10, 1 }, { 1, 10 }, { 10, 18 }, { 18, 10 } },
      { { 10, 10 }, { 0, 0 }, { 10, 3 } } },
    { "RoundRectangleWithFullArcsIsAnOval",
      [](Graphics& g) { g.FillRoundRect(0, 0, 20, 20, 20, 20); },
      { { 10, 10 }, { 10, 1 } },
      { { 0, 0 }, { 19, 19 } } },
    { "RoundRectangleOutlineFollowsItsCorners",
      [](Graphics& g) {
          g.setPenSize(2);
          g.DrawRoundRect(0, 0, 20, 20, 10, 10);
      },
      { { 10, 0 }, { 0, 10 }, { 19, 10 }, { 10, 19 } },
      { { 0, 0 }, { 10, 10 }, { 3, 10 } } },
    { "PolygonFromTheFrameworksArray",
      [](Graphics& g) {
          g.FillPolygon(std::vector<double> { 0, 0, 0, 20, 0, 0, 20 });
      },
      { { 2, 2 }, { 15, 2 } },
      { { 17, 17 } } },
    { "PolygonOutlineFromPoints",
      [](Graphics& g) {
          g.DrawPolygon(std::vector<rendo::Point> { { 2, 2 }, { 12, 2 }, { 12, 12 }, { 2, 12 } });
      },
      { { 2, 2 }, { 12, 12 }, { 7, 2 } },
      { { 7, 7 }, { 1, 1 } } },
    { "PathFilledClockwiseFromTheXAxis",
      [](Graphics& g) { g.FillPath(wedge(true)); },
      { { 13, 13 } },
      { { 7, 13 }, { 13, 7 }, { 7, 7 } } },
    { "PathArcCounterClockwiseTakesTheLongWay",
      [](Graphics& g) { g.FillPath(wedge(false)); },
      { { 7, 13 }, { 13, 7 }, { 7, 7 } },
      { { 13, 13 } } },
    { "ClearedRectangleIsTransparent",
      [](Graphics& g) {
          g.FillRect(0, 0, 20, 20);
          g.ClearRect(5, 5, 5, 5);
      },
      { { 4, 4 }, { 10, 10 } },
      { { 5, 5 }, { 9, 9 } } },
    { "TranslatedDrawing",
      [](Graphics& g) {
          g.Translate(5, 5);
          g.FillRect(0, 0, 2, 2);
      },
      { { 5, 5 }, { 6, 6 } },
      { { 0, 0 }, { 7, 7 } } },
    { "PositiveRotationTurnsClockwise",
      [](Graphics& g) {
          g.Rotate(std::numbers::pi / 2, 10, 10);
          g.FillRect(12, 9, 6, 2);
      },
      { { 10, 15 } },
      { { 15, 10 }, { 10, 5 } } },
    { "ClipLimitsDrawing",
      [](Graphics& g) {
          g.ClipToRect(0, 0, 10, 20);
          g.FillRect(0, 0, 20, 20);
      },
      { { 5, 5 } },
      { { 15, 5 } } },
    { "RestoreStateEndsTheClipAndTransform",
      [](Graphics& g) {
          g.SaveState();
          g.ClipToRect(0, 0, 10, 20);
          g.Translate(50, 0);
          g.RestoreState();
          g.FillRect(0, 0, 20, 20);
      },
      { { 15, 5 }, { 0, 0 } },
      {} },
    { "ClippedChildDrawsFromItsOriginInsideItsRectangle",
      [](Graphics& g) { g.Clip(5, 5, 10, 10)->FillRect(0, 0, 20, 20); },
      { { 5, 5 }, { 14, 14 } },
      { { 4, 4 }, { 15, 15 } } },
    { "ZeroPenDrawsNoOutline",
      [](Graphics& g) {
          g.setPenSize(0);
          g.DrawRect(0, 0, 20, 20);
          g.DrawLine(0, 5, 20, 5);
      },
      {},
      { { 0, 0 }, { 5, 5 } } },
};

INSTANTIATE_TEST_SUITE_P(Graphics, Shapes, ::testing::ValuesIn(kShapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawingTest, DashedLinesLeaveGapsAndSolidOnesDoNot) {
    g->setLineDash({ 4, 4 });
    g->DrawLine(0, 2, 19, 2);
    g->setLineDash({});
    g->DrawLine(0, 10, 19, 10);
    EXPECT_EQ(at(1, 2), kRed);
    EXPECT_EQ(at(6, 2), kClear);
    EXPECT_EQ(at(9, 2), kRed);
    EXPECT_EQ(at(6, 10), kRed);
    EXPECT_THROW(g->setLineDash({ 4, -1 }), rendo::InvalidArgumentException);
}

TEST_F(DrawingTest, TransparencyAndColourTransparencyBothShowThrough) {
    g->setTransparency(50);
    g->FillRect(0, 0, 10, 10);
    g->setTransparency(0);
    g->setDrawingColor(rendo::RGB(255, 0, 0, 255));
    g->FillRect(10, 0, 10, 10);
    EXPECT_NEAR(at(5, 5).Transparency(), 128, 2);
    EXPECT_EQ(at(15, 5), kClear);
}

TEST_F(DrawingTest, BadArgumentsRaise) {
    EXPECT_THROW(g->FillPolygon(std::vector<double> { 0, 1, 2, 3 }), rendo::InvalidArgumentException);
    EXPECT_THROW(g->FillPath(nullptr), rendo::NilObjectException);
    EXPECT_THROW(g->DrawPicture(nullptr, 0, 0), rendo::NilObjectException);
    EXPECT_THROW(g->setScaleX(0), rendo::InvalidArgumentException);
    EXPECT_THROW(g->RestoreState(), rendo::UnsupportedOperationException);
    EXPECT_THROW(g->Handle(1), rendo::InvalidArgumentException);
    EXPECT_THROW(g->Clip(0, 0, 5, 5)->Handle(Graphics::HandleTypeCGContext),
                 rendo::UnsupportedOperationException);
}

// A filled rectangle covers the pixels of the same rectangle given as a path of more points (a
// corner on one side's middle), on whole pixels and on parts of them, at scale 1 and 2, over a colour
// and under a transparency.
TEST(GraphicsRectangles, FilledRectanglesCoverThePixelsOfTheirPaths) {
    const struct {
        const char* name;
        double scale;
        double x, y, width, height;
    } cases[] = {
        { "whole pixels", 1, 2, 3, 11, 7 },
        { "part pixels", 1, 2.3, 3.5, 10.4, 7.25 },
        { "whole pixels at scale 2", 2, 1.5, 2, 6, 3.5 },
        { "part pixels at scale 2", 2, 1.25, 2, 6, 3.3 },
    };
    for (const auto& c : cases) {
        const auto drawn = [&](bool asRectangle) {
            auto picture = rendo::New<rendo::Picture>(20, 20);
            auto g = picture->Graphics();
            g->setDrawingColor(rendo::RGB(20, 200, 40));
            g->FillRectangle(0, 0, 20, 10);
            g->setScaleX(c.scale);
            g->setScaleY(c.scale);
            g->setDrawingColor(rendo::RGB(200, 30, 90));
            g->setTransparency(30);
            if (asRectangle) {
                g->FillRectangle(c.x, c.y, c.width, c.height);
            } else {
                auto path = rendo::New<rendo::GraphicsPath>();
                path->MoveToPoint(c.x, c.y);
                path->AddLineToPoint(c.x + c.width / 2, c.y);
                path->AddLineToPoint(c.x + c.width, c.y);
                path->AddLineToPoint(c.x + c.width, c.y + c.height);
                path->AddLineToPoint(c.x, c.y + c.height);
                path->CloseSubpath();
                g->FillPath(path);
            }
            std::vector<std::uint32_t> pixels;
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 20; ++x)
                    pixels.push_back(picture->RGBSurface()->Pixel(x, y).Value());
            return pixels;
        };
        EXPECT_EQ(drawn(true), drawn(false)) << c.name;
    }
}

// A double-resolution picture as the badge and cursor code make it: twice the pixels, scale 2.
TEST(GraphicsScale, ScaleTwoHalvesTheSizeAndDoublesEveryUnit) {
    auto picture = rendo::New<rendo::Picture>(40, 40);
    auto g = picture->Graphics();
    g->setScaleX(2);
    g->setScaleY(2);
    EXPECT_EQ(g->Width(), 20);
    EXPECT_EQ(g->Height(), 20);
    g->setDrawingColor(kRed);
    g->DrawLine(0, 5, 10, 5);
    EXPECT_EQ(kivo::test::pixel(picture, 4, 10), kRed);
    EXPECT_EQ(kivo::test::pixel(picture, 4, 11), kRed);
    EXPECT_EQ(kivo::test::pixel(picture, 4, 9), kClear);
    EXPECT_EQ(kivo::test::pixel(picture, 4, 12), kClear);
}

// How a control's paint on a HiDPI screen makes its Graphics: the painter already scales.
TEST(GraphicsScale, PainterSurfaceOfAHiDPIScreenAndItsEnd) {
    QImage backing(40, 40, QImage::Format_ARGB32_Premultiplied);
    backing.fill(Qt::transparent);
    backing.setDevicePixelRatio(2);
    QPainter painter(&backing);
    auto g = rendo::detail::makeGraphics(painter, 20, 20, 2, true);
    EXPECT_EQ(g->ScaleX(), 2);
    EXPECT_EQ(g->Width(), 20);
    g->setDrawingColor(kRed);
    g->FillRect(5, 5, 1, 1);
    rendo::detail::endGraphics(*g);
    painter.end();
    EXPECT_EQ(QColor(backing.pixel(10, 11)), QColor(Qt::red));
    EXPECT_EQ(qAlpha(backing.pixel(12, 12)), 0);
    EXPECT_THROW(g->FillRect(0, 0, 1, 1), rendo::UnsupportedOperationException);
    EXPECT_THROW(g->TextWidth("a"), rendo::UnsupportedOperationException);
}

} // namespace
