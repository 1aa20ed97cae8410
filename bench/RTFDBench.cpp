// RTFD packages that cost the reader most for their size, read by a text view: one PNG of 5000 x 5000
// pixels named by 20 attachments; a text of "\par" only, 1 MB and 4 MB; the most paragraphs a text
// may have; and 4 MB of plain words. And the save of a text whose paragraphs each name a family and a
// colour of their own, as many as the changes of format a text may hold.
// Goal: each read, or refused as beyond what the reader takes in about a second (the counter `read`
// tells which), in about a second at most. Peak resident memory is reported as `peak_rss_MB`: run
// one package per process (--benchmark_filter) to read it for that package.

#include "bench/OnScreen.h"
#include "platform/cocoa/Foundation.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/objc/ObjC.h"
#include "tests/support/DistinctFormatsRtf.h"

#include <QImage>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

fs::path packageWithText(const std::string& name, const std::string& rtf) {
    const fs::path package = fs::temp_directory_path() / ("kivo-bench-" + name + ".rtfd");
    fs::remove_all(package);
    fs::create_directories(package);
    std::ofstream(package / "TXT.rtf", std::ios::binary) << rtf;
    return package;
}

// The text of `size` bytes: an RTF header, then `unit` again and again.
std::string rtfOf(const std::string& unit, std::size_t size) {
    std::string rtf = "{\\rtf1\\ansi ";
    rtf.reserve(size + unit.size());
    while (rtf.size() + unit.size() < size)
        rtf += unit;
    return rtf + "}";
}

fs::path repeatedImage() {
    std::string rtf = "{\\rtf1\\ansi ";
    for (int i = 0; i < 20; ++i)
        rtf += "{{\\NeXTGraphic big.png \\width100000 \\height100000}\\'ac}";
    const fs::path package = packageWithText("repeated-image", rtf + "}");
    QImage image(5000, 5000, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.save(QString::fromStdString((package / "big.png").string()), "PNG");
    return package;
}

void readPackage(benchmark::State& state, const fs::path& package) {
    objc::AutoreleasePool pool;
    id view =
        objc::send<id>(objc::send<id>(reinterpret_cast<id>(objc_lookUpClass("NSTextView")), "alloc"_sel),
                       "initWithFrame:"_sel, NSMakeRect(0, 0, 400, 300));
    id path = cocoa::makeNSString(package.string());
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        state.counters["read"] = objc::send<BOOL>(view, "readRTFDFromFile:"_sel, path);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        objc::send<void>(view, "setString:"_sel, cocoa::makeNSString(""));
    }
    objc::send<void>(view, "release"_sel);
    fs::remove_all(package);
    state.counters["peak_rss_MB"] = bench::peakResidentMegabytes();
}

void rtfdRepeatedImage(benchmark::State& state) {
    readPackage(state, repeatedImage());
}
BENCHMARK(rtfdRepeatedImage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void rtfdParagraphs(benchmark::State& state) {
    readPackage(state, packageWithText("par", rtfOf("\\par", std::size_t(state.range(0)) << 20)));
}
BENCHMARK(rtfdParagraphs)->Arg(1)->Arg(4)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The most paragraphs a text may have, each two bytes: the slowest text that is read.
void rtfdParagraphsAtTheLimit(benchmark::State& state) {
    std::string rtf = "{\\rtf1 ";
    for (int i = 1; i < 300'000; ++i)
        rtf += "\\\n";
    readPackage(state, packageWithText("limit", rtf + "}"));
}
BENCHMARK(rtfdParagraphsAtTheLimit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void rtfdPlainText(benchmark::State& state) {
    readPackage(state,
                packageWithText("plain", rtfOf("plain words of a text ", std::size_t(state.range(0)) << 20)));
}
BENCHMARK(rtfdPlainText)->Arg(4)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// 16,000 paragraphs of two runs each (with their ends, 48,000 changes of format of the 50,000 a text
// may hold), each paragraph in a family and a colour of its own: the writer finds each run's in its
// tables.
void rtfdSaveDistinctFontsAndColours(benchmark::State& state) {
    const fs::path package = packageWithText("distinct", kivo::test::distinctFontsAndColoursRtf(16000));
    const fs::path saved = fs::temp_directory_path() / "kivo-bench-distinct-saved.rtfd";
    objc::AutoreleasePool pool;
    id view =
        objc::send<id>(objc::send<id>(reinterpret_cast<id>(objc_lookUpClass("NSTextView")), "alloc"_sel),
                       "initWithFrame:"_sel, NSMakeRect(0, 0, 400, 300));
    if (!objc::send<BOOL>(view, "readRTFDFromFile:"_sel, cocoa::makeNSString(package.string())))
        state.SkipWithError("the text was not read");
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        state.counters["saved"] = objc::send<BOOL>(view, "writeRTFDToFile:atomically:"_sel,
                                                   cocoa::makeNSString(saved.string()), YES);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    objc::send<void>(view, "release"_sel);
    fs::remove_all(package);
    fs::remove_all(saved);
}
BENCHMARK(rtfdSaveDistinctFontsAndColours)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
