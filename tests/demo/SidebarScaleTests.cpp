// The sidebar keeps its look in points at every screen scale: CTest runs these tests once more on a
// screen of two pixels per point. Its first section header shows its caption, and a theme icon whose
// bitmaps come in 24 and 48 pixels (the touchpad of Haptic Feedback) fills its icon box as it does at
// one pixel per point.

#include "tests/demo/DemoWindowTest.h"
#include "tests/support/RenderWindow.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace kivo::test {
namespace {

class SidebarScaleTest : public DemoWindowTest {
protected:
    SidebarScaleTest() {
        image = renderWindow(window);
        ratio = image.devicePixelRatio();
        QWidget* top = cocoa::widgetOfWindow(objc::toId(window->Handle()));
        listOrigin = widgetOf(list->nativeView())->mapTo(top, QPoint(0, 0));
    }

    // The rectangle of the row's points (from the row's top left) in the window's pixels.
    QRect rowPixels(std::int64_t row, QRectF points) const {
        const QPointF rowTop(listOrigin.x(),
                             listOrigin.y() + double(row - list->ScrollPosition()) * list->RowHeight());
        const QRectF shown = points.translated(rowTop);
        return QRectF(shown.topLeft() * ratio, shown.size() * ratio).toAlignedRect();
    }

    // Whether the pixel stands out from the sidebar's background.
    bool inked(QPoint pixel, QColor background) const {
        const QColor colour = image.pixelColor(pixel);
        return std::abs(colour.red() - background.red()) + std::abs(colour.green() - background.green()) +
                   std::abs(colour.blue() - background.blue()) >
               40;
    }

    // The points from the first line of the area with ink to the last; 0 without ink.
    double inkedHeight(QRect area, QColor background) const {
        int first = -1;
        int last = -1;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (inked(QPoint(x, y), background)) {
                    first = first < 0 ? y : first;
                    last = y;
                    break;
                }
        return first < 0 ? 0 : (last - first + 1) / ratio;
    }

    rendo::Ref<demoWindow> window = openWindow(true);
    const rendo::Ref<VqSourceList>& list = window->sourceList();
    QImage image;
    double ratio { 1 };
    QPoint listOrigin;
};

TEST_F(SidebarScaleTest, TheHeaderShowsItsCaptionAndAThemeIconFillsItsBox) {
    const Foundation::NSRect box = list->iconBoxForTesting();
    const std::int64_t header = 2;
    ASSERT_TRUE(list->rowAttributes(header)->isHeader());
    const QColor background =
        image.pixelColor(rowPixels(header, QRectF(box.origin.x + 120, 2, 1, 1)).topLeft());
    EXPECT_GE(inkedHeight(rowPixels(header, QRectF(0, 0, box.origin.x + 40, list->RowHeight())), background),
              6)
        << "the caption GUI";
    // The middle half of the icon box, clear of the caption.
    const std::int64_t haptic = sidebarRowOf(demoPageID::hapticFeedback);
    const QRect icon = rowPixels(
        haptic, QRectF(box.origin.x + box.size.width / 4, 0, box.size.width / 2, list->RowHeight()));
    EXPECT_GE(inkedHeight(icon, background), box.size.height - 4)
        << "the icon fills its box of " << box.size.height << " points, at " << ratio << " pixels a point";
}

} // namespace
} // namespace kivo::test
