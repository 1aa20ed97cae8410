#include "kit/util/appkit/ListboxRows.h"

#include "bridge/appkit/ThemeColors.h"
#include "bridge/core/AppKitShared.h"
#include "bridge/core/Geometry.h"
#include "bridge/core/OSVersionFlags.h"
#include "bridge/support/UtilSupport.h"
#include "platform/cocoa/appkit/drawing/AppKitDrawing.h"

namespace KIVO {

namespace {

void fillCell(rendo::Graphics& g, rendo::Color color) {
    g.setForeColor(color);
    g.FillRect(0, 0, g.Width(), g.Height());
}

// The cell's rectangle in AppKit's coordinates of the list's view, which count upward when the
// current context is not flipped.
Foundation::NSRect cellRectInView(const rendo::Listbox& list, const rendo::Graphics& g, std::int64_t row,
                                  std::int64_t column) {
    Foundation::NSRect rect {};
    rect.origin.x = 0;
    for (std::int64_t index = 0; index < column; ++index)
        rect.origin.x += list.Column(index)->WidthActual();
    rect.size.width = g.Width();
    rect.size.height = g.Height();
    rect.origin.y = double((row - list.ScrollPosition()) * std::int64_t(g.Height()));
    if (list.HasHeading())
        rect.origin.y += list.HeaderHeight();
    id context = objc::send<id>(reinterpret_cast<id>(AppKit::NSGraphicsContextClass), "currentContext"_sel);
    if (!objc::send<BOOL>(context, "isFlipped"_sel))
        rect.origin.y = list.Height() - (rect.origin.y + rect.size.height);
    return rect;
}

} // namespace

void drawAlternatingRows(const rendo::Ref<rendo::Listbox>& list, const rendo::Ref<rendo::Graphics>& g,
                         std::int64_t row, std::int64_t column) {
    required(list, "The list box is Nil.");
    rendo::Graphics& cell = required(g, "The Graphics is Nil.");
    if (macOSThemeColors::needsUpdating)
        macOSThemeColors::updateColors();
    fillCell(cell, macOSThemeColors::listRowBackgroundColor);
    if (row % 2 == 1)
        fillCell(cell, macOSThemeColors::listRowAltBackgroundColor);
}

void clearCellBackground(const rendo::Ref<rendo::Listbox>& list, const rendo::Ref<rendo::Graphics>& g,
                         std::int64_t row, std::int64_t column) {
    const rendo::Listbox& box = required(list, "The list box is Nil.");
    rendo::Graphics& cell = required(g, "The Graphics is Nil.");
    if (KIVO::operatingSystemisAtLeastMojave) {
        cell.ClearRect(0, 0, cell.Width(), cell.Height());
        return;
    }
    const Foundation::NSRect rect = cellRectInView(box, cell, row, column);
    objc::send<void>(objc::send<id>(reinterpret_cast<id>(AppKit::NSColorClass), "clearColor"_sel), "set"_sel);
    NSRectFill(rect);
}

} // namespace KIVO
