// The source list's cells rendered: the selection fill it paints without a host (rounded and inset
// from macOS 11, the whole cell before), the highlight ring, badges, header captions on the row's
// bottom, template icons tinted only where opaque, half opacity in an inactive window, elided
// captions, the owner's cellTextPaint, and a row control kept on its row.

#include "bridge/appkit/ThemeColors.h"
#include "bridge/support/ObjCValues.h"
#include "tests/kit/lists/SourceListTest.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kivo::test {

namespace {

using Style = VqScrollView::selectionStyleValue;

constexpr int kRowHeight = 26;

QColor qColorOf(rendo::Color color) {
    return QColor(color.Red(), color.Green(), color.Blue());
}

bool near(QColor a, QColor b, int tolerance = 3) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

class SourceListPaintingTest : public SourceListTest {
protected:
    SourceListPaintingTest() {
        window->Paint = [](rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>>) {
            g->setForeColor(rendo::RGB(255, 255, 255));
            g->FillRectangle(0, 0, g->Width(), g->Height());
        };
    }

    // A pixel of the list's row (points from the row's top left).
    QColor rowPixel(const QImage& image, std::int64_t row, int x, int y) const {
        return contentPixel(image, list->Left() + x, list->Top() + int(row) * list->RowHeight() + y);
    }

    // The lowest line of the rectangle of the row with a pixel that is not white; -1 for none.
    int lowestInk(const QImage& image, std::int64_t row, QRect area) const {
        for (int y = area.bottom(); y >= area.top(); --y)
            if (inkIn(image, row, QRect(area.left(), y, area.width(), 1)) > 0)
                return y;
        return -1;
    }

    // The share of pixels in a rectangle of the row that are not the white window behind.
    double inkIn(const QImage& image, std::int64_t row, QRect area) const {
        int inked = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                inked += rowPixel(image, row, x, y) != QColor(Qt::white);
        return double(inked) / (area.width() * area.height());
    }

    QColor selectionColor(bool active) const {
        const auto colours = VqSourceList::selectionColorsForTesting();
        return qColorOf(KIVO::rendoColorFromNSColor(active ? colours.first : colours.second));
    }

    // Another window takes the key and main state from the list's.
    void deactivate() {
        other->setBounds(rendo::New<rendo::Rect>(500, 100, 100, 100));
        activate(other);
        ASSERT_FALSE(list->Active());
    }

    rendo::Ref<rendo::Window> other = makeFrameworkWindow();
};

TEST_F(SourceListPaintingTest, WithoutAHostTheSelectedRowIsFilledByVersion) {
    struct Case {
        int major;
        int minor;
        bool inset;
    } cases[] = { { 11, 0, true }, { 10, 15, false } };
    for (int i = 0; i < 3; ++i)
        list->addItem("", rendo::Variant(), nullptr, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.major);
        reportVersion(c.major, c.minor);
        list->setListIndex(1);
        activate(window);
        const QImage image = renderWindow(window);
        const QColor fill = selectionColor(true);
        EXPECT_TRUE(near(rowPixel(image, 1, 120, 13), fill));
        EXPECT_EQ(near(rowPixel(image, 1, 6, 13), fill), !c.inset) << "inset by 12 from macOS 11";
        EXPECT_EQ(near(rowPixel(image, 1, 13, 1), fill), !c.inset) << "with corner arcs of 12";
        EXPECT_EQ(rowPixel(image, 0, 120, 13), QColor(Qt::white));
    }
    deactivate();
    const QImage image = renderWindow(window);
    EXPECT_TRUE(near(rowPixel(image, 1, 120, 13), selectionColor(false)))
        << "inactive: the unemphasised colour";
}

TEST_F(SourceListPaintingTest, TheHighlightRingCoversTheCellOrTheInsetHighlight) {
    for (int i = 0; i < 3; ++i)
        list->addItem("", rendo::Variant(), nullptr, nullptr);
    hostInScrollView(Style::Wide);
    list->setHighlightRowID(1);
    QImage image = renderWindow(window);
    const QColor ring = selectionColor(true);
    EXPECT_TRUE(near(rowPixel(image, 1, 120, 0), ring)) << "the 2-point ring's top edge";
    EXPECT_TRUE(near(rowPixel(image, 1, 0, 13), ring));
    EXPECT_FALSE(near(rowPixel(image, 1, 120, 13), ring)) << "an outline, not a fill";

    view->setSelectionStyle(Style::Inset);
    image = renderWindow(window);
    EXPECT_FALSE(near(rowPixel(image, 1, 6, 14), ring));
    EXPECT_TRUE(near(rowPixel(image, 1, int(view->hPadding), 14), ring)) << "inset by hPadding";
}

