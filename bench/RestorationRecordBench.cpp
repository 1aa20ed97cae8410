// Window restoration records that a damaged or hostile file may hold, read as the launch reads them
// before its first window: the file read and parsed (KIVO::OpenAsJSONItem), then the entries of the
// front-most windows looked up by name. The records: 100,000 names of one number each (1.2 MB),
// 100,000 window entries (9.4 MB) and the largest record the reader takes, 16 MB of short names
// (about 1.4 million). Qt's JSON reader of the same bytes is the yardstick, read in the same
// iteration, one side after the other, so both meet the same load: its time, the ratio and each
// side's page faults a read are counters. Both run under the allocator setting the program makes at
// start (large blocks mapped apart, and so handed back and faulted in again). Goal: each record read
// in under a second, at most 2x the yardstick at the cap and 3x at 100,000 names. Peak resident
// memory is reported as `peak_rss_MB`: run one case per process (--benchmark_filter) to read it for
// that case. And a record of 100,000 names built one name at a time and each name asked for again,
// against a QJsonObject built and asked the same way. Goal: under a second, at most 2x the yardstick.

#include "bench/OnScreen.h"
#include "bridge/core/FoundationClasses.h"
#include "kit/util/JSONFiles.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/rendo/core/JSONItem.h"
#include "platform/rendo/files/FolderItem.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <string>
#include <sys/resource.h>
#include <vector>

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

long pageFaultsSoFar() {
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// One side's reads: the time and page faults of each, summed over the iterations.
struct Side {
    double seconds = 0;
    long faults = 0;

    template <class Read> bool time(const Read& read) {
        const long faultsBefore = pageFaultsSoFar();
        const auto start = std::chrono::steady_clock::now();
        const bool done = read();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        faults += pageFaultsSoFar() - faultsBefore;
        return done;
    }
};

// The launch's read: the record parsed, then its front-most entries looked up by name.
bool kitRead(const rendo::Ref<rendo::FolderItem>& file, std::int64_t& names, std::string& error) {
    objc::AutoreleasePool pool;
    rendo::String reason;
    const auto record = KIVO::OpenAsJSONItem(file, reason);
    if (!record) {
        error = reason.str();
        return false;
    }
    for (int window = 0; window < kRestoredWindows; ++window)
        benchmark::DoNotOptimize(record->Lookup(std::to_string(window), rendo::Variant()));
    names = record->Count();
    return true;
}

// The yardstick: Qt's reader of the same file, to its document, and the same look-ups.
bool qtRead(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QJsonObject record = QJsonDocument::fromJson(file.readAll()).object();
    for (int window = 0; window < kRestoredWindows; ++window)
        benchmark::DoNotOptimize(record.value(QString::number(window)));
    return !record.isEmpty();
}

void restorationRecordRead(benchmark::State& state) {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    Foundation::init();
    const auto kind = static_cast<RecordCase>(state.range(0));
    const fs::path path = recordFile(kind);
    const auto file = rendo::New<rendo::FolderItem>(path.string());
    const QString qtPath = QString::fromStdString(path.string());
    std::int64_t names = 0;
    Side kit;
    Side qt;
    for (auto _ : state) {
        std::string error;
        const double kitBefore = kit.seconds;
        if (!kit.time([&] { return kitRead(file, names, error); })) {
            state.SkipWithError(error.c_str());
            break;
        }
        if (!qt.time([&] { return qtRead(qtPath); })) {
            state.SkipWithError("Qt's reader read no record");
            break;
        }
        state.SetIterationTime(kit.seconds - kitBefore);
    }
    const double reads = double(state.iterations());
    state.counters["names"] = double(names);
    state.counters["MB"] = double(fs::file_size(path)) / (1024 * 1024);
    state.counters["qt_ms"] = qt.seconds / reads * 1000;
    state.counters["ratio"] = kit.seconds / qt.seconds;
    state.counters["faults"] = double(kit.faults) / reads;
    state.counters["qt_faults"] = double(qt.faults) / reads;
    state.counters["peak_rss_MB"] = bench::peakResidentMegabytes();
}

BENCHMARK(restorationRecordRead)
    ->ArgName("record")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// A record built as a program builds one: each name set, then each asked for.
bool kitBuilt(const std::vector<std::string>& names) {
    rendo::JSONItem record;
    for (std::size_t i = 0; i < names.size(); ++i)
        record.setValue(names[i], std::int64_t(i));
    std::size_t found = 0;
    for (const std::string& name : names)
        found += record.HasName(name);
    return found == names.size() && record.Count() == std::int64_t(names.size());
}

bool qtBuilt(const std::vector<QString>& names) {
    QJsonObject record;
    for (qsizetype i = 0; i < qsizetype(names.size()); ++i)
        record.insert(names[std::size_t(i)], i);
    std::size_t found = 0;
    for (const QString& name : names)
        found += record.contains(name);
    return found == names.size() && record.size() == qsizetype(names.size());
}

void restorationRecordBuilt(benchmark::State& state) {
    std::vector<std::string> names;
    std::vector<QString> qtNames;
    for (int name = 0; name < 100000; ++name) {
        names.push_back("window" + std::to_string(name));
        qtNames.push_back(QString::fromStdString(names.back()));
    }
    Side kit;
    Side qt;
    for (auto _ : state) {
        const double kitBefore = kit.seconds;
        if (!kit.time([&] { return kitBuilt(names); })) {
            state.SkipWithError("a name set was not found");
            break;
        }
        if (!qt.time([&] { return qtBuilt(qtNames); })) {
            state.SkipWithError("a name Qt's object was given was not found");
            break;
        }
        state.SetIterationTime(kit.seconds - kitBefore);
    }
    state.counters["qt_ms"] = qt.seconds / double(state.iterations()) * 1000;
    state.counters["ratio"] = kit.seconds / qt.seconds;
}

BENCHMARK(restorationRecordBuilt)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace
