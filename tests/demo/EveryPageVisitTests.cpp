// A page visited again and again keeps nothing of its past visits: once its first visits have made
// what it shares with the later ones (and the spelling dictionary, which a text page loads on a
// thread of its own, has come), each further visit through the sidebar (a click on another page's
// row, then on its own, each step left to settle, its workers done and the deferred deletes run as
// the program's loop runs them) leaves the application's widgets as they were, and the median visit
// keeps no more than a little of the program's memory (the heap and the object storage, the runtime's
// zombies freed before each reading); what all of them grew it by is recorded beside the case
// ("held_grown_kB"). In the light and dark appearances: a visit costs the same in the others, and the
// check is one of the slower ones. What a visit keeps is read from what stays: a block a timer lets go
// of (a cache's engines, a buffer kept while painting rests) is in one reading and gone from a later
// one.

#include "platform/cocoa/appkit/text/SpellDictionary.h"
#include "platform/cocoa/foundation/system/NSLog.h"
#include "platform/objc/ZombieQuarantine.h"
#include "platform/rendo/system/Thread.h"
#include "tests/demo/DemoWindowTest.h"
#include "tests/demo/EveryPage.h"
#include "tests/support/HeapInUse.h"
#include "tests/ui/WindowInput.h"

#include <QApplication>
#include <QEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <numeric>
#include <string>
#include <vector>

namespace kivo::test {
namespace {

constexpr int kFillingVisits = 3;
constexpr int kCountedVisits = 4;
// What the median counted visit may keep: a page that keeps a few KB each visit goes past it, while a
// cache that fills its last part in one visit (a page's first layouts in a new appearance) and the
// allocator's bookkeeping, which moves a few KB either way between two readings, stay within it.
constexpr std::int64_t kHeldPerVisit = 3 * 1024;

class EveryPageVisitTest : public EveryPageTest {
protected:
    EveryPageVisitTest() {
        // Every row of the sidebar in sight.
        window->setHeight(900);
        chooseAppearance(std::get<1>(GetParam()));
    }

