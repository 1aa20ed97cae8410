// The source list's size modes in Wide and Inset hosts, System following the user default, clicks on
// headers, items and below the rows, the highlight at row × RowHeight, highlightRowID redrawing only
// the rows that change, and the shared selection colours.

#include "bridge/core/AppKitAccessors.h"
#include "tests/kit/lists/SourceListTest.h"

#include <gtest/gtest.h>

namespace kivo::test {

namespace {

using Size = VqSourceList::listsizeValues;
using Style = VqScrollView::selectionStyleValue;

double fontClassSize(SEL selector) {
    return objc::send<double>(reinterpret_cast<id>(AppKit::NSFontClass()), selector);
}

// Records the rows whose cells paint.
class PaintRecordingSourceList : public VqSourceList {
public:
    std::vector<std::int64_t> painted;

protected:
    bool onCellBackgroundPaint(rendo::Ref<rendo::Graphics> g, std::int64_t row,
                               std::int64_t column) override {
        painted.push_back(row);
        return VqSourceList::onCellBackgroundPaint(std::move(g), row, column);
    }
};

class SourceListSizesTest : public SourceListTest {
protected:
    void addRows() {
        list->addHeader("Header");
        for (int i = 1; i <= 5; ++i)
            list->addItem("Item " + std::to_string(i), rendo::Variant(std::int64_t(i)), nullptr, nullptr);
    }

    // A click at the middle of the row (measured with the list's row height), or below the rows.
    void clickRow(std::int64_t row, Qt::KeyboardModifiers modifiers = {}) {
        clickAt(window,
                QPoint(list->Left() + 60, list->Top() + int(row) * list->RowHeight() + list->RowHeight() / 2),
                modifiers);
    }

    int highlightTop() const { return view->selectionRect()->Top() - (list->Top() - view->Top()); }
};

TEST_F(SourceListSizesTest, EverySizeModeInWideAndInsetHosts) {
    const double system = fontClassSize("systemFontSize"_sel);
    const double small = fontClassSize("smallSystemFontSize"_sel);
    struct Case {
        Size size;
        Style style;
        int rowHeight;
        double iconLeft;
        double iconSize;
        int textLeft;
        int iconOffset;
        double textSize;
    } cases[] = {
        { Size::Medium, Style::Wide, 26, 18, 18, 36, 4, system },
        { Size::Small, Style::Wide, 22, 18, 16, 34, 3, small },
        { Size::Large, Style::Wide, 32, 18, 24, 46, 4, system },
        { Size::AppStore, Style::Wide, 42, 18, 26, 48, 8, 18 },
        { Size::Medium, Style::Inset, 28, 22, 20, 42, 4, system },
        { Size::Small, Style::Inset, 24, 22, 16, 38, 4, small },
        { Size::Large, Style::Inset, 32, 22, 24, 50, 4, 15 },
        { Size::AppStore, Style::Inset, 42, 22, 26, 52, 8, 18 },
    };
    hostInScrollView(Style::Wide);
    int layouts = 0;
    list->layoutChanged = [&] { ++layouts; };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.size)) + (c.style == Style::Inset ? " inset" : " wide"));
        view->setSelectionStyle(c.style);
        const int before = layouts;
        list->setSize(c.size);
        EXPECT_EQ(layouts, before + 1);
        EXPECT_EQ(list->effectiveSize(), c.size);
        EXPECT_EQ(list->RowHeight(), c.rowHeight);
        EXPECT_EQ(list->DefaultRowHeight(), c.rowHeight);
        EXPECT_EQ(list->iconBoxForTesting().origin.x, c.iconLeft);
        EXPECT_EQ(list->iconBoxForTesting().size.width, c.iconSize);
        EXPECT_EQ(list->iconBoxForTesting().size.height, c.iconSize);
        EXPECT_EQ(list->textLeftForTesting(), c.textLeft);
        EXPECT_EQ(list->iconOffsetForTesting(), c.iconOffset);
        EXPECT_EQ(list->TextSize(), c.textSize);
    }
}

// Switching the host's style applies the mode again; a list without a host takes the Wide metrics.
TEST_F(SourceListSizesTest, TheMetricsFollowTheHostsStyle) {
    list->setSize(Size::Medium);
    window->Show();
    EXPECT_EQ(list->RowHeight(), 26);
    hostInScrollView(Style::Wide);
    EXPECT_EQ(view->selectionRect()->Height(), 26);
    view->setSelectionStyle(Style::Inset);
    EXPECT_EQ(list->RowHeight(), 28);
    EXPECT_EQ(list->textLeftForTesting(), 42);
}

TEST_F(SourceListSizesTest, SystemFollowsTheUserDefaultWhileSizeKeepsReadingSystem) {
    struct Case {
        std::optional<NSInteger> mode;
        Size effective;
        int wideRow;
        int insetRow;
    } cases[] = {
        { 1, Size::Small, 22, 24 },  { std::nullopt, Size::Medium, 26, 28 },
        { 0, Size::Medium, 26, 28 }, { 2, Size::Medium, 26, 28 },
        { 3, Size::Large, 32, 32 },  { 7, Size::System, 32, 32 },
    };
    hostInScrollView(Style::Wide);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode ? std::to_string(*c.mode) : "absent");
        setSizeModeDefault(c.mode);
        view->setSelectionStyle(Style::Wide);
        list->setSize(Size::System);
        EXPECT_EQ(list->size(), Size::System);
        EXPECT_EQ(list->effectiveSize(), c.effective);
        EXPECT_EQ(list->RowHeight(), c.wideRow);
        view->setSelectionStyle(Style::Inset);
        EXPECT_EQ(list->RowHeight(), c.insetRow) << "an unknown value keeps the metrics it had";
    }
}

