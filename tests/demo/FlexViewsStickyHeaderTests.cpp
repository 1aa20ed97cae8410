// The Flex Views page of the main window wheeled notch by notch to its end, in every appearance: the
// pinned header's link is drawn once at every notch, also while the next header lies less than a
// header's height below the pin line, where it scrolls under the pinned one as the items do (it was
// stacked above it and showed through it: two links 3 points apart at the end of the page, where the
// last header stopped short of the pin line).

#include "demo/pages/flexdemo/iconGridHeader.h"
#include "demo/pages/flexdemo/pageFlexViews.h"
#include "tests/demo/EveryPage.h"
#include "tests/support/RenderWindow.h"
#include "tests/ui/WindowInput.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace kivo::test {
namespace {

// Groups of 5, 1, 4, 2, 3 and 1 icons: headers at offsets the 30-point notches pass at many distances.
constexpr const char* kIcons[] = { "a1.png", "a2.png", "a3.png", "a4.png", "a5.png", "b1.png",
                                   "c1.png", "c2.png", "c3.png", "c4.png", "d1.png", "d2.png",
                                   "e1.png", "e2.png", "e3.png", "f1.png" };

class FlexViewsStickyHeaderTest : public EveryPageTest {
protected:
    FlexViewsStickyHeaderTest() {
        const auto icons = folder() / "icons";
        std::filesystem::create_directories(icons);
        for (const char* name : kIcons) {
            QImage image(64, 64, QImage::Format_ARGB32);
            image.fill(Qt::darkYellow);
            image.save(QString::fromStdString((icons / name).string()));
        }
        setenv("KIVO_CORETYPES_RESOURCES", icons.c_str(), 1);
    }
    ~FlexViewsStickyHeaderTest() override { unsetenv("KIVO_CORETYPES_RESOURCES"); }

    // The middle of the view in the window's content, from its top left.
    QPoint middleInContent(id view) const {
        const QRectF rect = viewInContent(window, view);
        return QPoint(int(rect.x() + rect.width() / 2), int(rect.y() + rect.height() / 2));
    }

    QImage settledPicture() const {
        EXPECT_TRUE(waitUntilSettled(cocoa::widgetOfWindow(objc::toId(window->Handle()))));
        return renderWindow(window);
    }
};

// How many rows lie from the first to the last that holds ink within `area`: pixels that differ
// clearly from the one at the area's top left corner, which the text leaves bare.
int inkRowSpan(const QImage& picture, QRect area) {
    const QRgb paper = picture.pixel(area.topLeft());
    const auto inked = [&](QRgb pixel) {
        return std::abs(qRed(pixel) - qRed(paper)) + std::abs(qGreen(pixel) - qGreen(paper)) +
                   std::abs(qBlue(pixel) - qBlue(paper)) >
               90;
    };
    int first = -1;
    int last = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (inked(picture.pixel(x, y))) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
    return first < 0 ? 0 : last - first + 1;
}

int linkInk(const QImage& picture, const rendo::Ref<VqFlexViewItem>& header) {
    const auto& link = std::dynamic_pointer_cast<iconGridHeader>(header)->hideShowButton();
    return inkRowSpan(picture, shownRect(link->nativeView(), picture));
}

TEST_P(FlexViewsStickyHeaderTest, ThePinnedHeadersLinkIsDrawnOnceAtEveryNotch) {
    showCase();
    const auto page = std::dynamic_pointer_cast<pageFlexViews>(window->currentContainer);
    ASSERT_TRUE(page);
    ASSERT_TRUE(runUntil([&] { return !page->ProgressWheel1()->Visible(); })) << "the icon walk ends";
    const auto& flex = page->VqFlexView1();
    ASSERT_EQ(flex->headers().size(), 6u);
    // The first header's link, in its place before any is pinned.
    const int once = linkInk(settledPicture(), flex->headers()[0]);
    ASSERT_GT(once, 0) << "the link shows";
    const QPoint over = middleInContent(flex->nativeView());
    int pinned = 0;
    for (int notch = 1; flex->scrollPosition() < double(flex->vScrollbar()->maximum()); ++notch) {
        ASSERT_LT(notch, 200) << "the wheel reaches the end";
        turnWheelAt(window, over, 1);
        const QImage picture = settledPicture();
        if (!flex->currentHeader)
            continue;
        ++pinned;
        EXPECT_EQ(linkInk(picture, flex->currentHeader), once)
            << "rows of the link's ink at notch " << notch << ", position " << flex->scrollPosition();
    }
    EXPECT_GT(pinned, 0) << "a header is pinned";
}

INSTANTIATE_TEST_SUITE_P(
    FlexViewsLook, FlexViewsStickyHeaderTest,
    ::testing::Combine(::testing::Values(pageRow { "Flex Views", demoPageID::flexViews }),
                       ::testing::ValuesIn(kEveryAppearance)),
    [](const auto& info) { return caseName(std::get<0>(info.param).name, std::get<1>(info.param)); });

} // namespace
} // namespace kivo::test
