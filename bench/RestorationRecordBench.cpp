// Window restoration records that a damaged or hostile file may hold, read as the launch reads them
// before its first window: the file read and parsed (KIVO::OpenAsJSONItem), then the entries of the
// front-most windows looked up by name. The records: 100,000 names of one number each (1.2 MB),
// 100,000 window entries (9.4 MB) and the largest record the reader takes, 16 MB of short names
// (about 1.4 million). Qt's JSON reader of the same bytes is the yardstick. Goal: each record read in
// under a second. Peak resident memory is reported as `peak_rss_MB`: run one case per process
// (--benchmark_filter) to read it for that case.

#include "bench/OnScreen.h"
#include "bridge/core/FoundationClasses.h"
#include "kit/util/JSONFiles.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/rendo/core/JSONItem.h"
#include "platform/rendo/files/FolderItem.h"

#include <QByteArray>
#include <QJsonDocument>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

enum class RecordCase { Numbers, Entries, LargestRecord };

constexpr std::size_t kLargestRecord = 16 * 1024 * 1024;
// The launch restores this many windows at most, looking each up by its number.
constexpr int kRestoredWindows = 20;

std::string recordOf(RecordCase kind) {
    std::string record = "{";
    for (int name = 0;; ++name) {
        std::string entry = '"' + std::to_string(name) + "\":";
        if (kind == RecordCase::Entries)
            entry +=
                R"({"classIdentifier":"demoWindow","dimensions":"100 100 640 400","title":"t","contents":null})";
        else
            entry += std::to_string(name);
        const bool isLast = kind == RecordCase::LargestRecord
                                ? record.size() + entry.size() + 2 > kLargestRecord
                                : name == 100000;
        if (isLast)
            break;
        record += (name ? "," : "") + entry;
    }
    return record + "}";
}

fs::path recordFile(RecordCase kind) {
    const fs::path path =
        fs::temp_directory_path() / ("kivo-bench-record-" + std::to_string(int(kind)) + ".json");
    std::ofstream(path, std::ios::binary) << recordOf(kind);
    return path;
}

void restorationRecordRead(benchmark::State& state) {
    Foundation::init();
    const auto kind = static_cast<RecordCase>(state.range(0));
    const fs::path path = recordFile(kind);
    const auto file = rendo::New<rendo::FolderItem>(path.string());
    std::int64_t names = 0;
    for (auto _ : state) {
        objc::AutoreleasePool pool;
        rendo::String reason;
        const auto record = KIVO::OpenAsJSONItem(file, reason);
        if (!record) {
            state.SkipWithError(reason.str().c_str());
            break;
        }
        for (int window = 0; window < kRestoredWindows; ++window)
            benchmark::DoNotOptimize(record->Lookup(std::to_string(window), rendo::Variant()));
        names = record->Count();
    }
    state.counters["names"] = double(names);
    state.counters["MB"] = double(fs::file_size(path)) / (1024 * 1024);
    state.counters["peak_rss_MB"] = bench::peakResidentMegabytes();
}

// The yardstick: Qt's reader of the same bytes, from the file, to its document.
void restorationRecordQtYardstick(benchmark::State& state) {
    const fs::path path = recordFile(static_cast<RecordCase>(state.range(0)));
    for (auto _ : state) {
        std::ifstream stream(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        benchmark::DoNotOptimize(QJsonDocument::fromJson(QByteArray::fromStdString(bytes)));
    }
}

BENCHMARK(restorationRecordRead)
    ->ArgName("record")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(restorationRecordQtYardstick)
    ->ArgName("record")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
