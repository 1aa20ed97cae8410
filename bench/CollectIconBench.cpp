// The icon grid's image of a 512 x 512 PNG (the size of the theme's document icons), made on a
// worker thread as the page's icon generator makes it: goal under 10 ms. The Qt yardstick reads the
// same file scaled to the same 192 pixels with QImageReader, on a worker too. Only the call itself is
// timed (manual time), not the hand-over to the thread.

#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationClasses.h"
#include "demo/pages/flexdemo/splashScreenIconButton.h"
#include "platform/objc/AutoreleasePool.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

QString iconFile() {
    static const QString path = [] {
        const QString file = QDir::temp().filePath(QStringLiteral("kivo-collect-icon-bench.png"));
        QImage image(512, 512, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        for (int y = 64; y < 448; ++y)
            for (int x = 96; x < 416; ++x)
                image.setPixelColor(x, y, QColor(x % 256, y % 256, 180));
        image.save(file);
        return file;
    }();
    return path;
}

// Runs `work` on a thread of its own and answers the seconds it took there.
double secondsOnWorker(const std::function<void()>& work) {
    double seconds = 0;
    std::thread worker([&] {
        const auto start = std::chrono::steady_clock::now();
        work();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
    worker.join();
    return seconds;
}

void BM_CollectIcon(benchmark::State& state) {
    Foundation::init();
    AppKit::init();
    splashScreenIconButton::iconSize = Foundation::NSMakeSize(192, 192);
    auto cell = rendo::New<splashScreenIconButton>();
    cell->setFile(rendo::New<rendo::FolderItem>(rendo::String(iconFile().toStdString())));
    for (auto _ : state) {
        rendo::Ref<bridge::NSImage> image;
        state.SetIterationTime(secondsOnWorker([&] {
            objc::AutoreleasePool pool;
            image = cell->collectIcon();
        }));
        if (!image || image->width() != 192) {
            state.SkipWithError("no 192-pixel thumbnail");
            return;
        }
    }
}
BENCHMARK(BM_CollectIcon)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_QtScaledRead(benchmark::State& state) {
    const QString file = iconFile();
    for (auto _ : state) {
        QImage image;
        state.SetIterationTime(secondsOnWorker([&] {
            QImageReader reader(file);
            reader.setScaledSize(QSize(192, 192));
            image = reader.read();
        }));
        if (image.width() != 192) {
            state.SkipWithError("no 192-pixel image");
            return;
        }
    }
}
BENCHMARK(BM_QtScaledRead)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
