#include "tests/kit/stackview/StackViewTest.h"

#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "tests/support/RenderWindow.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

namespace kivo::test {
namespace {

using StackViewPaintingTest = StackViewTest;

// Three rows on the alternating colours, a pinned header over them, stripes continuing the pattern
// below the last row, and the border. The picture is kept beside the test's files for a look.
TEST_F(StackViewPaintingTest, AlternatingRowsStripesPinnedHeaderAndBorder) {
    stack->defaultRowHeight = 30;
    stack->setDrawsBorder(true);
    auto header = row("header", 30);
    header->setIsFloatingHeader(true);
    header->setHasBackgroundColor(true);
    header->setBackgroundColor(rendo::RGB(40, 90, 160));
    stack->append(header, false);
    for (int index = 0; index < 3; ++index)
        stack->append(row("r" + std::to_string(index), 30), false);
    showAndLayOut();
    stack->setScrollPosition(10);
    processEvents();
    renderWindow(window).save(QString::fromStdString((folder() / "stack-view.png").string()));

    const QImage image = cocoa::widgetOfView(stack->nativeView())->grab().toImage();
    auto at = [&](int y) { return image.pixelColor(150, y); };
    // Content starts at 1 inside the border; rows are scrolled up by 10 under the pinned header.
    const QColor headerColor = at(1 + 15);
    EXPECT_EQ(headerColor, QColor(40, 90, 160));
    const QColor even = at(1 + 30 - 10 + 15);
    const QColor odd = at(1 + 60 - 10 + 15);
    EXPECT_NE(even, odd);
    EXPECT_EQ(at(1 + 90 - 10 + 15), even);
    // The rows alternated three times, so the first virtual row below is odd: a stripe.
    EXPECT_EQ(at(1 + 120 - 10 + 15), odd);
    EXPECT_EQ(at(1 + 150 - 10 + 15), even);
    EXPECT_EQ(at(1 + 180 - 10 + 15), odd);
    EXPECT_NE(image.pixelColor(0, 300), even);
}

} // namespace
} // namespace kivo::test
