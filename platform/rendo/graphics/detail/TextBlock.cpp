#include "platform/rendo/graphics/detail/TextBlock.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextOption>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <vector>

namespace rendo::detail {

namespace {

// Unwrapped lines get room enough never to break.
constexpr double kUnlimitedWidth = 1e6;

QString withUnixLineEnds(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// A page draws a few dozen strings; past this many, or past this many bytes, the oldest block goes.
// A block larger than the whole budget is laid out at each use and never kept.
constexpr std::size_t kKeptBlocks = 48;
constexpr std::size_t kKeptBytes = 16u << 20;
// Shaped with its glyphs cached, a block holds some 37-40 bytes per character (its text, the
// glyphs, their advances, offsets and clusters), measured over texts of 100 to 1,000,000
// characters; its key holds the text once more. A little more is counted, and a fixed part.
constexpr std::size_t kBytesPerCharacter = 44;
constexpr std::size_t kBytesPerBlock = 1024;

std::atomic<std::uint64_t> s_layouts { 0 };

struct KeptBlock {
    QString text;
    QFont font;
    int dpiX { 0 };
    int dpiY { 0 };
    double wrapWidth { 0 };
    bool condense { false };
    std::shared_ptr<const TextBlock> block;
    std::size_t bytes { 0 };
};

struct KeptBlocks {
    // Newest first.
    std::vector<KeptBlock> blocks;
    std::size_t bytes { 0 };

    void dropOldest() {
        bytes -= blocks.back().bytes;
        blocks.pop_back();
    }
};

std::size_t estimatedBytes(const QString& text) {
    return kBytesPerBlock + kBytesPerCharacter * std::size_t(text.size());
}

// Emptied as the application goes, while the fonts its blocks hold still exist; never destroyed, so
// nothing is left to free after Qt's font engines went.
KeptBlocks& keptBlocks() {
    static auto* kept = new KeptBlocks();
    static bool emptiedAtQuit = false;
    if (!emptiedAtQuit) {
        emptiedAtQuit = true;
        qAddPostRoutine([] {
            keptBlocks() = KeptBlocks();
            emptiedAtQuit = false;
        });
    }
    return *kept;
}

} // namespace

std::shared_ptr<const TextBlock> TextBlock::shaped(const QString& text, const QFont& font,
                                                   const QPaintDevice* device, double wrapWidth,
                                                   bool condense) {
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        return std::make_shared<const TextBlock>(text, font, device, wrapWidth, condense);
    const int dpiX = device ? device->logicalDpiX() : 0;
    const int dpiY = device ? device->logicalDpiY() : 0;
    KeptBlocks& all = keptBlocks();
    std::vector<KeptBlock>& kept = all.blocks;
    const auto found = std::find_if(kept.begin(), kept.end(), [&](const KeptBlock& entry) {
        return entry.wrapWidth == wrapWidth && entry.condense == condense && entry.dpiX == dpiX &&
               entry.dpiY == dpiY && entry.text == text && entry.font == font;
    });
    if (found != kept.end()) {
        std::rotate(kept.begin(), found, found + 1);
        return kept.front().block;
    }
    auto block = std::make_shared<const TextBlock>(text, font, device, wrapWidth, condense);
    const std::size_t bytes = estimatedBytes(text);
    if (bytes > kKeptBytes)
        return block;
    while (!kept.empty() && (kept.size() == kKeptBlocks || all.bytes + bytes > kKeptBytes))
        all.dropOldest();
    kept.insert(kept.begin(), KeptBlock { text, font, dpiX, dpiY, wrapWidth, condense, block, bytes });
    all.bytes += bytes;
    return block;
}

std::size_t TextBlock::keptBytes() {
    return keptBlocks().bytes;
}

std::size_t TextBlock::keptBytesBound() {
    return kKeptBytes;
}

std::uint64_t TextBlock::layoutCount() {
    return s_layouts.load();
}

TextBlock::TextBlock(const QString& text, const QFont& font, const QPaintDevice* device, double wrapWidth,
                     bool condense)
    : m_layout(QString(), font, device)
    , m_lineSpacing(QFontMetricsF(font, device).lineSpacing()) {
    // Keep the shaped glyphs past endLayout: drawing would otherwise shape every line again.
    m_layout.setCacheEnabled(true);
    const bool limited = wrapWidth > 0;
    const QString lines = withUnixLineEnds(text);
    layOut(lines, limited && !condense, wrapWidth);
    // Most lines fit: they are shaped once, and cut and laid out again only when one is too wide.
    if (!limited || !condense || widestAdvance() <= wrapWidth)
        return;
    const QString shown = condensed(lines, font, device, wrapWidth);
    m_elided = shown != lines;
    if (m_elided)
        layOut(shown, false, wrapWidth);
}

QString TextBlock::condensed(const QString& text, const QFont& font, const QPaintDevice* device,
                             double width) {
    const QFontMetricsF metrics(font, device);
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = metrics.elidedText(line, Qt::ElideRight, width);
    return lines.join(QLatin1Char('\n'));
}

void TextBlock::layOut(QString lines, bool wrapping, double wrapWidth) {
    ++s_layouts;
    // QTextLayout breaks lines at the Unicode line separator only.
    lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
    m_layout.setText(lines);
    QTextOption option;
    option.setWrapMode(wrapping ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    m_layout.setTextOption(option);
    m_width = 0;
    m_lineCount = 0;
    m_layout.beginLayout();
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        line.setLineWidth(wrapping ? wrapWidth : kUnlimitedWidth);
        line.setPosition(QPointF(0, m_lineCount * m_lineSpacing));
        m_width = std::max(m_width, line.naturalTextWidth());
        ++m_lineCount;
    }
    m_layout.endLayout();
}

// The advance of the widest line with its trailing spaces, as eliding measures a line.
double TextBlock::widestAdvance() const {
    double widest = 0;
    for (int index = 0; index < m_layout.lineCount(); ++index)
        widest = std::max(widest, m_layout.lineAt(index).horizontalAdvance());
    return widest;
}

void TextBlock::draw(QPainter& painter, double x, double baseline) const {
    if (m_layout.lineCount() == 0)
        return;
    m_layout.draw(&painter, QPointF(x, baseline - m_layout.lineAt(0).ascent()));
}

} // namespace rendo::detail
