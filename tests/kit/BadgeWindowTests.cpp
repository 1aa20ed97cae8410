// A window showing the six badge styles, the remove icon and a list in alternating row colours,
// rendered whole as the screen would show it.

#include "bridge/appkit/ThemeColors.h"
#include "kit/util/Badges.h"
#include "kit/util/appkit/FileIcons.h"
#include "kit/util/appkit/ListboxRows.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/ui/Canvas.h"
#include "tests/kit/KitTest.h"
#include "tests/support/RenderWindow.h"

namespace kivo::test {
namespace {

using rendo::Graphics;
using rendo::Ref;

constexpr int kBadgeWindowTitleBar = 28;

class BadgeWindowTest : public KitTest {};

TEST_F(BadgeWindowTest, BadgesTheRemoveIconAndAnAlternatingListRender) {
    auto window = makeFrameworkWindow();
    window->setBounds(rendo::New<rendo::Rect>(100, 100, 420, 260));
    auto canvas = placeControl<rendo::Canvas>(window, 10, 10, 400, 60);
    std::vector<Ref<rendo::Picture>> badges;
    for (std::int64_t style = 0; style <= 5; ++style)
        badges.push_back(KIVO::VqMakeBadge("New", "System", 12, rendo::RGB(200, 0, 0),
                                           rendo::RGB(255, 255, 255), true, KIVO::VqBadgeStyle(style), 4,
                                           10));
    canvas->Paint = [&](Ref<Graphics> g, std::vector<Ref<rendo::Rect>>) {
        for (std::size_t index = 0; index < badges.size(); ++index)
            g->DrawPicture(badges[index], 10 + 60 * double(index), 10);
        g->DrawPicture(KIVO::iconRemoveFreestanding(false), 370, 10);
    };
    auto list = placeControl<rendo::Listbox>(window, 10, 80, 400, 100);
    for (int row = 0; row < 3; ++row)
        list->AddRow("Row " + std::to_string(row));
    list->CellBackgroundPaint = [&](Ref<Graphics> g, std::int64_t row, std::int64_t column) {
        KIVO::drawAlternatingRows(list, g, row, column);
        return true;
    };
    window->Show();
    const QImage image = renderWindow(window);
    const auto at = [&](int x, int y) { return image.pixelColor(x, kBadgeWindowTitleBar + y); };
    // The flat badge's pill, left of its label; the cut-out badge too.
    EXPECT_EQ(at(10 + 60 + 10 + 3, 10 + 10 + 8), QColor(200, 0, 0));
    EXPECT_EQ(at(10 + 300 + 10 + 3, 10 + 10 + 8), QColor(200, 0, 0));
    EXPECT_NE(at(10 + 370 + 7, 10 + 10 + 2), at(10 + 370 + 7, 10 + 10 + 6))
        << "the remove icon's disc and its bar";
    const rendo::Color first = macOSThemeColors::listRowBackgroundColor;
    const rendo::Color second = macOSThemeColors::listRowAltBackgroundColor;
    EXPECT_EQ(at(100, 80 + 10), QColor(first.Red(), first.Green(), first.Blue()));
    EXPECT_EQ(at(100, 80 + 30), QColor(second.Red(), second.Green(), second.Blue()));
    EXPECT_EQ(at(100, 80 + 70), QColor(second.Red(), second.Green(), second.Blue())) << "past the last row";
}

} // namespace
} // namespace kivo::test
