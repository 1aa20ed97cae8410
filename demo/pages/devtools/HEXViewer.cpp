#include "demo/pages/devtools/HEXViewer.h"

#include "platform/rendo/core/MemoryBlock.h"
#include "platform/rendo/core/NumberText.h"
#include "platform/rendo/core/TextCodecs.h"
#include "platform/rendo/graphics/Graphics.h"

#include <algorithm>
#include <cmath>

namespace {

const rendo::String kOffsetPattern = "###,###,###,###,###";
constexpr int kMargin = 5;

enum KeyCode : unsigned char { kHome = 1, kEnd = 4, kPageUp = 11, kPageDown = 12, kUp = 30, kDown = 31 };

// The offset right-aligned in a column of `width` characters.
rendo::String offsetLabel(std::int64_t offset, int width) {
    const std::string label = std::string(23, ' ') + rendo::Format(double(offset), kOffsetPattern).bytes();
    return rendo::String(
        label.substr(label.size() - std::size_t(std::min<std::size_t>(width, label.size()))));
}

// The viewer's own copy of bytes given as a string.
class CopiedBytes final : public HEXViewer::Bytes {
public:
    explicit CopiedBytes(const rendo::String& bytes)
        : m_block(bytes) {}
    std::int64_t size() const override { return m_block.Size(); }
    rendo::String read(std::int64_t offset, std::int64_t length) const override {
        return m_block.StringValue(offset, length);
    }

private:
    rendo::MemoryBlock m_block;
};

} // namespace

HEXViewer::HEXViewer() {
    Paint.keep();
}

rendo::String HEXViewer::data() const {
    if (!mdata)
        return rendo::String();
    return mdata->read(0, mdata->size());
}

void HEXViewer::setData(const rendo::String& bytes) {
    setBytes(std::make_shared<CopiedBytes>(bytes));
}

void HEXViewer::setBytes(std::shared_ptr<const Bytes> bytes) {
    mdata = std::move(bytes);
    resizeChecker = rendo::String();
    setScrollPosition(0);
    Invalidate(false);
}

void HEXViewer::setScrollPosition(std::int64_t position) {
    position =
        std::min(std::max<std::int64_t>(position, 0), std::max<std::int64_t>(rowCount - visibleRows, 0));
    if (position == mscrollPosition)
        return;
    mscrollPosition = position;
    Invalidate(false);
    if (auto bar = myScrollbar(); bar && bar->Value() != position)
        bar->setValue(position);
}

bool HEXViewer::handleKeyDown(const rendo::String& key) {
    if (key.IsEmpty())
        return false;
    const std::int64_t before = mscrollPosition;
    switch (static_cast<unsigned char>(key.bytes().front())) {
    case kHome:
        setScrollPosition(0);
        break;
    case kEnd:
        setScrollPosition(rowCount - visibleRows);
        break;
    case kPageUp:
        setScrollPosition(mscrollPosition - (visibleRows - 2));
        break;
    case kPageDown:
        setScrollPosition(mscrollPosition + (visibleRows - 2));
        break;
    case kUp:
        setScrollPosition(mscrollPosition - 1);
        break;
    case kDown:
        setScrollPosition(mscrollPosition + 1);
        break;
    default:
        return false;
    }
    return mscrollPosition != before;
}

void HEXViewer::cleanData(rendo::String& s) const {
    std::string bytes = s.bytes();
    for (char& byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        if (code < 33 || code > 123)
            byte = '.';
    }
    s = rendo::String(std::move(bytes), rendo::TextEncoding::ASCII);
}

bool HEXViewer::onMouseWheel(int, int, int, int deltaY) {
    setScrollPosition(mscrollPosition + deltaY);
    return false;
}

HEXViewer::FontMetrics HEXViewer::measureFont(rendo::Graphics& g) const {
    return { g.StringWidth("#"), g.TextHeight() };
}

// The layout step: columns, bytes per row, the row counts and the scroll bar's Maximum. A view too
// narrow for one byte still gets one byte per row, so the row walk always advances.
void HEXViewer::layOut(double graphicsWidth) {
    const double singleChar = m_metrics.singleChar;
    const auto columnCount = std::int64_t(std::floor((graphicsWidth - 10) / singleChar));
    m_maxPositionMarker = int(rendo::Format(double(mdata->size()), kOffsetPattern).bytes().size());
    const std::int64_t remainder = columnCount - (m_maxPositionMarker + 4);
    m_charsPerRow = int(std::max<std::int64_t>(std::int64_t(std::floor(double(remainder) / 3)), 1));
    m_hexOffset = int(kMargin + singleChar * (m_maxPositionMarker + 2));
    m_asciiOffset = int(m_hexOffset + singleChar * (2 * m_charsPerRow + 2));
    resizeChecker = sizeKey();
    rowCount = std::int64_t(std::ceil(double(mdata->size()) / m_charsPerRow)) + 1;
    visibleRows = std::int64_t(std::ceil(Height() / m_metrics.textHeight));
    if (auto bar = myScrollbar())
        bar->setMaximum(rowCount - visibleRows);
}

std::vector<HEXViewer::Row> HEXViewer::rowsInView() const {
    std::vector<Row> rows;
    if (!mdata)
        return rows;
    const std::int64_t size = mdata->size();
    const std::int64_t first = std::max<std::int64_t>(mscrollPosition * m_charsPerRow, 0);
    const std::int64_t last = std::min(visibleRows * m_charsPerRow + first, size);
    double y = std::trunc(m_metrics.textHeight);
    for (std::int64_t i = first; i <= last; i += m_charsPerRow) {
        const rendo::String bytes = mdata->read(i, std::min<std::int64_t>(m_charsPerRow, size - i));
        rendo::String text = bytes;
        cleanData(text);
        rows.push_back(
            { offsetLabel(i, m_maxPositionMarker), rendo::EncodeHex(bytes), std::move(text), int(y) });
        y = std::trunc(y + m_metrics.textHeight);
    }
    return rows;
}

rendo::String HEXViewer::sizeKey() const {
    return rendo::Str(std::int64_t(Width())) + ":" + rendo::Str(std::int64_t(Height()));
}

void HEXViewer::onPaint(rendo::Ref<rendo::Graphics> graphics, std::vector<rendo::Ref<rendo::Rect>>) {
    rendo::Graphics& g = *graphics;
    g.setDrawingColor(rendo::Color::TextColor());
    g.setTextFont(kFontName);
    g.setTextSize(kFontSize);
    if (!mdata)
        return;
    m_metrics = measureFont(g);
    // A font that measures nothing (none installed) cannot lay out rows; drawing waits for one.
    if (!(m_metrics.singleChar > 0 && m_metrics.textHeight > 0))
        return;
    if (resizeChecker != sizeKey())
        layOut(g.Width());
    for (const Row& row : rowsInView()) {
        g.DrawString(row.label, kMargin, row.y);
        g.DrawString(row.hex, m_hexOffset, row.y);
        g.DrawString(row.text, m_asciiOffset, row.y);
    }
}
