// The icon grid's worker on a fixture folder: walks, messages in queue order, stops, and a stress
// test that races appends, closing and dropping against running walks (clean under the sanitizers).

#include "demo/pages/flexdemo/IconGenerator.h"
#include "kit/flexview/VqFlexView.h"
#include "platform/rendo/core/WeakRef.h"
#include "tests/demo/DemoPageTest.h"
#include "tests/support/QuietPass.h"

#include <QImage>

#include <chrono>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

namespace kivo::test {
namespace {

class IconGeneratorTest : public DemoPageTest {
protected:
    IconGeneratorTest() {
        window = makeFrameworkWindow();
        window->setBounds(rendo::New<rendo::Rect>(100, 80, 600, 400));
        flex->setWidth(580);
        flex->setHeight(380);
        window->AddControl(flex);
        window->Show();
        generator->onFinished = [this] { ++finishes; };
        for (int index = 0; index < 3; ++index) {
            QImage image(40 + index, 40, QImage::Format_ARGB32);
            image.fill(Qt::darkCyan);
            image.save(
                QString::fromStdString((folder() / ("icon" + std::to_string(index) + ".png")).string()));
        }
    }
    ~IconGeneratorTest() override { generator->close(); }

    rendo::Ref<splashScreenIconButton> cell(int index) {
        auto made = rendo::New<splashScreenIconButton>();
        flex->append(made);
        if (index >= 0)
            made->setFile(rendo::New<rendo::FolderItem>(
                rendo::String((folder() / ("icon" + std::to_string(index) + ".png")).string())));
        return made;
    }
    static id imageOf(const rendo::Ref<splashScreenIconButton>& cell) {
        return objc::send<id>(objc::toId(cell->actionButton()->Handle()), "image"_sel);
    }
    bool threadEnded() const {
        return generator->IconGeneratorThread()->ThreadState() == rendo::Thread::ThreadStates::NotRunning;
    }
    // Waits, without running the event loop, until the worker's thread has ended, its messages
    // queued; false when it never ends.
    bool threadEndsUnheard() const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!threadEnded() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        return threadEnded();
    }
    // Runs the event loop until the worker's thread has ended and its messages are in: nothing is
    // left to deliver. False when that never comes.
    bool settle() {
        return runUntil([this] { return threadEnded(); }) && runUntil(passDeliversNothing);
    }

    rendo::Ref<rendo::Window> window;
    rendo::Ref<VqFlexView> flex = rendo::New<VqFlexView>();
    rendo::Ref<IconGenerator> generator = rendo::New<IconGenerator>();
    int finishes = 0;
};

TEST_F(IconGeneratorTest, AWalkOverAnEmptyQueueOnlyFinishes) {
    generator->startThread();
    ASSERT_TRUE(settle());
    EXPECT_EQ(finishes, 1);
}

// A cell without a file gets nothing, and the ones after it still get theirs; the walk ends with the
// queue empty.
TEST_F(IconGeneratorTest, EveryCellWithAFileGetsItsImage) {
    const std::vector cells { cell(0), cell(-1), cell(1) };
    for (const auto& queued : cells)
        generator->append(queued);
    generator->startThread();
    ASSERT_TRUE(settle());
    EXPECT_NE(imageOf(cells[0]), nil);
    EXPECT_EQ(imageOf(cells[1]), nil);
    EXPECT_NE(imageOf(cells[2]), nil);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(generator->queued(), 0u);
}

// The worker ends before the main thread looks, so one delivery holds every message; each image
// reaches its own cell.
TEST_F(IconGeneratorTest, SeveralMessagesInOneDeliveryEachReachTheirCell) {
    const std::vector cells { cell(0), cell(1), cell(2) };
    for (const auto& queued : cells)
        generator->append(queued);
    generator->startThread();
    ASSERT_TRUE(threadEndsUnheard());
    ASSERT_TRUE(settle());
    for (std::size_t index = 0; index < cells.size(); ++index)
        EXPECT_EQ(objc::send<NSSize>(imageOf(cells[index]), "size"_sel).width, 40 + double(index));
    EXPECT_EQ(finishes, 1);
}

TEST_F(IconGeneratorTest, IconsAfterAWalkStartANewWalkOverTheNewCellsOnly) {
    generator->append(cell(0));
    generator->startThread();
    ASSERT_TRUE(settle());
    const auto later = cell(1);
    generator->append(later);
    generator->startThread();
    ASSERT_TRUE(settle());
    EXPECT_NE(imageOf(later), nil);
    EXPECT_EQ(finishes, 2);
}

// Cells appended while a walk runs are reached by it, or by the walk the retried start makes.
TEST_F(IconGeneratorTest, CellsAppendedDuringAWalkAllGetTheirImages) {
    std::vector<rendo::Ref<splashScreenIconButton>> cells;
    for (int round = 0; round < 4; ++round) {
        for (int index = 0; index < 3; ++index)
            generator->append(cells.emplace_back(cell(index)));
        generator->startThread();
        processEvents();
    }
    ASSERT_TRUE(runUntil([this] { return finishes > 0; })) << "a walk finishes";
    ASSERT_TRUE(settle());
    for (const auto& made : cells)
        EXPECT_NE(imageOf(made), nil);
}

TEST_F(IconGeneratorTest, CloseStopsTheWalkEmptiesTheQueueAndDropsWhatFollows) {
    std::vector<rendo::Ref<splashScreenIconButton>> cells;
    for (int index = 0; index < 30; ++index)
        generator->append(cells.emplace_back(cell(index % 3)));
    generator->startThread();
    generator->close();
    ASSERT_TRUE(settle());
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(generator->queued(), 0u);
    EXPECT_EQ(imageOf(cells.back()), nil);
}

// Closed cells (Labels chosen mid-walk) keep nothing: the walk still ends and finishes.
TEST_F(IconGeneratorTest, CellsClosedMidWalkAreSkippedAndTheWalkFinishes) {
    for (int index = 0; index < 3; ++index)
        generator->append(cell(index));
    generator->startThread();
    flex->deleteAllItems();
    ASSERT_TRUE(settle());
    EXPECT_EQ(finishes, 1);
}

// Once the grid and the queue are done with a cell, the walk's reference is its last: the cell goes
// on the main thread, where its views live, never on the worker.
TEST_F(IconGeneratorTest, ACellTheWalkHoldsLastGoesOnTheMainThread) {
    std::weak_ptr<splashScreenIconButton> held;
    {
        const auto only = cell(0);
        held = only;
        generator->append(only);
        flex->deleteAllItems();
    }
    generator->startThread();
    ASSERT_TRUE(threadEndsUnheard());
    EXPECT_FALSE(held.expired());
    ASSERT_TRUE(settle());
    EXPECT_TRUE(held.expired());
}

// Appends, restarts, closing and dropping the generator while walks run; the sanitizers watch.
TEST_F(IconGeneratorTest, RacingAppendsAndClosesAgainstWalksIsClean) {
    for (int round = 0; round < 20; ++round) {
        auto racer = rendo::New<IconGenerator>();
        for (int index = 0; index < 6; ++index) {
            racer->append(cell(index % 3));
            racer->startThread();
            if (index % 2)
                flex->deleteAllItems();
            processEvents();
        }
        if (round % 2)
            racer->close();
        racer = nullptr;
        processEvents();
    }
    generator->append(cell(0));
    generator->startThread();
    ASSERT_TRUE(settle());
    EXPECT_EQ(finishes, 1);
}

} // namespace
} // namespace kivo::test
