// Image sources under hostile files. Each image bomb (tests/cocoa/graphics/fixtures: a few hundred
// bytes declaring gigapixels) goes through the file icon's path: the closest-size scan, then a
// thumbnail; goal: nil in under 10 ms, without touching memory. The closest-size scan over a GIF of
// tiny frames and a TIFF of tiny pages must grow linearly with their number (the complexity line,
// and the time per image constant across the doublings). Tiny files declaring large images within
// the limits go through the same path: the GIF of 28272 x 512 is decoded once, the BMP of
// 16777216 x 2, whose reader cannot scale, gets no thumbnail rather than a decode of 32 Mpixel.
// Peak resident memory is reported as
// `peak_rss_MB`: run one bomb per process (--benchmark_filter) to read it for that bomb. The fixtures
// are found in the source tree named by KIVO_SOURCE_DIR, else in the current folder.

#include "bench/OnScreen.h"
#include "bridge/core/CoreGraphics.h"
#include "bridge/core/FoundationClasses.h"
#include "platform/cocoa/Foundation.h"
#include "platform/cocoa/corefoundation/CFBase.h"
#include "platform/cocoa/coregraphics/CGImage.h"
#include "platform/cocoa/imageio/ImageIO.h"
#include "platform/objc/AutoreleasePool.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/ThumbnailOptions.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::filesystem::path fixture(const char* name) {
    const char* root = std::getenv("KIVO_SOURCE_DIR");
    return std::filesystem::path(root ? root : ".") / "tests/cocoa/graphics/fixtures" / name;
}

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>() };
}

CGImageSourceRef sourceOf(const std::string& bytes) {
    return CGImageSourceCreateWithData(cocoa::makeNSData(bytes.data(), bytes.size()), nil);
}

// The file icon's path: the closest image to 128 x 128, then its thumbnail.
CGImageRef fileIcon(const std::string& bytes) {
    CGImageSourceRef source = sourceOf(bytes);
    const std::int64_t index =
        CoreGraphics::CGImageSourceClosestMatchingSize(source, Foundation::NSMakeSize(128, 128));
    CGImageRef thumbnail = CGImageSourceCreateThumbnailAtIndex(source, static_cast<std::size_t>(index),
                                                               kivo::test::thumbnailOptions(128));
    CFRelease(source);
    return thumbnail;
}

// The file icon of a fixture. A bomb must give none (the limits refuse it); a large image may, or
// may fall back to its type's icon.
void fileIconOf(benchmark::State& state, const char* name, bool isBomb) {
    Foundation::init();
    const std::string bytes = bytesOf(fixture(name));
    if (bytes.empty()) {
        state.SkipWithError("no fixture: set KIVO_SOURCE_DIR to the source tree");
        return;
    }
    for (auto _ : state) {
        objc::AutoreleasePool pool;
        if (CGImageRef thumbnail = fileIcon(bytes)) {
            if (isBomb)
                state.SkipWithError("a bomb gave a thumbnail");
            CGImageRelease(thumbnail);
        }
    }
    state.counters["peak_rss_MB"] = bench::peakResidentMegabytes();
}

void BM_FileIconOfBomb(benchmark::State& state, const char* name) {
    fileIconOf(state, name, true);
}

void BM_FileIconOfLargeImage(benchmark::State& state, const char* name) {
    fileIconOf(state, name, false);
}

void scanImages(benchmark::State& state, const std::string& bytes) {
    Foundation::init();
    for (auto _ : state) {
        objc::AutoreleasePool pool;
        CGImageSourceRef source = sourceOf(bytes);
        benchmark::DoNotOptimize(
            CoreGraphics::CGImageSourceClosestMatchingSize(source, Foundation::NSMakeSize(128, 128)));
        // The last image too, as a caller walking every image reaches it.
        if (id properties =
                CGImageSourceCopyPropertiesAtIndex(source, CGImageSourceGetCount(source) - 1, nil))
            CFRelease(properties);
        CFRelease(source);
    }
    state.SetComplexityN(state.range(0));
    state.counters["per_image"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ClosestSizeOfGifFrames(benchmark::State& state) {
    scanImages(state, kivo::test::gifOfFrames(static_cast<int>(state.range(0))));
}

void BM_ClosestSizeOfTiffPages(benchmark::State& state) {
    scanImages(state, kivo::test::tiffOfPages(static_cast<int>(state.range(0))));
}

} // namespace

BENCHMARK_CAPTURE(BM_FileIconOfBomb, progressive_jpeg, "progressive-65500x32732.jpg")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FileIconOfBomb, baseline_jpeg, "baseline-65500x32732.jpg")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FileIconOfBomb, png, "rgba-65535x65535.png")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FileIconOfBomb, gif, "screen-65535x65535.gif")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FileIconOfBomb, tiff, "grey-65535x65535.tiff")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FileIconOfBomb, bmp, "rgb-65535x65535.bmp")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FileIconOfLargeImage, gif_28272x512, "screen-28272x512.gif")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FileIconOfLargeImage, bmp_16777216x2, "rgb-16777216x2.bmp")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClosestSizeOfGifFrames)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClosestSizeOfTiffPages)
    ->Arg(125)
    ->Arg(250)
    ->Arg(500)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
