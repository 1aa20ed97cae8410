#pragma once

// HEXViewer: a hex dump of a block of bytes in three columns (the offset at which each row starts,
// the row's bytes as hex digits, the same bytes as text) in "Menlo" 13, scrolled by whole rows. It
// paints only text, no background. Each byte costs three character widths, so the bytes per row
// follow from the width alone; the layout is worked out again only when the view's size or the
// data changes (resizeChecker), so a scroll step repaints without it. Only the rows in view (and
// one past the bottom) are read and drawn, whatever the data size. Bytes held elsewhere (setBytes)
// are not copied at all but read a row at a time, so a dump of 100 MB costs no second 100 MB.
//
// The position moves with the wheel (deltaY rows, reported as not handled), with the navigation
// keys the owner forwards to handleKeyDown and with the owner's scroll bar (myScrollbar), whose
// Maximum the layout writes and whose Value follows every move. Drag selection is not offered: a
// press is never taken.

#include "platform/rendo/ui/Canvas.h"
#include "platform/rendo/ui/controls/ScrollBar.h"

#include <cstdint>
#include <memory>
#include <vector>

class HEXViewer : public rendo::Canvas {
public:
    // What the layout needs of the font: the width of "#" and the height of a line.
    struct FontMetrics {
        double singleChar { 0 };
        double textHeight { 0 };
    };
    // One row of the dump as drawn, its three texts on the baseline y.
    struct Row {
        rendo::String label;
        rendo::String hex;
        rendo::String text;
        int y { 0 };
    };

    // Bytes the viewer shows without holding a copy; it reads only the rows in view.
    class Bytes {
    public:
        virtual ~Bytes() = default;
        virtual std::int64_t size() const = 0;
        // `length` bytes from `offset`, the range lying within the size.
        virtual rendo::String read(std::int64_t offset, std::int64_t length) const = 0;
    };

    static constexpr const char* kFontName = "Menlo";
    static constexpr double kFontSize = 13;

    HEXViewer();

    rendo::String data() const;
    // Copies the bytes, lays out anew at the next paint and goes back to row 0.
    void setData(const rendo::String& bytes);
    // As setData, reading the bytes where they are held; nullptr shows nothing, as before any data.
    void setBytes(std::shared_ptr<const Bytes> bytes);
    std::int64_t scrollPosition() const { return mscrollPosition; }
    // Limited to 0 ... Max(rowCount - visibleRows, 0); a move repaints and brings the scroll bar's
    // Value along when it differs.
    void setScrollPosition(std::int64_t position);
    rendo::Ref<rendo::ScrollBar> myScrollbar() const { return mmyScrollbar.lock(); }
    void setMyScrollbar(const rendo::Ref<rendo::ScrollBar>& scrollBar) { mmyScrollbar = scrollBar; }

    // Written by the layout step of a paint.
    std::int64_t rowCount = 0;
    std::int64_t visibleRows = 0;

    int charsPerRow() const { return m_charsPerRow; }
    int hexOffset() const { return m_hexOffset; }
    int asciiOffset() const { return m_asciiOffset; }

    // Home, End, Page Up, Page Down, Up and Down move the position; True only when it moved.
    bool handleKeyDown(const rendo::String& key);
    // Every byte below 33 ("!") or above 123 ("{") becomes ".", so each byte shows as one character.
    virtual void cleanData(rendo::String& s) const;

    // The rows a paint draws at the current position and layout: at most visibleRows + 1.
    std::vector<Row> rowsInView() const;

protected:
    // The font's metrics as the graphics measures them; a paint asks once.
    virtual FontMetrics measureFont(rendo::Graphics& g) const;

    void onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>> areas) override;
    bool onMouseWheel(int x, int y, int deltaX, int deltaY) override;
    bool onKeyDown(rendo::String key) override { return handleKeyDown(key); }
    bool onMouseDown(int, int) override { return false; }

    // The view's size at the last layout step, "width:height"; empty lays out at the next paint.
    rendo::String resizeChecker;

private:
    void layOut(double graphicsWidth);
    // The view's size as resizeChecker records it.
    rendo::String sizeKey() const;

    std::shared_ptr<const Bytes> mdata;
    std::int64_t mscrollPosition = 0;
    std::weak_ptr<rendo::ScrollBar> mmyScrollbar;
    FontMetrics m_metrics;
    int m_charsPerRow = 1;
    int m_hexOffset = 0;
    int m_asciiOffset = 0;
    int m_maxPositionMarker = 0;
};
