#pragma once

// VqSourceList: the sidebar list. One column of header rows and item rows; each row's framework tag
// holds Nil or its VqSourceListAttributes (the caller's tag, icon, badge, tint and row control), and
// the row accessors answer from that record. Scrolled by a hosting VqScrollView, whose moving
// highlight shows the selected row; without one the list fills the selected row itself.
//
// Size modes set the row height, text size, icon box and caption offset, Wide or Inset after the
// hosting scroll view's selection style (Inset only when it is Inset):
//
// | size in force | text size          | Wide row / icon | Inset row / icon | textLeft W / I | iconOffset |
// |---------------|--------------------|-----------------|------------------|----------------|------------|
// | 0 Medium      | system font size   | 26 / 18         | 28 / 20          | 36 / 42        | 4          |
// | 1 Small       | small system size  | 22 / 16         | 24 / 16          | 34 / 38        | 3 / 4      |
// | 2 Large       | system size, 15 I  | 32 / 24         | 32 / 24          | 46 / 50        | 4          |
// | 3 App Store   | 18                 | 42 / 26         | 42 / 26          | 48 / 52        | 8          |
//
// The icon's left edge is 18 (Wide) or 22 (Inset). System (4) follows the user default
// "NSTableViewDefaultSizeMode", read at each application: 1 Small, 0 or 2 Medium, 3 Large; any other
// value leaves the metrics as they were.
//
// Clicks (MouseDown, which the list keeps from its owner):
//
// | press                          | selection         | Change | answer              |
// |--------------------------------|-------------------|--------|---------------------|
// | contextual                     | unchanged         | no     | False (list's own)  |
// | below the last row             | none              | if one | True                |
// | a row whose record is          | unchanged         | no     | True                |
// | unselectable (every header)    |                   |        |                     |
// | any other row                  | that row          | if new | True                |
//
// A drag after the press selects nothing further. Events: the framework's Open and Change are
// raised again after the list's own work; CellTextPaint is the owner's cellTextPaint, raised for
// each cell before the list draws it (True: the owner drew it). updateIcons is UpdateIcons, the
// method of that name raises it. Main thread only.

#include "bridge/core/Geometry.h"
#include "kit/lists/VqSourceListAttributes.h"
#include "kit/native/ListBoxForScrollView.h"

#include "kit/notifications/vqNotificationCenter.h"

class VqSourceList : public ListBoxForScrollView, public vqNotificationListener {
public:
    enum class listsizeValues : std::int64_t { Medium = 0, Small = 1, Large = 2, AppStore = 3, System = 4 };

    rendo::Event<void(), VqSourceList> layoutChanged { this, "layoutChanged" };
    rendo::Event<void(), VqSourceList> UpdateIcons { this, "updateIcons" };

    VqSourceList();

    // Row records. rowAttributes makes a record when the row has none; the rest only read.
    rendo::Ref<VqSourceListAttributes> rowAttributes(std::int64_t row);
    void setRowAttributes(std::int64_t row, const rendo::Ref<VqSourceListAttributes>& attributes);
    // The caller's tag; Nil without a record, and reading never makes one.
    rendo::Variant RowTag(std::int64_t row) const override;
    void setRowTag(std::int64_t row, const rendo::Variant& value) override;
    rendo::Variant RowTagAt(std::int64_t row) const override { return RowTag(row); }
    void setRowTagAt(std::int64_t row, const rendo::Variant& value) override { setRowTag(row, value); }

    // The icon. Reading makes a record. Setting redraws the row.
    id NSImage(std::int64_t row);
    void setNSImage(std::int64_t row, id image);
    // A new picture of the icon at its size, at each call; Nil without one.
    rendo::Ref<rendo::Picture> RowPicture(std::int64_t row) override;
    rendo::Ref<rendo::Picture> RowImageAt(std::int64_t row) override { return RowPicture(row); }
    // The picture becomes the row's icon, marked a template image when asked; no redraw.
    // NilObjectException for Nil (a row without a record has an empty one by then).
    void setRowPicture(std::int64_t row, bool isTemplate, const rendo::Ref<rendo::Picture>& picture);
    using ListBoxForScrollView::setRowPicture;
    void setRowImageAt(std::int64_t row, const rendo::Ref<rendo::Picture>& picture) override;

