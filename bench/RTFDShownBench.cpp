// Rich-text packages that cost most to show for their size, read into the text areas page's text
// area (340 x 560 points) in an exposed window: 30,000 paragraphs each with its own tab stop; 100,000
// fonts each used once; one word of 256 KB and of 1 MB; 838,000 line breaks in one paragraph; a
// format change at every character; 1000-point text; a 3990 x 3990 PNG named by 10 and 100
// attachments. Goal: each read and shown, or refused (the counter `read` tells which), in about a
// second. Timed from the read until the text area first painted (`first_paint_ms`: Qt lays a text out
// lazily, a step at a time, and may paint before the first step) and until the whole text is laid
// out and painted (the iteration's time: what a person waits for at most, scrolling to the end);
// peak resident memory is `peak_rss_MB`: run one package per process (--benchmark_filter) to read it
// for that package. The yardstick, a plain QTextEdit, lays out and paints a copy of the document that
// was read, in the same round (`qt_ms`). Both are timed to the end of their last paint
// (bench::PaintClock).

#include "bench/OnScreen.h"
#include "bench/ShownPage.h"
#include "platform/cocoa/appkit/text/TextEditor.h"
#include "platform/cocoa/appkit/text/TextView.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/ui/textarea/TextArea.h"

#include <QImage>
#include <QTextDocument>
#include <QTextEdit>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kShownAreaWidth = 340;
constexpr int kShownAreaHeight = 560;

fs::path shownPackage(const std::string& name, const std::string& rtf) {
    const fs::path package = fs::temp_directory_path() / ("kivo-bench-shown-" + name + ".rtfd");
    fs::remove_all(package);
    fs::create_directories(package);
    std::ofstream(package / "TXT.rtf", std::ios::binary) << rtf;
    return package;
}

std::string repeated(const std::string& unit, int count) {
    std::string text;
    text.reserve(unit.size() * std::size_t(count));
    for (int i = 0; i < count; ++i)
        text += unit;
    return text;
}

// Runs the event loop until `widget` paints.
class PaintWatch final : public QObject {
public:
    explicit PaintWatch(QWidget* widget)
        : m_widget(widget) {
        widget->installEventFilter(this);
    }
    ~PaintWatch() override { m_widget->removeEventFilter(this); }
    PaintWatch(const PaintWatch&) = delete;
    PaintWatch& operator=(const PaintWatch&) = delete;

    bool waitForPaint() {
        const auto start = std::chrono::steady_clock::now();
        while (!m_painted && bench::secondsSince(start) < 600)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return m_painted;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        m_painted = m_painted || event->type() == QEvent::Paint;
        return false;
    }

private:
    QWidget* m_widget;
    bool m_painted { false };
};

// The page's text area in an exposed window.
class ShownTextArea final : public bench::ShownWindow {
public:
    ShownTextArea()
        : ShownWindow(kShownAreaWidth + 40, kShownAreaHeight + 40) {
        m_area->setLeft(20);
        m_area->setTop(20);
        m_area->setWidth(kShownAreaWidth);
        m_area->setHeight(kShownAreaHeight);
        window()->AddControl(m_area);
        show();
    }
    id textView() const { return objc::send<id>(objc::toId(m_area->Handle()), "documentView"_sel); }
    cocoa::appkit::TextEditor& editor() const { return *cocoa::appkit::textEditorOf(textView()); }

private:
    rendo::Ref<rendo::TextArea> m_area = rendo::New<rendo::TextArea>();
};

