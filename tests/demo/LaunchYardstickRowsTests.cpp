// The launch's yardstick (bench/DemoLookWindow.cpp) shows the sidebar from a table of its own, in plain
// Qt: every row's caption, heading, badge and symbol are those of the demo's window as it opens.

#include "bench/DemoLookRows.h"
#include "bridge/core/OSVersionFlags.h"
#include "platform/cocoa/appkit/drawing/ImageObjects.h"
#include "tests/demo/DemoWindowTest.h"

#include <QPainter>
#include <QSvgRenderer>

namespace kivo::test {
namespace {

// The window in its launch look: the kit's start-up marks a system from macOS 11 on, whose sidebars
// show symbols.
class LaunchYardstickRowsTest : public DemoWindowTest {
protected:
    LaunchYardstickRowsTest() { KIVO::operatingSystemisAtLeastBigSur = true; }
    ~LaunchYardstickRowsTest() override { KIVO::operatingSystemisAtLeastBigSur = m_bigSur; }

private:
    bool m_bigSur = KIVO::operatingSystemisAtLeastBigSur;
};

// Where a symbol is drawn at the sidebar's 20 pixels, whatever its colour.
QImage silhouette(const QImage& picture) {
    return picture.convertToFormat(QImage::Format_Alpha8);
}

QImage yardstickSymbol(const char* within) {
    QImage picture(20, 20, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QSvgRenderer file(bench::lookSymbolFile(within));
    QPainter painter(&picture);
    file.render(&painter);
    painter.end();
    return silhouette(picture);
}

// The row's symbol, null when the row has none.
QImage demoSymbol(VqSourceList& list, std::int64_t row) {
    id image = list.rowAttributes(row)->NSImage();
    id rep = objc::send<id>(objc::send<id>(image, "representations"_sel), "firstObject"_sel);
    return rep ? silhouette(cocoa::drawing::renderRep(rep, QSize(20, 20))) : QImage();
}

bench::LookBadge yardstickBadge(demo::sidebarBadge badge) {
    switch (badge) {
    case demo::sidebarBadge::newPage:
        return bench::LookBadge::added;
    case demo::sidebarBadge::updatedPage:
        return bench::LookBadge::updated;
    case demo::sidebarBadge::none:
        break;
    }
    return bench::LookBadge::none;
}

TEST_F(LaunchYardstickRowsTest, TheYardsticksSidebarIsTheDemos) {
    const auto window = openWindow();
    const auto& list = window->sourceList();
    ASSERT_EQ(list->ListCount(), std::int64_t(bench::kLookRows.size()));
    for (std::size_t row = 0; row < bench::kLookRows.size(); ++row) {
        const demo::sidebarRow& shown = demo::kSidebarRows[row];
        const bench::LookRow& look = bench::kLookRows[row];
        EXPECT_STREQ(look.caption, shown.caption) << row;
        EXPECT_EQ(look.badge, yardstickBadge(shown.badge)) << shown.caption;
        ASSERT_EQ(look.symbol == nullptr, !shown.page) << shown.caption;
        if (look.symbol) {
            EXPECT_EQ(yardstickSymbol(look.symbol), demoSymbol(*list, std::int64_t(row))) << shown.caption;
        }
    }
}

} // namespace
} // namespace kivo::test
