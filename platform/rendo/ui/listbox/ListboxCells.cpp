// Listbox: where its rows, cells and the texts the cells drew show, and the whole text of a cut cell
// as the tool tip while the pointer is over it.

#include "platform/rendo/ui/listbox/Listbox.h"

#include "platform/cocoa/coregraphics/CGGeometry.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/objc/ObjC.h"

#include <algorithm>

namespace rendo {

std::optional<NSRect> Listbox::cellInArea(std::int64_t column, std::int64_t row) const {
    const std::vector<int> widths = columnWidthsActual();
    if (row < 0 || row >= ListCount() || column < 0 || column >= std::int64_t(widths.size()) ||
        row < m_scrollPosition || row >= m_scrollPosition + pageRows() + 1)
        return std::nullopt;
    int left = 0;
    for (std::int64_t before = 0; before < column; ++before)
        left += widths[std::size_t(before)];
    return NSMakeRect(left, rowsTop() + double(row - m_scrollPosition) * m_rowHeight,
                      widths[std::size_t(column)], m_rowHeight);
}

// The area lies inside the border; the view counts from its bottom left.
NSRect Listbox::areaToView(NSRect area) const {
    const int frame = m_border ? 1 : 0;
    return NSMakeRect(area.origin.x + frame, Height() - (area.origin.y + frame + area.size.height),
                      area.size.width, area.size.height);
}

NSRect Listbox::rowRect(std::int64_t row) const {
    const std::optional<NSRect> first = cellInArea(0, row);
    if (!first)
        return NSZeroRect;
    return areaToView(NSMakeRect(0, first->origin.y, rowsWidth(), m_rowHeight));
}

NSRect Listbox::cellFrame(std::int64_t column, std::int64_t row) const {
    const std::optional<NSRect> cell = cellInArea(column, row);
    return cell ? areaToView(*cell) : NSZeroRect;
}

NSRect Listbox::cellTextFrame(std::int64_t column, std::int64_t row) const {
    const std::optional<NSRect> cell = cellInArea(column, row);
    const auto drawn = m_drawnTexts.find({ row, column });
    if (!cell || drawn == m_drawnTexts.end())
        return NSZeroRect;
    // Only what shows of the text within its cell.
    const NSRect& text = drawn->second.frame;
    const double left = std::max(text.origin.x, 0.0);
    const double top = std::max(text.origin.y, 0.0);
    const double right = std::min(text.origin.x + text.size.width, cell->size.width);
    const double bottom = std::min(text.origin.y + text.size.height, cell->size.height);
    if (right <= left || bottom <= top)
        return NSZeroRect;
    return areaToView(NSMakeRect(cell->origin.x + left, cell->origin.y + top, right - left, bottom - top));
}

void Listbox::noteTextDrawn(std::int64_t row, std::int64_t column, NSRect frame, bool elided) {
    const auto [entry, added] = m_drawnTexts.try_emplace({ row, column }, DrawnText { frame, elided });
    if (added)
        return;
    DrawnText& kept = entry->second;
    kept.frame = CGRectUnion(kept.frame, frame);
    kept.elided = kept.elided || elided;
}

// The area's points count from inside the border, as the rows' do.
void Listbox::hoveredAt(int x, int y) {
    const int frame = m_border ? 1 : 0;
    const std::int64_t row = rowAtPoint(x + frame, y + frame);
    const std::int64_t column = row < 0 ? -1 : columnAt(x);
    const auto drawn = m_drawnTexts.find({ row, column });
    const String tip = drawn != m_drawnTexts.end() && drawn->second.elided ? Cell(row, column) : Tooltip();
    id shown = objc::send<id>(nativeView(), "toolTip"_sel);
    id wanted = cocoa::makeNSString(tip.str());
    if (!shown || !objc::send<BOOL>(shown, "isEqualToString:"_sel, wanted))
        objc::send<void>(nativeView(), "setToolTip:"_sel, wanted);
}

} // namespace rendo