void readShown(benchmark::State& state, const fs::path& package) {
    objc::AutoreleasePool pool;
    ShownTextArea shown;
    QTextEdit yardstick;
    yardstick.resize(kShownAreaWidth, kShownAreaHeight);
    yardstick.show();
    bench::waitUntilExposed(&yardstick);
    id path = cocoa::makeNSString(package.string());
    double qtSeconds = 0;
    bench::PaintClock clock;
    for (auto _ : state) {
        PaintWatch painted(shown.editor().viewport());
        clock.start(shown.topLevel());
        const auto start = std::chrono::steady_clock::now();
        const bool read = objc::send<BOOL>(shown.textView(), "readRTFDFromFile:"_sel, path);
        shown.editor().viewport()->update();
        if (!painted.waitForPaint())
            state.SkipWithError("the text area did not paint");
        state.counters["first_paint_ms"] = bench::secondsSince(start) * 1e3;
        shown.editor().document()->size();
        shown.editor().viewport()->update();
        bench::untilIdle();
        state.SetIterationTime(clock.stop());
        state.counters["read"] = read;

        std::unique_ptr<QTextDocument> copy(shown.editor().document()->clone());
        clock.start(&yardstick);
        yardstick.setDocument(copy.get());
        copy->size();
        bench::untilIdle();
        if (!clock.painted())
            state.SkipWithError("the yardstick did not paint");
        qtSeconds += clock.stop();
        yardstick.setDocument(nullptr);
        objc::send<void>(shown.textView(), "setString:"_sel, cocoa::makeNSString(""));
    }
    fs::remove_all(package);
    state.counters["qt_ms"] = qtSeconds * 1e3;
    state.counters["peak_rss_MB"] = bench::peakResidentMegabytes();
}

void shownTabStops(benchmark::State& state) {
    std::string rtf = "{\\rtf1 ";
    for (int i = 0; i < state.range(0); ++i)
        rtf += "\\pard\\tx" + std::to_string(i + 1) + " x\\par ";
    readShown(state, shownPackage("tabs", rtf + "}"));
}
BENCHMARK(shownTabStops)->Arg(30'000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void shownFonts(benchmark::State& state) {
    std::string table = "{\\rtf1 {\\fonttbl";
    std::string body;
    for (int i = 0; i < state.range(0); ++i) {
        table += "\\f" + std::to_string(i) + " Family" + std::to_string(i) + ";";
        body += "\\f" + std::to_string(i) + " w ";
    }
    readShown(state, shownPackage("fonts", table + "}" + body + "}"));
}
BENCHMARK(shownFonts)
    ->Arg(10'000)
    ->Arg(100'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void shownLongWord(benchmark::State& state) {
    readShown(state,
              shownPackage("word", "{\\rtf1 " + std::string(std::size_t(state.range(0)) << 10, 'x') + "}"));
}
BENCHMARK(shownLongWord)->Arg(256)->Arg(1024)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void shownLineBreaks(benchmark::State& state) {
    readShown(state, shownPackage("lines", "{\\rtf1 " + repeated("\\line", int(state.range(0))) + "}"));
}
BENCHMARK(shownLineBreaks)->Arg(838'000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void shownFormatChanges(benchmark::State& state) {
    readShown(state,
              shownPackage("formats", "{\\rtf1 " + repeated("{\\b x}{\\i y}", int(state.range(0))) + "}"));
}
BENCHMARK(shownFormatChanges)->Arg(20'000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void shownHugeText(benchmark::State& state) {
    readShown(state,
              shownPackage("huge", "{\\rtf1 \\fs2000 " + repeated("words ", int(state.range(0))) + "}"));
}
BENCHMARK(shownHugeText)
    ->Arg(4'000)
    ->Arg(40'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void shownRepeatedImage(benchmark::State& state) {
    const fs::path package = shownPackage(
        "image", "{\\rtf1 " + repeated("{{\\NeXTGraphic grey.png}\\'ac}", int(state.range(0))) + "}");
    QImage image(3990, 3990, QImage::Format_Grayscale8);
    image.fill(Qt::gray);
    image.save(QString::fromStdString((package / "grey.png").string()), "PNG");
    readShown(state, package);
}
BENCHMARK(shownRepeatedImage)
    ->Arg(10)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
