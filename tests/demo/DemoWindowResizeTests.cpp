// The main window resized as the window manager resizes it (resize events from the platform): every
// size from its minimum upward lays out and repaints the sidebar and the page, checked on the
// rendered window.

#include "tests/demo/DemoWindowTest.h"
#include "tests/support/RenderWindow.h"
#include "tests/ui/WindowInput.h"

#include <QWindow>

namespace kivo::test {
namespace {

class DemoWindowResizeTest : public DemoWindowTest {
protected:
    // Resizes the window's Qt window, as the window manager does, and lets the news arrive.
    static void resizeFromPlatform(const rendo::Ref<rendo::Window>& window, QSize size) {
        qtWindow(window)->resize(size);
        processEvents();
    }
    // Pixels of the rectangle (window points from its top left) darker than the window's light
    // backgrounds: text, icons, badges.
    static int inkIn(const QImage& image, const QRect& rect) {
        int ink = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                ink += qGray(image.pixel(x, y)) < 128;
        return ink;
    }
};

TEST_F(DemoWindowResizeTest, EverySizeFromTheMinimumUpLaysOutAndPaintsTheSidebarAndThePage) {
    auto window = openWindow(true);
    ASSERT_TRUE(runUntil([&] { return qtWindow(window)->isExposed(); }));
    showPage(*window, demoPageID::information);
    processEvents();
    const QSize designed = qtWindow(window)->size();
    const QSize minimum = qtWindow(window)->minimumSize();
    const QRect sidebarRows(10, 120, 180, 500);
    const QRect page(240, 120, 540, 500);
    const QImage first = renderWindow(window);
    ASSERT_GT(inkIn(first, sidebarRows), 500);
    for (const QSize between : { QSize(100, 100), minimum, QSize(300, 200), QSize(designed.width(), 90) }) {
        resizeFromPlatform(window, between);
        resizeFromPlatform(window, designed);
        const QImage back = renderWindow(window);
        EXPECT_GT(inkIn(back, sidebarRows), inkIn(first, sidebarRows) * 9 / 10)
            << "the sidebar's rows after " << between.width() << " x " << between.height();
        EXPECT_GE(inkIn(back, page), inkIn(first, page) * 9 / 10)
            << "the page after " << between.width() << " x " << between.height();
    }
}

} // namespace
} // namespace kivo::test
