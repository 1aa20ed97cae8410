#pragma once

// Text laid out the way Graphics draws it: lines one line spacing apart, broken at line ends and,
// with a wrap width, at word boundaries (or inside a word too long for the width); with `condense`,
// each line is cut to the wrap width with an ellipsis instead of being wrapped. Internal to
// platform/rendo: Graphics draws and measures with it, a Label measures its text with it.

#include <QFont>
#include <QTextLayout>

#include <cstddef>
#include <cstdint>
#include <memory>

class QPaintDevice;
class QPainter;

namespace rendo::detail {

class TextBlock {
public:
    // Fonts are resolved for `device`, so sizes come out the same when drawn on it.
    TextBlock(const QString& text, const QFont& font, const QPaintDevice* device, double wrapWidth,
              bool condense);

    // The block for these arguments on the main thread is one of the last few laid out there, kept:
    // a view measures its strings and draws them, at every paint, and shaping was most of the cost.
    // What is kept is bounded in bytes too, reckoned from the texts' lengths. Other threads get a new
    // block each time.
    static std::shared_ptr<const TextBlock> shaped(const QString& text, const QFont& font,
                                                   const QPaintDevice* device, double wrapWidth,
                                                   bool condense);
    // Blocks laid out so far in the process (for tests).
    static std::uint64_t layoutCount();
    // The bytes the kept blocks are reckoned to hold, and the bound on them (for tests).
    static std::size_t keptBytes();
    static std::size_t keptBytesBound();

    // The width of the widest line.
    double width() const { return m_width; }
    double height() const { return m_lineCount * m_lineSpacing; }
    // Some line was cut short with an ellipsis to fit the width.
    bool isElided() const { return m_elided; }
    // The first line's baseline at `baseline`.
    void draw(QPainter& painter, double x, double baseline) const;

private:
    static QString condensed(const QString& text, const QFont& font, const QPaintDevice* device,
                             double width);
    void layOut(QString lines, bool wrapping, double wrapWidth);
    double widestAdvance() const;

    QTextLayout m_layout;
    double m_lineSpacing { 0 };
    double m_width { 0 };
    int m_lineCount { 0 };
    bool m_elided { false };
};

} // namespace rendo::detail