// A header sits on its row's bottom in the small bold font, 4 points up from macOS 11 (2 before),
// starting 4 (13) points left of the icon box; its badge's right edge is 14 points in.
TEST_F(SourceListPaintingTest, HeaderCaptionsAndBadges) {
    list->addHeader("HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH");
    list->setRowBadge(0, squarePicture(10, rendo::RGB(255, 0, 0)));
    reportVersion(11, 0);
    window->Show();
    QImage image = renderWindow(window);
    EXPECT_EQ(rowPixel(image, 0, 240 - 14 - 1, 13 - 5), QColor(Qt::red)) << "badge's right column";
    EXPECT_EQ(rowPixel(image, 0, 240 - 14, 13), QColor(Qt::white));
    EXPECT_EQ(rowPixel(image, 0, 240 - 24, 13 - 5), QColor(Qt::red)) << "badge's left column";
    EXPECT_EQ(rowPixel(image, 0, 240 - 24, 13 + 5), QColor(Qt::white))
        << "the badge is centred: rows 8 to 17";
    EXPECT_EQ(inkIn(image, 0, QRect(240 - 29, 0, 5, kRowHeight)), 0)
        << "the caption ends 6 points before the badge";
    EXPECT_EQ(inkIn(image, 0, QRect(0, 0, 14, kRowHeight)), 0) << "the caption starts at 18 - 4";
    EXPECT_GT(inkIn(image, 0, QRect(14, 0, 40, kRowHeight)), 0.05);
    EXPECT_EQ(inkIn(image, 0, QRect(14, kRowHeight - 4, 100, 4)), 0) << "4 points free below";
    EXPECT_EQ(inkIn(image, 0, QRect(14, 0, 100, 8)), 0) << "on the row's bottom";
    const int bigSurBottom = lowestInk(image, 0, QRect(14, 0, 100, kRowHeight));

    reportVersion(10, 15);
    image = renderWindow(window);
    EXPECT_GT(inkIn(image, 0, QRect(5, 0, 9, kRowHeight)), 0.05) << "starts at 18 - 13 before macOS 11";
    EXPECT_EQ(lowestInk(image, 0, QRect(14, 0, 100, kRowHeight)), bigSurBottom + 2) << "2 points up, not 4";
}

// A template icon is tinted only where it is opaque: in the accent colour, the row's own colour,
// or, selected, the selected-text colour; half as opaque in an inactive window.
TEST_F(SourceListPaintingTest, TemplateIconsTakeTheirTint) {
    // A 20-point picture opaque in its inner 10 points, fitted into the 18-point box (scale 0.9).
    for (int row = 0; row < 3; ++row) {
        list->addItem("", rendo::Variant(), nullptr, nullptr);
        list->setRowPicture(row, true, squarePicture(20, rendo::RGB(0, 0, 0), 5));
    }
    list->rowAttributes(0)->iconColor = VqSourceListAttributes::iconColorValue::accentColor;
    list->rowAttributes(1)->iconColor = VqSourceListAttributes::iconColorValue::customColor;
    list->rowAttributes(1)->iconCustomColor = rendo::RGB(0, 200, 0);
    list->rowAttributes(2)->iconColor = VqSourceListAttributes::iconColorValue::customColor;
    list->rowAttributes(2)->iconCustomColor = rendo::RGB(0, 200, 0);
    hostInScrollView(Style::Wide);
    list->setListIndex(2);
    activate(window);
    macOSThemeColors::updateColors();
    const QImage image = renderWindow(window);
    // The box: x 18 to 36, y 4 to 22; the opaque square 9 points across at its middle.
    EXPECT_TRUE(near(rowPixel(image, 0, 27, 13), qColorOf(macOSThemeColors::controlAccentColor)));
    EXPECT_TRUE(near(rowPixel(image, 1, 27, 13), QColor(0, 200, 0)));
    EXPECT_TRUE(near(rowPixel(image, 2, 27, 13), qColorOf(macOSThemeColors::listSelectedTextColor)))
        << "a selected row's icon takes the selected-text colour, whatever the row asks for";
    EXPECT_EQ(rowPixel(image, 1, 19, 5), QColor(Qt::white)) << "the tint stays off transparent pixels";
    EXPECT_EQ(rowPixel(image, 1, 34, 13), QColor(Qt::white));

    // Vibrant: the caption takes the text colour, and the icon its own tint again.
    view->setSelectionBackground(VqScrollView::selectionBackgroundValue::Vibrant);
    EXPECT_TRUE(near(rowPixel(renderWindow(window), 2, 27, 13), QColor(0, 200, 0)));

    deactivate();
    const QColor faded = rowPixel(renderWindow(window), 1, 27, 13);
    EXPECT_TRUE(near(faded, QColor(127, 227, 127), 6)) << "half opacity over white";
}

