// The flex view demo page on a fixture icon folder: letter groups, Grouped both ways, the popups kept
// across rebuilds, Labels and Icons against the worker, and the wheel.

#include "demo/pages/flexdemo/iconGridHeader.h"
#include "demo/pages/flexdemo/pageFlexViews.h"
#include "tests/demo/DemoPageTest.h"
#include "tests/support/RenderWindow.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>

namespace kivo::test {
namespace {

class FlexViewsPageTest : public DemoPageTest {
protected:
    FlexViewsPageTest() {
        icons = folder() / "icons";
        std::filesystem::create_directories(icons);
        for (const char* name :
             { "apple.png", "Apple-2.png", "banana.png", "1st.png", "_mark.png", "Éclair.png" }) {
            QImage image(64, 64, QImage::Format_ARGB32);
            image.fill(Qt::darkYellow);
            image.save(QString::fromStdString((icons / name).string()));
        }
        setenv("KIVO_CORETYPES_RESOURCES", icons.c_str(), 1);
        window = makeFrameworkWindow();
        window->setBounds(rendo::New<rendo::Rect>(60, 60, 800, 420));
        window->AddControl(page);
        window->Show();
    }
    ~FlexViewsPageTest() override { unsetenv("KIVO_CORETYPES_RESOURCES"); }

    // Headers by title, each with the names of its cells.
    std::vector<std::string> groups() const {
        std::vector<std::string> shown;
        for (const auto& item : page->VqFlexView1()->items) {
            if (auto header = std::dynamic_pointer_cast<iconGridHeader>(item)) {
                shown.push_back(header->caption().bytes() + ":");
                for (const auto& cell : header->items)
                    shown.back() +=
                        " " + std::dynamic_pointer_cast<splashScreenIconButton>(cell)->file()->Name().bytes();
            }
        }
        return shown;
    }
    // Runs the event loop until the icon walk is over (its wheel hides); false when it never is.
    bool walkEnds() {
        return runUntil([this] { return !page->ProgressWheel1()->Visible(); });
    }

    std::filesystem::path icons;
    rendo::Ref<rendo::Window> window;
    rendo::Ref<pageFlexViews> page = rendo::New<pageFlexViews>();
};

// "apple" and "Apple" share one "A" group; a digit, a mark and an accented letter each head their own.
TEST_F(FlexViewsPageTest, EachFirstCharacterFormsOneGroup) {
    EXPECT_EQ(groups(), (std::vector<std::string> { "1: 1st.png", "_: _mark.png", "A: Apple-2.png apple.png",
                                                    "B: banana.png", "É: Éclair.png" }));
}

TEST_F(FlexViewsPageTest, TheWorkerFillsEveryCellAndTheWheelGoesForGood) {
    ASSERT_TRUE(walkEnds());
    EXPECT_FALSE(page->ProgressWheel1()->Visible());
    for (const auto& item : page->VqFlexView1()->items) {
        if (auto cell = std::dynamic_pointer_cast<splashScreenIconButton>(item)) {
            EXPECT_NE(objc::send<id>(objc::toId(cell->actionButtonHandle), "image"_sel), nil);
        }
    }
    page->showIcons();
    ASSERT_TRUE(walkEnds());
    EXPECT_FALSE(page->ProgressWheel1()->Visible());
}

// Flat: the headers take no place; a group its header closed stays hidden; a new grid is flat too.
TEST_F(FlexViewsPageTest, GroupedSwitchesTheHeadersAndKeepsHiddenGroupsHidden) {
    auto banana = std::dynamic_pointer_cast<iconGridHeader>(page->VqFlexView1()->items[7]);
    ASSERT_EQ(banana->caption(), "B");
    banana->setItemsHidden(true);
    clickInside(page->iconsGrouped());
    for (const auto& item : page->VqFlexView1()->items) {
        if (std::dynamic_pointer_cast<iconGridHeader>(item)) {
            EXPECT_FALSE(item->Visible());
        }
    }
    EXPECT_FALSE(banana->items[0]->Visible());
    page->SegmentedButton1()->setSelectedSegmentIndex(1);
    clickInside(page->SegmentedButton1());
    EXPECT_EQ(page->VqFlexView1()->items.size(), 3u);
    EXPECT_FALSE(page->iconsGrouped()->Enabled());
    page->showIcons();
    EXPECT_FALSE(page->VqFlexView1()->items[0]->Visible());
    EXPECT_FALSE(page->iconsGrouped()->Value());
}

TEST_F(FlexViewsPageTest, PopupChoicesOutliveRebuilds) {
    page->alignContent()->setListIndex(2);
    page->justifyContent()->setListIndex(3);
    page->PopupMenu1()->setListIndex(1);
    page->showLabels();
    page->showIcons();
    EXPECT_EQ(page->VqFlexView1()->alignContent(), VqFlexView::VqFlexViewAlignContentValue::center);
    EXPECT_EQ(page->VqFlexView1()->justifyContent(), VqFlexView::VqFlexViewJustifyValue::spaceBetween);
    EXPECT_EQ(page->VqFlexView1()->backgroundStyle(), VqFlexView::VqFlexViewStyleValue::Transparent);
}

// Labels chosen mid-walk: the walk runs on over the closed cells and still hides the wheel; closing
// the page then stops the worker.
TEST_F(FlexViewsPageTest, LabelsMidWalkAndCloseLeaveTheWorkerClean) {
    processEvents();
    page->showLabels();
    ASSERT_TRUE(walkEnds());
    EXPECT_FALSE(page->ProgressWheel1()->Visible());
    page->showIcons();
    processEvents();
    page->close();
    EXPECT_EQ(page->iconGenerator()->queued(), 0u);
}

TEST_F(FlexViewsPageTest, AShotOfThePageAfterItsWalk) {
    ASSERT_TRUE(walkEnds());
    const auto first = std::dynamic_pointer_cast<splashScreenIconButton>(page->VqFlexView1()->items[1]);
    QWidget* widget = widgetOf(first->nativeView());
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {},
                      widget->mapTo(widget->window(), QPoint(8, 8)));
    ASSERT_TRUE(first->selected());
    page->VqFlexView1()->setScrollPosition(40);
    processEvents();
    const QImage shot = renderWindow(window);
    EXPECT_FALSE(shot.isNull());
    if (const char* out = std::getenv("KIVO_FLEXVIEWS_SHOT"))
        shot.save(out);
}

} // namespace
} // namespace kivo::test
