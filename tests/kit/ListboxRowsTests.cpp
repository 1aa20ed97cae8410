// A list box's rows: one row redrawn, alternating colours, and cell backgrounds cleared on both
// roads so the window behind the list shows, checked in pixels.

#include "bridge/appkit/ThemeColors.h"
#include "bridge/core/OSVersionFlags.h"
#include "kit/util/ViewHelpers.h"
#include "kit/util/appkit/ListboxRows.h"
#include "platform/rendo/graphics/Graphics.h"
#include "tests/kit/KitTest.h"
#include "tests/support/RenderWindow.h"

namespace kivo::test {
namespace {

using rendo::Graphics;
using rendo::Listbox;
using rendo::Ref;

constexpr int kRowsTitleBar = 28;

std::vector<NSRect> s_invalidated;

void recordInvalidation(id, SEL, NSRect rect) {
    s_invalidated.push_back(rect);
}

class ListboxRowsTest : public KitTest {
protected:
    ListboxRowsTest() {
        window->setBounds(rendo::New<rendo::Rect>(100, 100, 300, 200));
        for (int row = 0; row < 30; ++row)
            list->AddRow("Row " + std::to_string(row));
        window->Paint = [](Ref<Graphics> g, std::vector<Ref<rendo::Rect>>) {
            g->setDrawingColor(rendo::RGB(0, 0, 255));
            g->FillRectangle(0, 0, g->Width(), g->Height());
        };
        list->CellTextPaint = [](Ref<Graphics>, std::int64_t, std::int64_t, int, int) { return true; };
    }
    ~ListboxRowsTest() override { KIVO::operatingSystemisAtLeastMojave = m_mojave; }

    QColor rowPixel(const QImage& image, int x, int y) const {
        return image.pixelColor(list->Left() + x, kRowsTitleBar + list->Top() + y);
    }
    static QColor qColor(rendo::Color color) { return QColor(color.Red(), color.Green(), color.Blue()); }

    Ref<rendo::Window> window = makeFrameworkWindow();
    Ref<Listbox> list = placeControl<Listbox>(window, 10, 10, 200, 100);

private:
    bool m_mojave = KIVO::operatingSystemisAtLeastMojave;
};

TEST_F(ListboxRowsTest, InvalidateRowMarksTheRowsStrip) {
    const char* types = method_getTypeEncoding(
        class_getInstanceMethod(objc_getClass("RDOListboxView"), sel_registerName("setNeedsDisplayInRect:")));
    ReplacedMethod replaced("RDOListboxView", "setNeedsDisplayInRect:", &recordInvalidation, types);
    list->setHasHeading(true);
    list->setScrollPosition(5);
    s_invalidated.clear();
    // The first visible row lies under the 20-point heading; a row above it lies above the list.
    KIVO::invalidateRow(list, 5);
    KIVO::invalidateRow(list, 3);
    ASSERT_EQ(s_invalidated.size(), 2u);
    // AppKit's rectangles count upward from the list's bottom: top 20 is y 60, top -20 is y 100.
    EXPECT_TRUE(NSEqualRects(s_invalidated[0], NSMakeRect(0, 60, 200, 20)));
    EXPECT_TRUE(NSEqualRects(s_invalidated[1], NSMakeRect(0, 100, 200, 20)));
    EXPECT_THROW(KIVO::invalidateRow(nullptr, 0), rendo::NilObjectException);
}

TEST_F(ListboxRowsTest, AlternatingRowsFollowTheThemeColours) {
    list->CellBackgroundPaint = [this](Ref<Graphics> g, std::int64_t row, std::int64_t column) {
        KIVO::drawAlternatingRows(list, g, row, column);
        return true;
    };
    macOSThemeColors::updateColors();
    const rendo::Color first = macOSThemeColors::listRowBackgroundColor;
    const rendo::Color second = macOSThemeColors::listRowAltBackgroundColor;
    ASSERT_NE(first, second);
    window->Show();
    QImage image = renderWindow(window);
    EXPECT_EQ(rowPixel(image, 50, 10), qColor(first));
    EXPECT_EQ(rowPixel(image, 50, 30), qColor(second));
    EXPECT_EQ(rowPixel(image, 50, 50), qColor(first));
    // An appearance change marks the cached colours stale; the next paint reads them again.
    macOSThemeColors::listRowBackgroundColor = rendo::RGB(0, 255, 0);
    macOSThemeColors::needsUpdating = true;
    list->Invalidate();
    image = renderWindow(window);
    EXPECT_FALSE(macOSThemeColors::needsUpdating);
    EXPECT_EQ(rowPixel(image, 50, 10), qColor(first));
}

// Both roads clear only the cell asked for: the window's blue shows there, the list's base colour
// elsewhere. The older road finds the cell from the columns' widths, the heading and the scroll
// position, and mirrors it in the list's unflipped view.
TEST_F(ListboxRowsTest, ClearedCellsShowTheWindowOnBothRoads) {
    list->setColumnCount(3);
    list->setColumnWidths("40,50,*");
    list->setHasHeading(true);
    list->setScrollPosition(4);
    list->CellBackgroundPaint = [this](Ref<Graphics> g, std::int64_t row, std::int64_t column) {
        if (row != 5 || column != 1)
            return false;
        KIVO::clearCellBackground(list, g, row, column);
        return true;
    };
    window->Show();
    for (bool mojave : { true, false }) {
        KIVO::operatingSystemisAtLeastMojave = mojave;
        list->Invalidate();
        const QImage image = renderWindow(window);
        const QColor base = rowPixel(image, 20, 30);
        EXPECT_NE(base, QColor(Qt::blue)) << mojave;
        // Row 5 is the second visible row: 20 (heading) + 20 down; column 1 starts at 40.
        EXPECT_EQ(rowPixel(image, 45, 45), QColor(Qt::blue)) << mojave;
        EXPECT_EQ(rowPixel(image, 85, 55), QColor(Qt::blue)) << mojave;
        EXPECT_EQ(rowPixel(image, 35, 45), base) << mojave;
        EXPECT_EQ(rowPixel(image, 95, 45), base) << mojave;
        EXPECT_EQ(rowPixel(image, 45, 35), base) << mojave;
        EXPECT_EQ(rowPixel(image, 45, 65), base) << mojave;
    }
}

} // namespace
} // namespace kivo::test
