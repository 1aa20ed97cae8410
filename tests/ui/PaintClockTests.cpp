// The benchmarks' clock: a wait starts at the step or at the person's own input, never at an event Qt
// sends on its own while the step runs (the Enter of a widget that appears under the pointer).

#include "bench/PaintClock.h"

#include <QCoreApplication>
#include <QCursor>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>

namespace kivo::test {
namespace {

using Clock = bench::PaintClock::Clock;

// Counts the Enter events a widget receives.
class EnterCount final : public QObject {
public:
    int entered { 0 };

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        entered += event->type() == QEvent::Enter ? 1 : 0;
        return false;
    }
};

struct ClockCase {
    const char* step;
    // Whether the wait starts at an input the step sends after its start.
    bool startsAtInput;
};

void PrintTo(const ClockCase& clockCase, std::ostream* out) {
    *out << clockCase.step;
}

class PaintClockTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(PaintClockTest, AWaitStartsAtTheStepOrAtThePersonsInput) {
    QWidget window;
    window.setGeometry(100, 100, 200, 150);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCursor::setPos(window.mapToGlobal(QPoint(100, 75)));
    QCoreApplication::processEvents();

    bench::PaintClock clock;
    EnterCount enters;
    std::unique_ptr<QWidget> shown;
    clock.start(&window);
    const Clock::time_point afterStart = Clock::now();
    if (GetParam().startsAtInput) {
        QTest::keyClick(window.windowHandle(), Qt::Key_A);
        window.update();
    } else {
        // A widget appearing under the pointer, as a rebuilt page's does.
        shown = std::make_unique<QWidget>(&window);
        shown->installEventFilter(&enters);
        shown->setGeometry(0, 0, 200, 150);
        shown->show();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return clock.painted(); }, 5000));
    // Milliseconds from the step's start to where the clock counts from.
    const double originAfterStart =
        std::chrono::duration<double, std::milli>(clock.origin() - afterStart).count();
    if (GetParam().startsAtInput) {
        EXPECT_GT(originAfterStart, 0.0);
    } else {
        ASSERT_TRUE(QTest::qWaitFor([&] { return enters.entered > 0; }, 5000))
            << "no Enter reached the widget shown under the pointer";
        EXPECT_LE(originAfterStart, 0.0) << "the clock started at the Enter";
    }
    EXPECT_GE(clock.stop(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Steps, PaintClockTest,
                         ::testing::Values(ClockCase { "ShowsAWidgetUnderThePointer", false },
                                           ClockCase { "SendsAKey", true }),
                         [](const auto& info) { return std::string(info.param.step); });

} // namespace
} // namespace kivo::test
