// The hex viewer on fixed font metrics (8 points a character, 15 a line): its layout, the rows it
// draws, the text column's cleaning, the position's limits, keys, the wheel and the scroll bar it
// keeps in step.

#include "demo/pages/devtools/HEXViewer.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/ui/controls/ScrollBar.h"
#include "tests/demo/DemoPageTest.h"
#include "tests/support/RenderWindow.h"

#include <QWheelEvent>

namespace kivo::test {

namespace {

class FixedMetricsViewer : public HEXViewer {
public:
    int paints = 0;
    FontMetrics metrics { 8, 15 };

protected:
    FontMetrics measureFont(rendo::Graphics&) const override { return metrics; }
    void onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>> areas) override {
        ++paints;
        HEXViewer::onPaint(std::move(g), std::move(areas));
    }
};

class HEXViewerTest : public DemoPageTest {
protected:
    HEXViewerTest() {
        window->setWidth(640);
        window->setHeight(400);
        viewer->setTransparent(true);
        bar->ValueChanged = [this] {
            barValues.push_back(bar->Value());
            if (forwardBar)
                viewer->setScrollPosition(bar->Value());
        };
        viewer->setMyScrollbar(bar);
    }

    // Shows the window with `size` bytes and paints it, which runs the layout step.
    void show(std::size_t size) {
        viewer->setData(bytes(size));
        paint();
    }
    void paint() {
        window->Show();
        renderWindow(window);
    }
    static rendo::String bytes(std::size_t size) {
        std::string data(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            data[i] = char('A' + i % 26);
        return rendo::String(std::move(data), rendo::TextEncoding::None);
    }
    void wheel(int rows) {
        const QPoint at =
            widgetOf(viewer->nativeView())->mapTo(widgetOf(viewer->nativeView())->window(), QPoint(50, 50));
        QWheelEvent turn(at, qtWindow(window)->mapToGlobal(at), QPoint(), QPoint(0, -120 * rows),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(qtWindow(window), &turn);
    }

    rendo::Ref<rendo::Window> window = makeFrameworkWindow();
    rendo::Ref<FixedMetricsViewer> viewer = placeControl<FixedMetricsViewer>(window, 0, 0, 600, 199);
    rendo::Ref<rendo::ScrollBar> bar = placeControl<rendo::ScrollBar>(window, 600, 0, 16, 199);
    std::vector<std::int64_t> barValues;
    // The owner's forwarding of the scroll bar to the viewer.
    bool forwardBar = false;
};

TEST_F(HEXViewerTest, LaysOutThreeColumnsFromTheWidthAndSetsTheScrollBarsMaximum) {
    show(900);
    EXPECT_EQ(viewer->charsPerRow(), 22);
    EXPECT_EQ(viewer->hexOffset(), 45);
    EXPECT_EQ(viewer->asciiOffset(), 413);
    EXPECT_EQ(viewer->rowCount, 42);
    EXPECT_EQ(viewer->visibleRows, 14);
    EXPECT_EQ(bar->Maximum(), 28);

    const auto rows = viewer->rowsInView();
    ASSERT_EQ(rows.size(), 15u);           // visibleRows + 1
    EXPECT_EQ(rows[0].label.str(), "   "); // the pattern shows no digit for 0
    EXPECT_EQ(rows[1].label.str(), " 22");
    EXPECT_EQ(rows[1].hex.str(), "5758595A4142434445464748494A4B4C4D4E4F505152");
    EXPECT_EQ(rows[1].text.str(), "WXYZABCDEFGHIJKLMNOPQR");
    EXPECT_EQ(rows[0].y, 15);
    EXPECT_EQ(rows[14].y, 225);
}

// Repaints at an unchanged size reuse the layout: the Maximum it wrote is not written again.
TEST_F(HEXViewerTest, LaysOutAgainOnlyWhenTheSizeOrTheDataChanges) {
    show(900);
    bar->setMaximum(500);
    viewer->Invalidate(false);
    paint();
    EXPECT_EQ(bar->Maximum(), 500);
    viewer->setHeight(299);
    paint();
    EXPECT_EQ(viewer->visibleRows, 20);
    EXPECT_EQ(bar->Maximum(), 22);
}

TEST_F(HEXViewerTest, AWholeLastRowIsFollowedByARowWithOnlyTheDataSizeAsItsLabel) {
    show(880);
    EXPECT_EQ(viewer->rowCount, 41);
    viewer->setScrollPosition(1000);
    EXPECT_EQ(viewer->scrollPosition(), 27);
    const auto rows = viewer->rowsInView();
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(rows[12].label.str(), "858");
    EXPECT_EQ(rows[13].label.str(), "880");
    EXPECT_TRUE(rows[13].hex.IsEmpty());
    EXPECT_TRUE(rows[13].text.IsEmpty());
}

TEST_F(HEXViewerTest, DrawsNothingWithoutDataAndOneEmptyRowForEmptyData) {
    paint();
    EXPECT_TRUE(viewer->rowsInView().empty());
    EXPECT_TRUE(viewer->data().IsEmpty());
    show(0);
    const auto rows = viewer->rowsInView();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].hex.IsEmpty());
    EXPECT_TRUE(rows[0].text.IsEmpty());
    EXPECT_EQ(viewer->rowCount, 1);
}

TEST_F(HEXViewerTest, TheTextColumnShowsOneCharacterPerByteAndTheDataStaysUnchanged) {
    const std::string raw { char(32),  char(33),  char(123), char(124), char(126),
                            char(127), char(233), '.',       '\0' };
    const rendo::String data(raw, rendo::TextEncoding::None);
    viewer->setData(data);
    paint();
    EXPECT_EQ(viewer->rowsInView()[0].text.str(), ".!{......");
    EXPECT_EQ(viewer->rowsInView()[0].hex.str(), "20217B7C7E7FE92E00");
    EXPECT_EQ(viewer->data().bytes(), raw);
}

TEST_F(HEXViewerTest, ThePositionStaysWithinItsLimitsAndAnUnchangedOneTouchesNothing) {
    show(900);
    struct Case {
        std::int64_t set;
        std::int64_t position;
    };
    for (const Case c : { Case { -5, 0 }, Case { 1000, 28 }, Case { 7, 7 } }) {
        viewer->setScrollPosition(c.set);
        EXPECT_EQ(viewer->scrollPosition(), c.position) << c.set;
        EXPECT_EQ(bar->Value(), c.position) << c.set;
    }
    paint();
    const int paints = viewer->paints;
    barValues.clear();
    viewer->setScrollPosition(7);
    processEvents();
    EXPECT_EQ(viewer->paints, paints);
    EXPECT_TRUE(barValues.empty());
    viewer->setScrollPosition(8);
    processEvents();
    EXPECT_GT(viewer->paints, paints);
}

TEST_F(HEXViewerTest, NavigationKeysMoveThePositionAndAnswerWhetherItMoved) {
    show(900);
    const std::string home(1, char(1)), end(1, char(4)), pageUp(1, char(11)), pageDown(1, char(12)),
        up(1, char(30)), down(1, char(31));
    struct Case {
        std::string key;
        bool moved;
        std::int64_t position;
    };
    const Case cases[] = {
        { up, false, 0 },     { down, true, 1 },    { pageDown, true, 13 }, { pageUp, true, 1 },
        { end, true, 28 },    { down, false, 28 },  { home, true, 0 },      { "a", false, 0 },
        { "\x1c", false, 0 }, { "\x1d", false, 0 }, { "\r", false, 0 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(viewer->handleKeyDown(c.key), c.moved) << int(c.key[0]);
        EXPECT_EQ(viewer->scrollPosition(), c.position) << int(c.key[0]);
    }
}

TEST_F(HEXViewerTest, WhenAllRowsFitNothingMovesAndTheMaximumIsTheDifference) {
    show(100);
    EXPECT_EQ(viewer->rowCount, 6);
    EXPECT_EQ(bar->Maximum(), 6 - 14);
    for (char key : { char(4), char(12), char(31) })
        EXPECT_FALSE(viewer->handleKeyDown(std::string(1, key)));
    wheel(3);
    EXPECT_EQ(viewer->scrollPosition(), 0);
    EXPECT_EQ(bar->Value(), 0);
}

TEST_F(HEXViewerTest, TheWheelMovesDeltaRowsThroughTheWindow) {
    show(900);
    bool ownerSawIt = false;
    viewer->MouseWheel = [&](int, int, int, int) { return ownerSawIt = true; };
    wheel(5);
    EXPECT_EQ(viewer->scrollPosition(), 5);
    wheel(-3);
    EXPECT_EQ(viewer->scrollPosition(), 2);
    EXPECT_EQ(bar->Value(), 2);
    EXPECT_FALSE(ownerSawIt);
}

TEST_F(HEXViewerTest, NewDataGoesBackToRowZeroAndWidensTheOffsetColumn) {
    show(900);
    viewer->setScrollPosition(10);
    viewer->setData(bytes(2000));
    EXPECT_EQ(viewer->scrollPosition(), 0);
    EXPECT_EQ(bar->Value(), 0);
    paint();
    EXPECT_EQ(viewer->charsPerRow(), 21); // (73 - (5 + 4)) / 3
    EXPECT_EQ(viewer->rowsInView()[1].label.str(), "   21");
}

// A position from the scroll bar is taken without writing the same Value back.
TEST_F(HEXViewerTest, APositionFromTheScrollBarIsNotWrittenBack) {
    show(900);
    forwardBar = true;
    bar->setValue(9);
    EXPECT_EQ(viewer->scrollPosition(), 9);
    EXPECT_EQ(barValues, std::vector<std::int64_t> { 9 });
}

// Too narrow for one byte a row: still one byte a row, and the walk ends.
TEST_F(HEXViewerTest, ANarrowViewShowsOneBytePerRow) {
    viewer->setWidth(60);
    show(50);
    EXPECT_EQ(viewer->charsPerRow(), 1);
    EXPECT_EQ(viewer->rowCount, 51);
    const auto rows = viewer->rowsInView();
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows[3].hex.str(), "44");
}

TEST_F(HEXViewerTest, AFontThatMeasuresNothingLaysOutNothing) {
    viewer->metrics = { 0, 0 };
    show(900);
    EXPECT_EQ(viewer->rowCount, 0);
    EXPECT_EQ(bar->Maximum(), 100);
}

} // namespace

} // namespace kivo::test
