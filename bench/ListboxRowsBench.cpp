// One visible page of a long list box painted with the system's alternating row colours, as the list
// box comparison page paints it: the cost must not grow with the number of rows.

#include "bench/ShownPage.h"
#include "kit/util/appkit/ListboxRows.h"
#include "platform/rendo/graphics/Graphics.h"

#include <benchmark/benchmark.h>

namespace {

struct AlternatingList : bench::ShownListbox<rendo::Listbox> {
    explicit AlternatingList(std::int64_t rows)
        : ShownListbox(400, 400) {
        list->setColumnCount(3);
        list->setHasHeading(true);
        for (std::int64_t row = 0; row < rows; ++row)
            list->AddRow({ "Row " + std::to_string(row), "Second", "Third" });
        list->CellBackgroundPaint = [this](rendo::Ref<rendo::Graphics> g, std::int64_t row,
                                           std::int64_t column) {
            ++cells;
            KIVO::drawAlternatingRows(list, g, row, column);
            return true;
        };
        list->setScrollPosition(rows / 2);
        show();
    }
};

void alternatingListPage(benchmark::State& state) {
    AlternatingList shown(state.range(0));
    shown.paint();
    shown.cells = 0;
    for (auto _ : state)
        shown.paint();
    // Every visible cell, each pass: 19 rows under the heading, 3 columns.
    shown.requireCellsPerPaint(state, 19 * 3);
}
BENCHMARK(alternatingListPage)->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
