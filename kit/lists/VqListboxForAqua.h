#pragma once

// VqListboxForAqua: a framework list box with a native look. The list is transparent; native boxes
// behind it draw the list's background (one colour, alternating rows or none) and one box per
// visible row, square (wide rows) or rounded and 10 points in (inset rows). Its own scroll bar
// (the list view's RDOScroller) answers to this list as its NSScrollerDelegate and, in the overlay
// styles, fades 2000 ms after the list last scrolled or the pointer left it. Controls may sit at
// either end of a row; the owner hears which row the pointer is over.
//
// The background box (one retain, the list's) is made in Open and put behind the list, at the
// list's frame less its heading (or less 1 point without one), by the first paint of the top-left
// visible cell; it holds the row boxes (slot 0 the top row), which the list owns as well, laid out
// again whenever the box's size changed, its own resizing with the list's included. Close
// takes them all out of the window and releases them. Before Open, and after Close, the setters
// store their values and touch no box.
//
// Row tags: the framework row tag of every row is Nil or Pair(tag, Nil or Pair(control, alignment)).
// RowTag/RowTagAt, which every caller of the list reaches, read and write the outer Left; the row
// control operations the outer Right, through the base's own accessors.
//
// Events the class handles itself and raises again for its owner under the same name: Open (last
// step of its opening), MouseEnter, MouseExit, MouseMove, GotFocus, LostFocus, ExpandRow. It keeps
// Close, CellBackgroundPaint and DisclosureWidgetPaint. Pointer events in order:
//
// | input                           | raised                                                        |
// |---------------------------------|---------------------------------------------------------------|
// | enters                          | (hide countdown cancelled) MouseEnter                         |
// | moves                           | MouseMove; on a new row mouseExitedRow(old ≥ 0), mouseEnteredRow(new,
// -1 too) | | leaves                          | (countdown started) MouseExit, then mouseExitedRow(last) when
// over a row |
//
// Main thread only.

#include "bridge/core/AppKitTypes.h"
#include "bridge/core/Geometry.h"
#include "kit/native/FadeCountdown.h"
#include "platform/rendo/core/Pair.h"
#include "platform/rendo/system/Timer.h"
#include "platform/rendo/ui/listbox/Listbox.h"

#include <cstdint>
#include <optional>
#include <vector>

class VqListboxForAqua : public rendo::Listbox, public NSScrollerDelegate {
public:
    enum class backgroundStyleValues : std::int64_t { Single = 0, Alternating = 1, Transparent = 2 };
    enum class rowStyleValues : std::int64_t { Wide = 0, Inset = 1, Automatic = 2 };
    enum class rowControlAlignmentValues : std::int64_t { Left = 0, Right = 1 };
    using ScrollerStyle = AppKit::NSScrollerStyleValue;

    rendo::Event<bool(rendo::Ref<rendo::Graphics> g, std::int64_t row, std::int64_t column), VqListboxForAqua>
        cellBackgroundPainta { this, "cellBackgroundPainta" };
    rendo::Event<void(), VqListboxForAqua> styleChanged { this, "styleChanged" };
    rendo::Event<void(std::int64_t row), VqListboxForAqua> mouseEnteredRow { this, "mouseEnteredRow" };
    rendo::Event<void(std::int64_t row), VqListboxForAqua> mouseExitedRow { this, "mouseExitedRow" };
    rendo::Event<void(), VqListboxForAqua> scrollChanged { this, "scrollChanged" };

    // Inset from the left and right edges of inset rows.
    static constexpr double kInset = 10;

    VqListboxForAqua();
    ~VqListboxForAqua() override;

    backgroundStyleValues backgroundStyle() const { return mBackgroundStyle; }
    void setBackgroundStyle(backgroundStyleValues style);
    ScrollerStyle scrollbarStyle() const { return mScrollbarStyle; }
    void setScrollbarStyle(ScrollerStyle style);
    bool visible() const { return Visible(); }
    std::int64_t scrollPosition() const { return ScrollPosition(); }
    // A Color, or Nil (or anything else) for the first alternating content background colour.
    const rendo::Variant& backgroundColor() const { return mbackgroundColor; }
    void setBackgroundColor(const rendo::Variant& color);
    rowStyleValues rowStyle() const { return mrowStyle; }
    void setRowStyle(rowStyleValues style);
    // A Color, or Nil (or anything else) for the system's selected content background colour.
    const rendo::Variant& selectionColor() const { return mselectionColor; }
    void setSelectionColor(const rendo::Variant& color);
    bool hasBorder() const { return Border(); }
    void setHasBorder(bool border);
    double insetValue() const { return mEffectiveRowStyle == rowStyleValues::Inset ? kInset : 0; }
    bool allowExpandableRows() const { return AllowExpandableRows(); }

    rendo::Variant RowTag(std::int64_t row) const override;
    void setRowTag(std::int64_t row, const rendo::Variant& tag) override;
    rendo::Variant RowTagAt(std::int64_t row) const override;
    void setRowTagAt(std::int64_t row, const rendo::Variant& tag) override;

    // Backgrounds and scroll bars.
    virtual void backgroundRebuild();
    virtual void scrollbarsFlash();
    virtual void backgroundHide();
    virtual void backgroundUpdateSelection();

