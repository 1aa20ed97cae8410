// Rebuilding the font selector's family list over every installed family (the show-all list), in
// a shown window: one pop-up row per family, each with its native item's title in the family's own
// face. Reported per family (items_per_second's inverse). Goal: under 0.1 ms a family.

#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationClasses.h"
#include "kit/controls/VqFontSelector.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/ui/Window.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

void FontSelectorRebuildAllFamilies(benchmark::State& state) {
    Foundation::init();
    AppKit::init();
    rendo::Application::registerInstance(rendo::New<rendo::Application>());
    auto window = rendo::New<rendo::Window>();
    auto selector = rendo::New<VqFontSelector>();
    window->AddControl(selector);
    window->Show();
    QCoreApplication::processEvents();
    VqFontSelector::setShowAllFonts(true);
    std::int64_t families = 0;
    for (auto _ : state) {
        selector->rebuildMenu();
        families += selector->fontFamily()->ListCount() - 2;
    }
    state.SetItemsProcessed(families);
    state.counters["families"] = double(selector->fontFamily()->ListCount() - 2);
    state.counters["per family"] =
        benchmark::Counter(double(families), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    window->closeForQuit();
    rendo::Application::registerInstance(nullptr);
}
BENCHMARK(FontSelectorRebuildAllFamilies)->Unit(benchmark::kMillisecond);

} // namespace
