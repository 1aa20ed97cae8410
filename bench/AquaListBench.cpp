// A full paint of a long aqua list box: 30 visible rows of 10,000, with its native row boxes, the
// alternating colours and the overlay scroll bar, as the list box comparison page shows it. The goal
// is under 8 ms a paint, and no box made once the list is built.

#include "bench/ShownPage.h"
#include "bridge/core/OSVersionFlags.h"
#include "kit/lists/VqListboxForAqua.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

struct LongAquaList : bench::ShownListbox<VqListboxForAqua> {
    LongAquaList()
        : ShownListbox(400, 30 * 20 + 1) {
        KIVO::operatingSystemisAtLeastMojave = true;
        KIVO::operatingSystemisAtLeastBigSur = true;
        list->setColumnCount(2);
        list->setRowStyle(VqListboxForAqua::rowStyleValues::Automatic);
        list->setBackgroundStyle(VqListboxForAqua::backgroundStyleValues::Alternating);
        list->setScrollbarStyle(VqListboxForAqua::ScrollerStyle::Overlay);
        for (std::int64_t row = 0; row < 10000; ++row)
            list->AddRow({ "Row " + std::to_string(row), "Second" });
        list->cellBackgroundPainta = [this](rendo::Ref<rendo::Graphics>, std::int64_t, std::int64_t) {
            ++cells;
            return true;
        };
        show();
        list->setListIndex(5000);
        list->setScrollPosition(4990);
        QApplication::processEvents();
    }
};

// Each pass also scrolls by one row, so the row boxes change colour and scrollChanged runs.
void aquaListFullPaint(benchmark::State& state) {
    LongAquaList shown;
    shown.paint();
    const std::vector<id> boxes = shown.list->rowBoxesForTesting();
    shown.cells = 0;
    std::int64_t step = 0;
    for (auto _ : state) {
        shown.list->setScrollPosition(4990 + (step++ % 2));
        shown.paint();
    }
    // Every cell in sight, each pass: 30 rows (a 31st in part at either scroll position), 2 columns.
    shown.requireCellsPerPaint(state, 30 * 2);
    state.counters["boxes made"] = shown.list->rowBoxesForTesting() == boxes ? 0 : 1;
}
BENCHMARK(aquaListFullPaint)->Unit(benchmark::kMillisecond);

} // namespace