    // Nil without a record; setting redraws the row.
    rendo::Ref<rendo::Picture> rowBadge(std::int64_t row) const;
    void setRowBadge(std::int64_t row, const rendo::Ref<rendo::Picture>& badge);

    void addHeader(const rendo::String& caption);
    // icon and badge may be Nil.
    void addItem(const rendo::String& caption, const rendo::Variant& tag,
                 const rendo::Ref<rendo::Picture>& icon, const rendo::Ref<rendo::Picture>& badge);

    // Asks the owner to assign the icons again.
    void updateIcons() { onUpdateIcons(); }
    void notificationReceived(const rendo::String& name, const rendo::Variant& value,
                              const rendo::Variant& sender) override;

    listsizeValues size() const { return msize; }
    // Applies the mode, also when it is the current one.
    void setSize(listsizeValues size);
    listsizeValues effectiveSize() const { return meffectiveSize; }
    // The row drawn with the highlight ring; -1 for none. Ignored until the list is open.
    std::int64_t highlightRowID() const { return mhighlightRowID; }
    void setHighlightRowID(std::int64_t row);
    bool vibrantLabels() const { return mvibrantLabels; }
    void setVibrantLabels(bool vibrant);

    // What the size mode set, for tests: the icon box, the caption's left edge, the icon's offset
    // in its row, and whether the list fills the selected row itself.
    Foundation::NSRect iconBoxForTesting() const { return dRect; }
    int textLeftForTesting() const { return textLeft; }
    int iconOffsetForTesting() const { return iconOffset; }
    bool drawsRowSelectionForTesting() const { return drawRowSelection; }
    // The shared selection colours (nil until the first list opens); reset forgets them.
    static std::pair<id, id> selectionColorsForTesting() {
        return { selectionColorActive, selectionColorInActive };
    }
    static void resetSelectionColorsForTesting() { selectionColorActive = selectionColorInActive = nil; }

protected:
    virtual void onLayoutChanged() { layoutChanged.raise(); }
    virtual void onUpdateIcons() { UpdateIcons.raise(); }
    void onOpen() override;
    void onChange() override;
    bool onMouseDown(int x, int y) override;
    void onMouseDrag(int, int) override {}
    void onScrollViewSet() override;
    void onScrollViewStyleChanged() override { setSize(msize); }
    bool onCellBackgroundPaint(rendo::Ref<rendo::Graphics> g, std::int64_t row, std::int64_t column) override;
    bool onCellTextPaint(rendo::Ref<rendo::Graphics> g, std::int64_t row, std::int64_t column, int x,
                         int y) override;
    // The arrow keys pass over headers, as clicks do.
    bool isRowSelectable(std::int64_t row) const override;

private:
    // The record in the row's tag, Nil when it has none.
    rendo::Ref<VqSourceListAttributes> storedAttributes(std::int64_t row) const;
    void updateSelection();
    listsizeValues resolvedSize(listsizeValues size) const;

    // Cell painting (VqSourceListPainting.cpp).
    struct CellState;
    void updateHeaderTextColor();
    void paintBadge(rendo::Graphics& g, const VqSourceListAttributes& record, CellState& cell) const;
    void paintHeader(rendo::Graphics& g, std::int64_t row, const CellState& cell) const;
    void paintIcon(const rendo::Ref<rendo::Graphics>& g, std::int64_t row,
                   const VqSourceListAttributes& record, const CellState& cell);
    void placeRowControl(std::int64_t row, const rendo::Ref<rendo::RectControl>& control);

    Foundation::NSRect dRect {};
    listsizeValues msize { listsizeValues::Medium };
    int textLeft { 0 };
    int iconOffset { 0 };
    std::int64_t mhighlightRowID { -1 };
    listsizeValues meffectiveSize { listsizeValues::Medium };
    bool drawRowSelection { false };
    // Fetched by the first list that opens and kept for the run; every list uses them.
    static id selectionColorActive;
    static id selectionColorInActive;
    rendo::Color headerTextColor;
    bool mvibrantLabels { false };
};
