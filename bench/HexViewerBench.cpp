// A scroll step of the hex viewer over 100 MB in a 600 x 800 viewer of a shown, exposed window:
// the position moves by a few rows (as a wheel turn does) and the window repaints the rows in view.
// The yardstick, interleaved round by round, is a plain QWidget that draws the same rows (offset,
// hex digits, text) of the same bytes in the fixed-pitch font. Goal: under 8 ms a step.
//
// The Clipboard page showing a text of 100 MB that the clipboard holds: from the page reading the
// clipboard until its window has painted the dump. Copies of the text on its way into the viewer
// cost seconds and 450 MB at the peak; `peak_MB_added` is what the page added to the resident set at
// its peak, which must stay below the data's own 100 MB. The yardstick is the same plain widget
// painting the same rows straight from the bytes.

#include "bench/OnScreen.h"
#include "bench/ShownPage.h"
#include "bridge/wrappers/OSObject.h"
#include "demo/pages/devtools/HEXViewer.h"
#include "demo/pages/devtools/pasteboardPeeker.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/objc/ObjC.h"
#include "tests/support/PeakMemory.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QWidget>

#include <cstdint>
#include <string>

namespace {

constexpr std::int64_t kDataSize = 100 * 1024 * 1024;
constexpr int kHexWidth = 600;
constexpr int kHexHeight = 800;
constexpr int kStepRows = 7;

const std::string& benchData() {
    static const std::string data = [] {
        std::string bytes(std::size_t(kDataSize), '\0');
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i * 131) >> 3);
        return bytes;
    }();
    return data;
}

class ShownViewer final : public bench::ShownWindow {
public:
    ShownViewer()
        : ShownWindow(kHexWidth, kHexHeight) {
        m_viewer->setWidth(kHexWidth);
        m_viewer->setHeight(kHexHeight);
        window()->AddControl(m_viewer);
        m_viewer->setData(rendo::String(benchData(), rendo::TextEncoding::None));
        show();
    }

    bool ready() const { return exposed() && m_viewer->rowCount > 0; }
    int charsPerRow() const { return m_viewer->charsPerRow(); }
    std::int64_t rows() const { return m_viewer->rowCount - m_viewer->visibleRows; }

    void scrollTo(std::int64_t row) {
        m_viewer->setScrollPosition(row);
        paint();
    }

private:
    rendo::Ref<HEXViewer> m_viewer = rendo::New<HEXViewer>();
};

// The same dump drawn straight with QPainter.
class QtDump final : public QWidget {
public:
    explicit QtDump(int charsPerRow)
        : m_charsPerRow(charsPerRow) {
        resize(kHexWidth, kHexHeight);
        QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSizeF(HEXViewer::kFontSize);
        setFont(font);
        show();
        m_exposed = bench::waitUntilExposed(this);
    }

    bool exposed() const { return m_exposed; }
    void scrollTo(std::int64_t row) {
        m_row = row;
        repaint();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QFontMetrics metrics(font());
        const int lineHeight = metrics.lineSpacing();
        const int hexX = 5 + metrics.horizontalAdvance('#') * 11;
        const int textX = hexX + metrics.horizontalAdvance('#') * (2 * m_charsPerRow + 2);
        const std::string& data = benchData();
        int y = lineHeight;
        for (std::int64_t i = m_row * m_charsPerRow; i < kDataSize && y < height() + lineHeight;
             i += m_charsPerRow, y += lineHeight) {
            const QByteArray bytes(data.data() + i,
                                   int(std::min<std::int64_t>(m_charsPerRow, kDataSize - i)));
            QByteArray text = bytes;
            for (char& c : text)
                if (static_cast<unsigned char>(c) < 33 || static_cast<unsigned char>(c) > 123)
                    c = '.';
            painter.drawText(5, y, QString::number(i));
            painter.drawText(hexX, y, QString::fromLatin1(bytes.toHex().toUpper()));
            painter.drawText(textX, y, QString::fromLatin1(text));
        }
    }

private:
    int m_charsPerRow;
    std::int64_t m_row { 0 };
    bool m_exposed { false };
};

void HexViewerScrollStepOver100MB(benchmark::State& state) {
    objc::AutoreleasePool closing;
    ShownViewer viewer;
    if (!viewer.ready()) {
        state.SkipWithError("the viewer was not shown and laid out");
        return;
    }
    QtDump yardstick(viewer.charsPerRow());
    if (!yardstick.exposed()) {
        state.SkipWithError("the yardstick was not exposed");
        return;
    }
    bench::InterleavedRounds rounds(state, viewer.topLevel(), &yardstick);
    std::int64_t row = 0;
    rounds.run(
        [&] {
            row = (row + kStepRows) % viewer.rows();
            viewer.scrollTo(row);
        },
        [&] { yardstick.scrollTo(row); });
    rounds.report("hex viewer", "QWidget yardstick");
}
BENCHMARK(HexViewerScrollStepOver100MB)->Unit(benchmark::kMillisecond)->UseManualTime();

void ClipboardPageShows100MB(benchmark::State& state) {
    objc::AutoreleasePool closing;
    // The clipboard holds the bench's bytes themselves, as another program's text would be held once.
    auto text = std::make_unique<QMimeData>();
    text->setData("text/plain;charset=utf-8", QByteArray::fromRawData(benchData().data(), kDataSize));
    QGuiApplication::clipboard()->setMimeData(text.release());
    bench::ShownPage<pasteboardPeeker> page(kHexWidth, kHexHeight);
    QtDump yardstick(page.page().HEXViewer1()->charsPerRow());
    if (!page.exposed() || !yardstick.exposed()) {
        state.SkipWithError("the page or the yardstick was not exposed");
        return;
    }
    id general = objc::send<id>(reinterpret_cast<id>(objc_getClass("NSPasteboard")), "generalPasteboard"_sel);
    bench::InterleavedRounds rounds(state, page.topLevel(), &yardstick);
    // The yardstick only shows the top of the same text again, which may repaint nothing.
    rounds.expect(1, 0);
    double peakAdded = 0;
    rounds.run(
        [&] {
            kivo::test::resetPeakResident();
            const long before = kivo::test::peakResidentKilobytes();
            page.page().setPasteBoard(rendo::New<bridge::OSObject>(general));
            page.paint();
            peakAdded = std::max(peakAdded, double(kivo::test::peakResidentKilobytes() - before) / 1024);
        },
        [&] { yardstick.scrollTo(0); });
    if (page.page().HEXViewer1()->rowCount < kDataSize / page.page().HEXViewer1()->charsPerRow())
        state.SkipWithError("the dump does not hold the clipboard's text");
    rounds.report("Clipboard page", "QWidget yardstick");
    state.counters["peak_MB_added"] = peakAdded;
}
BENCHMARK(ClipboardPageShows100MB)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace
