// VqListboxForAqua: controls embedded in rows. The row tag keeps Pair(tag, Pair(control, alignment));
// these operations change only the outer Right, through the base's own row tag.
//
// Placement, b = 1 with a border, h the heading's height when shown, c0 column 0's alignment offset,
// e = 15 for expandable rows, i = 14 for inset rows, s = 0 with overlay scroll bars else 16:
//   Top  = list Top + b + h + (row − scrollPosition) × RowHeight + (RowHeight − Height) / 2
//   Left = list Left + b + c0 + e + 4                                    (left)
//        = list Left + list Width − (Width + 8 + 2b + i + s + 4)          (right)
// Fractions are dropped. A left control moves the row's first-column text right by its width + 4.

#include "kit/lists/VqListboxForAqua.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/Pair.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/graphics/Picture.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kExpandableRoom = 15;
constexpr double kInsetRoom = 14;
constexpr double kLegacyBarBeside = 16;
// The framework list's text inset, and the room kept between a caption and a control.
constexpr double kTextInset = 4;
constexpr double kCaptionGapBeforeControl = 4;

std::string rowText(std::int64_t row) {
    return "Row " + std::to_string(row);
}

} // namespace

std::optional<VqListboxForAqua::RowControlEntry> VqListboxForAqua::rowControlEntry(std::int64_t row) const {
    const rendo::Variant tag = Listbox::RowTagAt(row);
    if (tag.IsNull())
        return std::nullopt;
    const rendo::Variant right = rendo::Cast<rendo::Pair>(tag)->Right();
    if (right.IsNull())
        return std::nullopt;
    auto inner = rendo::Cast<rendo::Pair>(right);
    return RowControlEntry { inner, rendo::Cast<rendo::RectControl>(inner->Left()),
                             rowControlAlignmentValues(inner->Right().IntegerValue()) };
}

void VqListboxForAqua::rowControlUpdateLocation(std::int64_t row,
                                                const rendo::Ref<rendo::RectControl>& control,
                                                rowControlAlignmentValues alignment) {
    if (!control->Visible()) {
        visibleControls.push_back(rendo::New<rendo::Pair>(control, row));
        control->setVisible(true);
    }
    const double border = hasBorder() ? 1 : 0;
    const double heading = HasHeader() ? HeaderHeight() : 0;
    const double columnOffset = ColumnAlignmentOffsetAt(0);
    const double expandable = allowExpandableRows() ? kExpandableRoom : 0;
    const double inset = mEffectiveRowStyle == rowStyleValues::Inset ? kInsetRoom : 0;
    const double bar = mOverlaysContent ? 0 : kLegacyBarBeside;
    const std::int64_t rowTop = (row - scrollPosition()) * RowHeight();
    const int top = int(Top() + border + heading + double(rowTop) + (RowHeight() - control->Height()) / 2.0);
    const bool left = alignment == rowControlAlignmentValues::Left;
    const int leftEdge = left ? int(Left() + border + columnOffset + expandable + 4)
                              : int(Left() + Width() - (control->Width() + 8 + 2 * border + inset + bar + 4));
    // Unchanged places are not written again: painting calls this for every cell of the row.
    if (control->Top() != top)
        control->setTop(top);
    if (control->Left() != leftEdge)
        control->setLeft(leftEdge);
    setCellAlignmentOffsetAt(row, 0, ColumnAlignmentOffsetAt(0) + (left ? control->Width() + 4 : 0));
}

std::int64_t VqListboxForAqua::endOfWholeRows() const {
    const double rowsHeight = Height() - (HasHeader() ? HeaderHeight() : 0);
    return std::int64_t(double(scrollPosition()) + rowsHeight / RowHeight());
}

// The list changed size or scrolled: a paint would place the controls only as it draws them, and Qt
// draws them where they stood as that paint began (a person saw them there after the window manager
// resized the window). A move of the list carries its controls along.
void VqListboxForAqua::placeShownRowControls() {
    const std::int64_t end = std::min(ListCount(), endOfWholeRows() + 1);
    for (std::int64_t row = scrollPosition(); row < end; ++row)
        if (const auto entry = rowControlEntry(row); entry && entry->control->Visible())
            rowControlUpdateLocation(row, entry->control, entry->alignment);
}

void VqListboxForAqua::resized() {
    Listbox::resized();
    placeShownRowControls();
}