    // Row controls. InvalidParentException for a row that already has one (Add, the target of a
    // move) or a source row without one; NilObjectException from Remove of a row without one.
    virtual void rowControlAdd(std::int64_t row, const rendo::Ref<rendo::RectControl>& control,
                               rowControlAlignmentValues alignment);
    virtual void rowControlRemove(std::int64_t row);
    virtual rendo::Ref<rendo::RectControl> rowControl(std::int64_t row);
    virtual rowControlAlignmentValues rowControlAlignment(std::int64_t row);
    virtual void rowControlMoveToRow(std::int64_t fromRow, std::int64_t toRow);

    // What tests read of the native arrangement.
    id backgroundBoxForTesting() const { return backgroundNSBox; }
    const std::vector<id>& rowBoxesForTesting() const { return rowBackground; }
    std::int64_t rowBackgroundCountForTesting() const { return rowBackgroundCount; }
    const rendo::Ref<rendo::Timer>& hideTimerForTesting() const { return delayedAnimator.timer(); }
    std::size_t visibleControlCountForTesting() const { return visibleControls.size(); }

protected:
    void onOpen() override;
    // The background box shows and hides with the list.
    void visibleChanged(bool visible) override;
    // Code scrolling the list flashes the scroll bars.
    void didSetScrollPositionByCode() override;
    // A new size or first visible row moves the shown row controls with the rows.
    void resized() override;
    void scrollPositionChanged() override;
    // Expandable rows change the offset of the first column.
    void allowExpandableRowsChanged() override;
    void onClose() override;
    void onMouseEnter() override;
    void onMouseExit() override;
    void onMouseMove(int x, int y) override;
    void onGotFocus() override;
    void onLostFocus() override;
    bool onCellBackgroundPaint(rendo::Ref<rendo::Graphics> g, std::int64_t row, std::int64_t column) override;
    // The last column's text ends before a right-aligned row control.
    bool onCellTextPaint(rendo::Ref<rendo::Graphics> g, std::int64_t row, std::int64_t column, int x,
                         int y) override;
    bool onDisclosureWidgetPaint(rendo::Ref<rendo::Graphics> g, std::int64_t row, int& x, int& y, int& width,
                                 int& height) override;
    void onExpandRow(std::int64_t row) override;

    virtual void onStyleChanged() { styleChanged.raise(); }
    virtual void onMouseEnteredRow(std::int64_t row) { mouseEnteredRow.raise(row); }
    virtual void onMouseExitedRow(std::int64_t row) { mouseExitedRow.raise(row); }
    virtual void onScrollChanged() { scrollChanged.raise(); }
    virtual bool onCellBackgroundPainta(rendo::Ref<rendo::Graphics> g, std::int64_t row,
                                        std::int64_t column) {
        return cellBackgroundPainta.raise(std::move(g), row, column);
    }

private:
    // A row control as the row tag holds it.
    struct RowControlEntry {
        rendo::Ref<rendo::Pair> inner;
        rendo::Ref<rendo::RectControl> control;
        rowControlAlignmentValues alignment;
    };

    // NSScrollerDelegate
    bool shouldDrawTrack() override { return drawScrollbarTrack; }
    ScrollerStyle styleGet() override { return mScrollbarStyle; }
    void styleSet(ScrollerStyle style) override { setScrollbarStyle(style); }

    void scrollbarsHide();
    void scrollbarsShow();
    void animatorHideScrollbars();
    void rowControlUpdateLocation(std::int64_t row, const rendo::Ref<rendo::RectControl>& control,
                                  rowControlAlignmentValues alignment);
    void placeShownRowControls();
    // Hides the shown row controls whose rows are out of sight.
    void hideRowControlsOutOfSight();
    // One past the last row the list shows whole.
    std::int64_t endOfWholeRows() const;

    // The list view's RDOScroller subviews.
    std::vector<id> scrollerViews() const;
    // The system's alternating row colour 0 or 1.
    static id alternatingColour(NSUInteger index);
    void restyled(bool updateLayer);
    void resolveEffectiveRowStyle();
    void applyColumnOffset();
    // The row control of a row tag; none for a tag without one.
    std::optional<RowControlEntry> rowControlEntry(std::int64_t row) const;
    // The outer Left of the framework row tag; Nil when the tag is Nil.
    rendo::Variant outerTag(std::int64_t row) const;
    void releaseBackground();

    // Cell painting steps.
    void eraseCell(const rendo::Ref<rendo::Graphics>& g, std::int64_t row, std::int64_t column);
    void placeBackgroundBox();
    void colourRowBox(std::int64_t row);
    void reportScrolling();

    id backgroundNSBox { nil };
    std::vector<id> rowBackground;
    backgroundStyleValues mBackgroundStyle { backgroundStyleValues::Single };
    ScrollerStyle mScrollbarStyle { ScrollerStyle::Automatic };
    bool drawScrollbarTrack { false };
    bool mOverlaysContent { false };
    FadeCountdown delayedAnimator;
    bool mhasFocus { false };
    std::int64_t lastScrollPosition { 0 };
    std::int64_t rowBackgroundCount { 0 };
    // The background box's size the row boxes were last laid out for.
    Foundation::NSSize rowBackgroundBoxSize { 0, 0 };
    rendo::Variant mbackgroundColor;
    id mbackgroundNSColor { nil };
    rowStyleValues mrowStyle { rowStyleValues::Wide };
    rowStyleValues mEffectiveRowStyle { rowStyleValues::Wide };
    rendo::Variant mselectionColor;
    id mSelectionNSColor { nil };
    std::int64_t mlastMouseRow { -1 };
    // Left: the control; Right: the row it was shown for.
    std::vector<rendo::Ref<rendo::Pair>> visibleControls;
};