TEST_F(SourceListPaintingTest, InactiveBadgesFadeAndCaptionsAreElided) {
    list->addItem("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", rendo::Variant(), nullptr,
                  squarePicture(10, rendo::RGB(0, 0, 0)));
    list->addItem("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", rendo::Variant(), nullptr,
                  nullptr);
    list->AddRow("Plain row without a record");
    activate(window);
    QImage image = renderWindow(window);
    EXPECT_EQ(rowPixel(image, 0, 240 - 20, 13), QColor(Qt::black));
    EXPECT_EQ(inkIn(image, 0, QRect(240 - 29, 0, 5, kRowHeight)), 0)
        << "the caption stops short of the badge";
    EXPECT_EQ(inkIn(image, 1, QRect(240 - 12, 0, 12, kRowHeight)), 0) << "and 12 points before the edge";
    EXPECT_GT(inkIn(image, 1, QRect(36, 0, 150, kRowHeight)), 0.05);
    EXPECT_EQ(inkIn(image, 1, QRect(0, 0, 36, kRowHeight)), 0) << "item captions start at textLeft";
    EXPECT_GT(inkIn(image, 2, QRect(18, 0, 18, kRowHeight)), 0.02)
        << "a row without a record starts at the box";

    deactivate();
    image = renderWindow(window);
    EXPECT_TRUE(near(rowPixel(image, 0, 240 - 20, 13), QColor(127, 127, 127), 3)) << "badge at half opacity";
    int darkest = 255;
    for (int y = 0; y < kRowHeight; ++y)
        for (int x = 18; x < 150; ++x)
            darkest = std::min(darkest, qGray(rowPixel(image, 2, x, y).rgb()));
    EXPECT_LT(darkest, 60) << "the caption keeps the text colour";
}

TEST_F(SourceListPaintingTest, TheOwnerMayDrawACellItself) {
    list->addHeader("Header");
    list->addItem("Item", rendo::Variant(), squarePicture(16, rendo::RGB(255, 0, 0)), nullptr);
    std::vector<std::int64_t> asked;
    list->CellTextPaint = [&](rendo::Ref<rendo::Graphics>, std::int64_t row, std::int64_t, int, int) {
        asked.push_back(row);
        return true;
    };
    window->Show();
    const QImage image = renderWindow(window);
    EXPECT_NE(std::find(asked.begin(), asked.end(), 1), asked.end());
    EXPECT_EQ(inkIn(image, 0, QRect(0, 0, 240, kRowHeight)), 0);
    EXPECT_EQ(inkIn(image, 1, QRect(0, 0, 240, kRowHeight)), 0);
}

// An unflipped context: the icon still lands in its row, mirrored against the list's height.
TEST_F(SourceListPaintingTest, IconsLandInTheirRows) {
    for (int row = 0; row < 4; ++row)
        list->addItem("", rendo::Variant(), row == 2 ? squarePicture(8, rendo::RGB(255, 0, 0)) : nullptr,
                      nullptr);
    window->Show();
    const QImage image = renderWindow(window);
    EXPECT_EQ(rowPixel(image, 2, 27, 13), QColor(Qt::red)) << "enlarged to fill the 18-point box";
    EXPECT_EQ(rowPixel(image, 2, 19, 5), QColor(Qt::red));
    EXPECT_EQ(inkIn(image, 1, QRect(0, 0, 240, kRowHeight)), 0);
    EXPECT_EQ(inkIn(image, 3, QRect(0, 0, 240, kRowHeight)), 0);
}

// A row's control lies in the list, centred on its row (the half point dropped) and 24 points inside
// the list's right edge, 25 with a border; it follows its row as the row paints.
TEST_F(SourceListPaintingTest, ARowControlIsKeptOnItsRow) {
    for (int row = 0; row < 4; ++row)
        list->addItem("Item", rendo::Variant(), nullptr, nullptr);
    auto control = rendo::New<rendo::Canvas>();
    control->setWidth(30);
    control->setHeight(15);
    window->AddControl(control);
    list->rowAttributes(2)->setControl(control);
    window->Show();
    EXPECT_TRUE(list->Transparent());
    renderWindow(window);
    EXPECT_EQ(control->Parent(), list);
    EXPECT_EQ(control->Top(), 2 * kRowHeight + 5);
    EXPECT_EQ(control->Left(), 240 - (30 + 24));

    list->setHasBorder(true);
    list->rowAttributes(2)->setControl(nullptr);
    list->rowAttributes(3)->setControl(control);
    renderWindow(window);
    EXPECT_EQ(control->Top(), 3 * kRowHeight + 5);
    EXPECT_EQ(control->Left(), 240 - (30 + 25));
}

} // namespace

} // namespace kivo::test
