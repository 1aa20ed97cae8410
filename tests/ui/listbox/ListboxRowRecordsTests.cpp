// The list box members a list with row records of its own builds on: row tags and pictures a
// subclass answers for every caller, the last added row, selection by row, the text size and row
// height, a MouseDown that keeps the press, and the one surface a cell's Graphics shares with AppKit.

#include "tests/support/RenderWindow.h"
#include "tests/ui/controls/ControlsTest.h"

#include "platform/cocoa/CoreGraphics.h"
#include "platform/cocoa/appkit/drawing/AppKitDrawing.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/graphics/Picture.h"
#include "platform/rendo/ui/listbox/Listbox.h"

namespace kivo::test {

namespace {

using rendo::Graphics;
using rendo::Listbox;
using rendo::Ref;

constexpr int kRecordsTitleBar = 28;

// Keeps the caller's tag inside a record of its own, as a source list does.
class RecordingListbox : public Listbox {
public:
    rendo::Variant RowTag(std::int64_t row) const override {
        const rendo::Variant stored = Listbox::RowTag(row);
        return stored.IsNull() ? stored : rendo::Variant(stored.IntegerValue() - 1000);
    }
    void setRowTag(std::int64_t row, const rendo::Variant& tag) override {
        Listbox::setRowTag(row, rendo::Variant(tag.IntegerValue() + 1000));
    }
};

class ListboxRecordsTest : public ControlsTest {
protected:
    QColor listPixel(const QImage& image, const Ref<Listbox>& list, int x, int y) const {
        return image.pixelColor(list->Left() + x, kRecordsTitleBar + list->Top() + y);
    }
};

TEST_F(ListboxRecordsTest, ASubclassAnswersRowTagsAndTheBaseKeepsWhatItStored) {
    auto list = add<RecordingListbox>(20, 20, 200, 100);
    Listbox& base = *list;
    EXPECT_EQ(list->LastAddedRowIndex(), -1);
    list->AddRow("a");
    list->AddRow("b");
    list->InsertRow(0, "first");
    EXPECT_EQ(list->LastAddedRowIndex(), 0);
    EXPECT_EQ(list->LastIndex(), 0);
    list->AddFolder("folder");
    EXPECT_EQ(list->LastAddedRowIndex(), 3);

    base.setRowTag(1, rendo::Variant(std::int64_t(5)));
    EXPECT_EQ(base.RowTag(1).IntegerValue(), 5) << "callers through the base reach the override";
    EXPECT_EQ(list->Listbox::RowTag(1).IntegerValue(), 1005);
    EXPECT_EQ(base.RowTagAt(1).IntegerValue(), 1005) << "the base's own At form reads what is stored";
    EXPECT_TRUE(base.RowTag(2).IsNull());
}

TEST_F(ListboxRecordsTest, SelectionByRowHeightsAndTextSize) {
    auto list = add<Listbox>(20, 20, 200, 100);
    list->AddRow("a");
    list->AddRow("b");
    list->setSelected(1, true);
    EXPECT_EQ(list->ListIndex(), 1);
    EXPECT_TRUE(list->Selected(1));
    EXPECT_FALSE(list->Selected(0));
    list->setSelected(0, false);
    EXPECT_EQ(list->ListIndex(), 1) << "unselecting another row leaves the choice";
    list->setSelected(1, false);
    EXPECT_EQ(list->ListIndex(), -1);
    EXPECT_THROW(list->Selected(2), rendo::OutOfBoundsException);
    EXPECT_NO_THROW(list->InvalidateCell(2, 0)) << "a row that is not there has nothing to redraw";

    list->setDefaultRowHeight(26);
    EXPECT_EQ(list->RowHeight(), 26);
    EXPECT_EQ(list->RowFromXY(5, 30), 1);
    list->setHasBorder(true);
    EXPECT_TRUE(list->Border());
    list->setUseFocusRing(false);
    EXPECT_FALSE(list->AllowFocusRing());

    // The cells' font takes the text size, and the suggested baseline follows it.
    std::vector<double> sizes;
    std::vector<int> baselines;
    list->CellTextPaint = [&](Ref<Graphics> g, std::int64_t row, std::int64_t, int, int y) {
        if (row == 0) {
            sizes.push_back(g->FontSize());
            baselines.push_back(y);
        }
        return true;
    };
    window->Show();
    list->setTextSize(10);
    renderWindow(window);
    list->setTextSize(24);
    renderWindow(window);
    ASSERT_GE(sizes.size(), 2u);
    EXPECT_EQ(sizes.front(), 10);
    EXPECT_EQ(sizes.back(), 24);
    EXPECT_GT(baselines.back(), baselines.front());
}

// A MouseDown that answers True keeps the press from the list: nothing is chosen.
TEST_F(ListboxRecordsTest, AMouseDownThatTakesThePressChoosesNothing) {
    auto list = add<Listbox>(20, 20, 200, 100);
    list->AddRow("a");
    list->AddRow("b");
    bool take = true;
    list->MouseDown = [&](int, int) { return take; };
    activate(window);
    clickAt(window, QPoint(30, 45));
    EXPECT_EQ(list->ListIndex(), -1);
    take = false;
    clickAt(window, QPoint(30, 45));
    EXPECT_EQ(list->ListIndex(), 1);
}

TEST_F(ListboxRecordsTest, ARowPictureDrawsBeforeTheText) {
    auto list = add<Listbox>(20, 20, 200, 100);
    list->AddRow("a");
    auto picture = rendo::New<rendo::Picture>(12, 12);
    picture->Graphics()->setForeColor(rendo::RGB(255, 0, 0));
    picture->Graphics()->FillRect(0, 0, 12, 12);
    list->setRowImageAt(0, picture);
    EXPECT_EQ(list->RowPicture(0), picture);
    int textLeft = 0;
    list->CellTextPaint = [&](Ref<Graphics>, std::int64_t, std::int64_t, int x, int) {
        textLeft = x;
        return false;
    };
    window->Show();
    const QImage image = renderWindow(window);
    EXPECT_EQ(textLeft, 4 + 12 + 4);
    EXPECT_EQ(listPixel(image, list, 9, 10), QColor(Qt::red));
}

// What AppKit draws in the current context (the list view's coordinates, y upward) and what the
// cell's Graphics draws (cell coordinates) meet in one transparency layer: a fill in source-atop
// colours only the pixels AppKit drew.
TEST_F(ListboxRecordsTest, ACellsGraphicsAndAppKitShareOneContext) {
    auto list = add<Listbox>(20, 20, 200, 100);
    list->AddRow("a");
    list->AddRow("b");
    bool flipped = true;
    list->CellBackgroundPaint = [](Ref<Graphics> g, std::int64_t, std::int64_t) {
        g->ClearRect(0, 0, g->Width(), g->Height());
        return true;
    };
    list->CellTextPaint = [&](Ref<Graphics> g, std::int64_t row, std::int64_t, int, int) {
        if (row != 1)
            return true;
        id context = objc::send<id>(classNamed("NSGraphicsContext"), "currentContext"_sel);
        flipped = objc::send<BOOL>(context, "isFlipped"_sel);
        auto cg = reinterpret_cast<CGContextRef>(g->Handle(Graphics::HandleTypeCGContext));
        EXPECT_EQ(cg, objc::send<CGContextRef>(context, "CGContext"_sel));
        // Row 1 spans y 60 to 80 of the 100-point list counted upward.
        const CGRect rowRect = CGRectMake(0, 60, 200, 20);
        CGContextBeginTransparencyLayerWithRect(cg, rowRect, nullptr);
        objc::send<void>(objc::send<id>(classNamed("NSColor"), "blackColor"_sel), "set"_sel);
        NSRectFill(NSMakeRect(10, 60, 10, 20));
        CGContextSetBlendMode(cg, kCGBlendModeSourceAtop);
        g->setForeColor(rendo::RGB(0, 255, 0));
        g->FillRect(0, 0, 100, g->Height());
        CGContextSetBlendMode(cg, kCGBlendModeNormal);
        CGContextEndTransparencyLayer(cg);
        return true;
    };
    window->Paint = [](Ref<Graphics> g, std::vector<Ref<rendo::Rect>>) {
        g->setDrawingColor(rendo::RGB(0, 0, 255));
        g->FillRectangle(0, 0, g->Width(), g->Height());
    };
    window->Show();
    const QImage image = renderWindow(window);
    EXPECT_FALSE(flipped);
    EXPECT_EQ(listPixel(image, list, 15, 30), QColor(Qt::green)) << "the AppKit square, tinted";
    EXPECT_EQ(listPixel(image, list, 50, 30), QColor(Qt::blue)) << "the fill stays off untouched pixels";
    EXPECT_EQ(listPixel(image, list, 15, 10), QColor(Qt::blue));
}

} // namespace

} // namespace kivo::test
