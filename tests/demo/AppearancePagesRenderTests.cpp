// The appearance pages pictured in the main window: the Vibrancy page in the system's theme and in
// Dark Aqua, its swatches cut through to the effect behind them, written as PNGs beside the test.

#include "demo/mainwindow/demoPageID.h"
#include "demo/pages/appearance/pageVibrancy.h"
#include "tests/demo/DemoWindowTest.h"
#include "tests/support/RenderWindow.h"

namespace kivo::test {

namespace {

class AppearancePagesRenderTest : public DemoWindowTest {
protected:
    rendo::Ref<pageVibrancy> showVibrancy() {
        showPage(*window, demoPageID::vibrancy);
        processEvents();
        for (const auto& item : demoWindowTesting::VqFlexView1(*window)->items)
            if (auto page = std::dynamic_pointer_cast<pageVibrancy>(item))
                return page;
        return nullptr;
    }

    // The swatch's pixels in the window's picture.
    QImage swatchPicture(const QImage& picture, const rendo::Ref<VibrancyTestCanvas>& swatch) const {
        QWidget* widget = widgetOf(swatch->nativeView());
        const QPoint at = widget->mapTo(widget->window(), QPoint());
        return picture.copy(at.x(), at.y(), swatch->Width(), swatch->Height());
    }

    // How many pixels of the area differ from the disc's grey by more than a little.
    static int holes(const QImage& swatch, QRect area, QColor disc) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = swatch.pixelColor(x, y);
                count += std::abs(c.red() - disc.red()) + std::abs(c.green() - disc.green()) +
                             std::abs(c.blue() - disc.blue()) >
                         60;
            }
        return count;
    }

    rendo::Ref<demoWindow> window = openWindow(true);
};

} // namespace

// At the slider's 100 the disc is white in the system's light theme and black in Dark Aqua; the
// percentage is cut out of both, and "D" only in Dark Aqua.
TEST_F(AppearancePagesRenderTest, TheVibrancyPageInTheSystemThemeAndInDarkAqua) {
    auto page = showVibrancy();
    ASSERT_TRUE(page);
    page->Slider1()->setValue(100);
    const QRect percentage(10, 19, 30, 12);
    const QRect darkMark(18, 7, 14, 11);

    QImage picture = renderWindow(window);
    EXPECT_TRUE(picture.save(QString::fromStdString((folder() / "vibrancy-system.png").string())));
    QImage swatch = swatchPicture(picture, page->Canvas2());
    EXPECT_EQ(swatch.pixelColor(25, 5), QColor(255, 255, 255));
    EXPECT_GT(holes(swatch, percentage, Qt::white), 10);
    EXPECT_EQ(holes(swatch, darkMark, Qt::white), 0);

    const auto& themes = page->tbThemeSelector();
    themes->setListIndex(3);
    ASSERT_EQ(themes->Text(), "Dark Aqua");
    picture = renderWindow(window);
    EXPECT_TRUE(picture.save(QString::fromStdString((folder() / "vibrancy-dark-aqua.png").string())));
    swatch = swatchPicture(picture, page->Canvas2());
    EXPECT_EQ(swatch.pixelColor(25, 5), QColor(0, 0, 0));
    EXPECT_GT(holes(swatch, percentage, Qt::black), 10);
    EXPECT_GT(holes(swatch, darkMark, Qt::black), 3) << "D";
}

} // namespace kivo::test