void VqListboxForAqua::hideRowControlsOutOfSight() {
    const std::int64_t last = endOfWholeRows();
    for (auto index = std::ptrdiff_t(visibleControls.size()) - 1; index >= 0; --index) {
        const rendo::Ref<rendo::Pair>& entry = visibleControls[std::size_t(index)];
        const std::int64_t shownRow = entry->Right().IntegerValue();
        if (scrollPosition() <= shownRow && shownRow < last)
            continue;
        rendo::Cast<rendo::RectControl>(entry->Left())->setVisible(false);
        visibleControls.erase(visibleControls.begin() + index);
    }
}

// The paint that follows reports the scroll (flash, scrollChanged) as before.
void VqListboxForAqua::scrollPositionChanged() {
    hideRowControlsOutOfSight();
    placeShownRowControls();
}

// The control is drawn over the last column's right end; the framework list would draw the text up to
// the cell's edge, under it. The picture of a single column is drawn as the framework list draws it.
bool VqListboxForAqua::onCellTextPaint(rendo::Ref<rendo::Graphics> g, std::int64_t row, std::int64_t column,
                                       int x, int y) {
    auto self = weak_from_this();
    if (Listbox::onCellTextPaint(g, row, column, x, y) || self.expired() || row >= ListCount())
        return true;
    const auto entry = rowControlEntry(row);
    if (column != ColumnCount() - 1 || !entry || entry->alignment != rowControlAlignmentValues::Right ||
        !entry->control->Visible())
        return false;
    double cellLeft = Left() + (hasBorder() ? 1 : 0);
    for (std::int64_t before = 0; before < column; ++before)
        cellLeft += Column(before)->WidthActual();
    const double limit = entry->control->Left() - cellLeft - kCaptionGapBeforeControl;
    if (const auto picture = column == 0 ? RowPicture(row) : nullptr)
        g->DrawPicture(picture, x - picture->Width() - kTextInset,
                       std::floor((g->Height() - picture->Height()) / 2));
    g->DrawText(Cell(row, column), x, y, limit - x, true);
    return true;
}

void VqListboxForAqua::rowControlAdd(std::int64_t row, const rendo::Ref<rendo::RectControl>& control,
                                     rowControlAlignmentValues alignment) {
    if (rowControlEntry(row))
        throw rendo::InvalidParentException(rowText(row) + " already has a control");
    if (!control)
        throw rendo::NilObjectException("A row control cannot be Nil.");
    control->setParent(std::static_pointer_cast<rendo::RectControl>(shared_from_this()));
    control->setVisible(false);
    rowControlUpdateLocation(row, control, alignment);
    Listbox::setRowTagAt(row, rendo::New<rendo::Pair>(
                                  outerTag(row), rendo::New<rendo::Pair>(control, std::int64_t(alignment))));
}

// The control stays in the list, hidden; the row's text keeps its offset.
void VqListboxForAqua::rowControlRemove(std::int64_t row) {
    auto entry = rowControlEntry(row);
    if (!entry)
        throw rendo::NilObjectException(rowText(row) + " has no control to remove.");
    entry->control->setVisible(false);
    Listbox::setRowTagAt(row, rendo::New<rendo::Pair>(outerTag(row), rendo::Variant()));
}

rendo::Ref<rendo::RectControl> VqListboxForAqua::rowControl(std::int64_t row) {
    auto entry = rowControlEntry(row);
    return entry ? entry->control : nullptr;
}

VqListboxForAqua::rowControlAlignmentValues VqListboxForAqua::rowControlAlignment(std::int64_t row) {
    auto entry = rowControlEntry(row);
    return entry ? entry->alignment : rowControlAlignmentValues::Left;
}

// The same inner Pair moves; a shown control's visibleControls entry moves to the new row, so the
// scroll sweep hides it only when that row leaves the sight (it hid a control still in sight whose
// old row had left).
void VqListboxForAqua::rowControlMoveToRow(std::int64_t fromRow, std::int64_t toRow) {
    auto entry = rowControlEntry(fromRow);
    if (!entry)
        throw rendo::InvalidParentException(rowText(fromRow) + " doesn't have a control");
    if (rowControlEntry(toRow))
        throw rendo::InvalidParentException(rowText(toRow) + " already has a control");
    Listbox::setRowTagAt(fromRow, rendo::New<rendo::Pair>(outerTag(fromRow), rendo::Variant()));
    Listbox::setRowTagAt(toRow, rendo::New<rendo::Pair>(outerTag(toRow), entry->inner));
    for (auto& shown : visibleControls)
        if (rendo::Cast<rendo::RectControl>(shown->Left()) == entry->control)
            shown = rendo::New<rendo::Pair>(entry->control, toRow);
    rowControlUpdateLocation(toRow, entry->control, entry->alignment);
}