    void clickRow(demoPageID page) const {
        const auto& list = window->sourceList();
        QWidget* shown = cocoa::widgetOfWindow(objc::toId(window->Handle()));
        clickAt(window, QPoint(list->Left() + 60, list->Top() + int(sidebarRowOf(page)) * list->RowHeight() +
                                                      list->RowHeight() / 2));
        ASSERT_TRUE(runUntil([&] { return list->ListIndex() == sidebarRowOf(page); })) << "the row is chosen";
        ASSERT_TRUE(waitUntilSettled(shown));
        // A closed page's worker lets go of what it holds once its step ends, through the loop.
        ASSERT_TRUE(runUntil([] { return !rendo::anyThreadRunning(); })) << "the workers end";
        ASSERT_TRUE(waitUntilSettled(shown));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Another page, then the case's.
    void visit() const {
        const demoPageID page = std::get<0>(GetParam()).page;
        clickRow(page == kEveryPage[0].page ? kEveryPage[1].page : kEveryPage[0].page);
        clickRow(page);
    }
};

using LayerBufferRestTest = EveryPageVisitTest;

// Runs the loop until the spelling dictionary, where one is installed, has loaded.
void waitForTheDictionary() {
    QObject context;
    bool loaded = !cocoa::appkit::SpellDictionary::installed() ||
                  cocoa::appkit::SpellDictionary::current(&context, [&] { loaded = true; });
    ASSERT_TRUE(runUntil([&] { return loaded; })) << "the dictionary loads";
}

// What the program holds, less the process's log record (that keeps the latest lines up to a bound
// of its own, and a page that logs as it opens fills it a line at a time) and the runtime's zombies
// (which fill their queue over many visits, in the order their objects went).
std::int64_t heldBytes() {
    cocoa::clearLogLines();
    objc::freeZombies();
    return std::int64_t(programBytesInUse());
}

// What stays of each reading: the lowest of it and every later one. A block present at one reading
// and let go before a later one (Qt's font cache drops engines on ticks of its 10 s timer) reads as
// no growth, while a page that keeps a little more at each visit raises every later reading too.
std::vector<std::int64_t> whatStays(std::vector<std::int64_t> readings) {
    for (std::size_t i = readings.size() - 1; i-- > 0;)
        readings[i] = std::min(readings[i], readings[i + 1]);
    return readings;
}

// The middle value of `values` (the mean of the middle two for an even count).
std::int64_t medianOf(std::vector<std::int64_t> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// How many widgets of each class the application has.
std::map<std::string, int> widgetsByClass() {
    std::map<std::string, int> counts;
    for (QWidget* widget : QApplication::allWidgets())
        ++counts[widget->metaObject()->className()];
    return counts;
}

// The classes the application has more widgets of than `before` counted, with how many more.
std::string moreWidgets(const std::map<std::string, int>& before) {
    std::string text;
    for (const auto& [name, count] : widgetsByClass()) {
        const auto was = before.find(name);
        if (const int more = count - (was == before.end() ? 0 : was->second); more > 0)
            text += " " + name + " +" + std::to_string(more);
    }
    return text;
}

TEST_P(EveryPageVisitTest, VisitsLeaveTheWidgetsAsTheyWere) {
    const auto& list = window->sourceList();
    ASSERT_TRUE(runUntil([&] { return list->Height() >= 26 * list->RowHeight(); }));
    waitForTheDictionary();
    for (int i = 0; i < kFillingVisits; ++i)
        visit();
    const qsizetype widgets = QApplication::allWidgets().size();
    const auto classes = widgetsByClass();
    std::vector<std::int64_t> held { heldBytes() };
    for (int i = 0; i < kCountedVisits; ++i) {
        visit();
        held.push_back(heldBytes());
    }
    held = whatStays(held);
    std::vector<std::int64_t> grown(kCountedVisits);
    for (int i = 0; i < kCountedVisits; ++i)
        grown[i] = held[i + 1] - held[i];
    EXPECT_EQ(QApplication::allWidgets().size(), widgets)
        << "widgets after " << kCountedVisits << " visits; more:" << moreWidgets(classes);
    RecordProperty("held_grown_kB", int(std::reduce(grown.begin(), grown.end()) / 1024));
    EXPECT_LE(medianOf(grown), kHeldPerVisit)
        << "bytes a visit keeps, the median visit's; each:" << ::testing::PrintToString(grown);
}

std::string visitCaseName(const ::testing::TestParamInfo<std::tuple<pageRow, appearance>>& info) {
    return caseName(std::get<0>(info.param).name, std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(EveryPage, EveryPageVisitTest,
                         ::testing::Combine(::testing::ValuesIn(kEveryPage),
                                            ::testing::Values(appearance::light, appearance::dark)),
                         visitCaseName);

// The buffer paint layers share stays 250 ms after painting rests: a reading taken while Flex Views'
// grid has just drawn through it and one taken after it went read the same.
TEST_P(LayerBufferRestTest, AReadingIsTheSameBeforeAndAfterTheLayerBufferGoes) {
    visit();
    cocoa::widgetOfWindow(objc::toId(window->Handle()))->grab();
    ASSERT_GT(cocoa::appkit::sharedLayerBytes(), 0U) << "the grid draws through the buffer";
    const std::int64_t drawn = heldBytes();
    ASSERT_TRUE(runUntil([] { return cocoa::appkit::sharedLayerBytes() == 0; })) << "the buffer goes";
    EXPECT_LE(std::abs(heldBytes() - drawn), kHeldPerVisit) << "bytes the reading moved by";
}

INSTANTIATE_TEST_SUITE_P(EveryPage, LayerBufferRestTest,
                         ::testing::Combine(::testing::Values(pageRow { "Flex Views",
                                                                        demoPageID::flexViews }),
                                            ::testing::Values(appearance::light)),
                         visitCaseName);

} // namespace
} // namespace kivo::test