TEST_F(SourceListSizesTest, ClicksSelectItemsAndNeverHeaders) {
    addRows();
    hostInScrollView(Style::Wide);
    activate(window);
    int changes = 0;
    list->Change = [&] { ++changes; };
    bool ownerSawPress = false;
    EXPECT_THROW(
        list->MouseDown = [&](int, int) { return ownerSawPress = true; },
        rendo::UnsupportedOperationException);

    clickRow(2);
    EXPECT_EQ(list->ListIndex(), 2);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(view->selectionRect()->Visible());
    EXPECT_EQ(highlightTop(), 2 * 26);
    EXPECT_EQ(view->selectionRect()->Height(), 26);

    clickRow(0);
    EXPECT_EQ(list->ListIndex(), 2) << "a header swallows the click";
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(highlightTop(), 2 * 26);

    list->rowAttributes(4)->unselectable = true;
    clickRow(4);
    EXPECT_EQ(list->ListIndex(), 2) << "so does any unselectable row";

    clickRow(3, Qt::MetaModifier);
    EXPECT_EQ(list->ListIndex(), 2) << "a contextual click changes nothing";

    // A press on row 5 and a drag up to row 1 select row 5 only.
    QWindow* qt = qtWindow(window);
    QWidget* content = widgetOf(window->controlsView());
    const QPoint rowFive = content->mapTo(content->window(), QPoint(60, 5 * 26 + 13));
    const QPoint rowOne = content->mapTo(content->window(), QPoint(60, 26 + 13));
    QTest::mousePress(qt, Qt::LeftButton, {}, rowFive);
    QTest::mouseMove(qt, rowOne);
    QTest::mouseRelease(qt, Qt::LeftButton, {}, rowOne);
    EXPECT_EQ(list->ListIndex(), 5);
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(ownerSawPress);

    list->setListIndex(-1);
    EXPECT_FALSE(view->selectionRect()->Visible()) << "no selection hides the highlight";
}

// Without a host the list paints the selection itself, with the Wide metrics.
TEST_F(SourceListSizesTest, WithoutAHostTheListDrawsTheSelection) {
    // Kept taller than its rows, so a click can land below them.
    list->updateHeightDenied = true;
    addRows();
    window->Show();
    activate(window);
    clickRow(1);
    EXPECT_EQ(list->ListIndex(), 1);
    EXPECT_TRUE(list->drawsRowSelectionForTesting());
    EXPECT_EQ(list->RowHeight(), 26);
    clickRow(9);
    EXPECT_EQ(list->ListIndex(), -1) << "a click below the rows clears the selection";
}

TEST_F(SourceListSizesTest, HighlightRowIDRedrawsOnlyTheRowsThatChange) {
    window->RemoveControl(list);
    auto recording = rendo::New<PaintRecordingSourceList>();
    recording->setWidth(240);
    recording->setHeight(300);
    window->AddControl(recording);
    recording->setHighlightRowID(2);
    EXPECT_EQ(recording->highlightRowID(), -1) << "ignored before the list opens";
    for (int i = 0; i < 8; ++i)
        recording->addItem("Item", rendo::Variant(), nullptr, nullptr);
    window->Show();
    runUntil([&] { return !recording->pendingHeightUpdateForTesting(); });
    renderWindow(window);
    processEvents();
    const auto repaintAfter = [&](std::int64_t highlight) {
        processEvents();
        recording->painted.clear();
        recording->setHighlightRowID(highlight);
        runUntil([&] { return !recording->painted.empty(); });
        processEvents();
        std::vector<std::int64_t> rows = recording->painted;
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        return rows;
    };
    EXPECT_EQ(repaintAfter(3), (std::vector<std::int64_t> { 3 }));
    EXPECT_EQ(repaintAfter(5), (std::vector<std::int64_t> { 3, 5 }));
    EXPECT_EQ(repaintAfter(-1), (std::vector<std::int64_t> { 5 }));
    recording->setHighlightRowID(-1);
    EXPECT_EQ(recording->highlightRowID(), -1);
}

// Two lists in one run share the colours the first one fetched.
TEST_F(SourceListSizesTest, ListsShareTheSelectionColoursOfTheFirstOpening) {
    VqSourceList::resetSelectionColorsForTesting();
    window->Show();
    const auto colours = VqSourceList::selectionColorsForTesting();
    EXPECT_EQ(colours.first, AppKit::NSColor_selectedContentBackgroundColor());
    EXPECT_EQ(colours.second, AppKit::NSColor_unemphasizedSelectedContentBackgroundColor());
    auto window2 = makeFrameworkWindow();
    auto second = rendo::New<VqSourceList>();
    window2->AddControl(second);
    window2->Show();
    EXPECT_EQ(VqSourceList::selectionColorsForTesting(), colours);
}

} // namespace

} // namespace kivo::test
