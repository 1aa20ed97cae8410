// The "Cursors" page as the main window shows it: a well for each system cursor above the demo
// canvas, on which a selection is drawn with the mouse; the picture is kept for review.

#include "demo/pages/services/VqCursorWell.h"
#include "demo/pages/services/cursorDemoPage.h"
#include "tests/demo/DemoWindowTest.h"
#include "tests/support/RenderWindow.h"
#include "tests/ui/WindowInput.h"

#include <QTest>

#include <algorithm>

namespace kivo::test {
namespace {

class CursorsPageTest : public DemoWindowTest {};

TEST_F(CursorsPageTest, ShowsEighteenWellsAndASelectionDrawnOnTheCanvas) {
    auto window = openWindow(true);
    window->setWidth(1400);
    window->setHeight(1000);
    ASSERT_TRUE(runUntil([&] { return qtWindow(window)->isExposed(); }));
    showPage(*window, demoPageID::cursors);
    processEvents();
    const auto& items = demoWindowTesting::VqFlexView1(*window)->items;
    EXPECT_EQ(std::count_if(items.begin(), items.end(),
                            [](const auto& item) { return rendo::IsA<VqCursorWell>(item); }),
              18);
    const auto page = std::find_if(items.begin(), items.end(),
                                   [](const auto& item) { return rendo::IsA<cursorDemoPage>(item); });
    ASSERT_NE(page, items.end());
    const auto& canvas = rendo::Cast<cursorDemoPage>(*page)->cursorDemoClass1();
    QWidget* widget = widgetOf(canvas->nativeView());
    ASSERT_NE(widget, nullptr) << "the canvas is in sight";
    const auto at = [&](int x, int y) { return widget->mapTo(widget->window(), QPoint(x, y)); };
    QTest::mousePress(qtWindow(window), Qt::LeftButton, {}, at(40, 40));
    QTest::mouseMove(qtWindow(window), at(120, 90));
    QTest::mouseMove(qtWindow(window), at(200, 140));
    QTest::mouseRelease(qtWindow(window), Qt::LeftButton, {}, at(200, 140));
    processEvents();
    EXPECT_TRUE(NSEqualRects(canvas->selectionRect, NSMakeRect(40, 40, 160, 100)));
    const QImage picture = renderWindow(window);
    EXPECT_TRUE(picture.save(QString::fromStdString((folder() / "cursors-page.png").string())));
}

} // namespace
} // namespace kivo::test
