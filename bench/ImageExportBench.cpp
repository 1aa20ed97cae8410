// The image export's rendering and writing: a 1024 x 1024 pixel export of a 512-point image at 144
// DPI, 8 bits per component in sRGB, once per format, into a file. Goal: under 1 s each.

#include "bridge/core/AppKitShared.h"
#include "bridge/core/CoreGraphics.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "demo/export/ImageExport.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/rendo/app/Application.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

constexpr double kImageSide = 512;
constexpr std::int64_t kPixels = 1024;

// A 512-point image with a gradient of every channel, so the encoders have real work.
id exportBenchImage() {
    CGColorSpaceRef space = CGColorSpaceCreateWithName(Foundation::NSString("kCGColorSpaceSRGB"));
    CGContextRef context = CoreGraphics::CGBitmapContextMake(std::uint64_t(kImageSide),
                                                             std::uint64_t(kImageSide), space, 8, true);
    for (int row = 0; row < int(kImageSide); row += 4) {
        CGContextSetRGBFillColor(context, row / kImageSide, 1 - row / kImageSide, 0.5, 1);
        CGContextFillRect(context, CGRectMake(0, row, kImageSide - row, 4));
    }
    CGImageRef picture = CGBitmapContextCreateImage(context);
    id image = objc::send<id>(objc::send<id>(reinterpret_cast<id>(NSClassFromString("NSImage")), "alloc"_sel),
                              "initWithCGImage:size:"_sel, picture, NSMakeSize(kImageSide, kImageSide));
    CGImageRelease(picture);
    CGContextRelease(context);
    CGColorSpaceRelease(space);
    return image;
}

void BM_ImageExport(benchmark::State& state, const char* format, const char* extension) {
    Foundation::init();
    AppKit::init();
    auto app = rendo::New<rendo::Application>();
    rendo::Application::registerInstance(app);
    id image = exportBenchImage();
    ImageExportSettings settings;
    settings.format = format;
    settings.width = settings.height = kPixels;
    settings.dpiWidth = settings.dpiHeight = 144;
    settings.lossyCompression = 0.8;
    const auto path =
        std::filesystem::temp_directory_path() / (std::string("kivo-export-bench.") + extension);
    const auto file = rendo::New<rendo::FolderItem>(path.string(), rendo::PathModes::Native, false);
    for (auto _ : state) {
        objc::AutoreleasePool pool;
        CGImageRef rendered = renderExportImage(image, settings);
        if (writeExportImage(rendered, file, settings) != ImageWriteResult::Written)
            state.SkipWithError("the image was not written");
        CGImageRelease(rendered);
    }
    std::filesystem::remove(path);
    objc::send<void>(image, "release"_sel);
    rendo::Application::registerInstance(nullptr);
}

BENCHMARK_CAPTURE(BM_ImageExport, png, "public.png", "png")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImageExport, jpeg, "public.jpeg", "jpg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImageExport, tiff, "public.tiff", "tif")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImageExport, heic, "public.heic", "heic")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImageExport, openexr, "com.ilm.openexr-image", "exr")->Unit(benchmark::kMillisecond);

} // namespace
