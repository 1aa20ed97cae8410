#pragma once

// VqFlexView: a scrolling container that flows its items (VqFlexViewItem) left to right into rows
// that wrap at the right edge, justifies each row like a flexible box, places content shorter than
// the view at the top, bottom or middle, keeps header items on rows of their own and pins the last
// header that has scrolled past the top. It scrolls itself, with its own scroller and its own
// wheel, elastic over-scroll and momentum handling, and shows a drop ring while a drag hovers.
//
// Children (design size 300 × 300; the background style and the layout pass move them):
// | child        | class      | frame              | role                                         |
// |--------------|------------|--------------------|----------------------------------------------|
// | clipView     | Canvas     | 1, 1, 283, 298     | the visible window; draws nothing itself     |
// | documentView | Canvas     | 21, 21, 243, 100   | in clipView: the content, holds the items    |
// | vScrollbar   | NSScroller | 284, 1, 15, 298    | the scroll range, style 3 (system's choice)  |
// | hScrollbar   | NSScroller | 1, 284, 283, 15    | the sideways range, style 3, hidden          |
// | updateTimer  | Timer      | period 1, off      | never started                                |
// | dropRing     | VqDropRing | 13, -149, 32, 32   | outlines the target while a drag hovers      |
// | scrollThief  | Canvas     | 0, -119, 100, 100  | shown while a touchpad gesture runs          |
// Every child's and item's Left and Top count from the flex view, also inside clipView and
// documentView. documentView is at least as wide as the widest item, so an item wider than the
// content area scrolls sideways instead of being cut; each bar shows only while its range is above 0.
//
// Layout: a request (updateLayout) raises the pending level (0 none, 1 plain, 2 animated; it never
// falls but by a pass), asks for the view's layout and invalidates its 3 × 3 points at clipView. One
// pass runs for every request made meanwhile: in the layout before the window draws, so the items
// it moves are drawn once, where they go, or else in the view's next Paint (a window that draws at
// once). An animated pass registers the items with the shared control
// animator, so their moves play as one group; documentView takes its new height at the group's end.
//
// Touchpad gestures (subtype-1 scroll events) follow ElasticScroll's steps: the gesture is open,
// `updating` True and the thief visible, from phase 1 to its end. While tracking the content follows
// the fingers, stretched by how far the wanted position lies past the scroller's clamped value; the
// end of a gesture left over-scrolled bounces back ("VqFlexView.handleMouseWheelScrollEnded").
//
// Events: the framework's Open, DragEnter, DragExit, DropObject and Resized are raised to the owner
// again (Open at the end of the view's own, DragEnter True refuses the drag, DragExit and DropObject
// after the ring is hidden, Resized on every step of a live resize and at its end); Paint,
// Resizing and MouseWheel are kept. The event named "updateLayout" is the member UpdateLayout.
//
// Ownership: the view owns its background box (an NSBox, made once). Children are members; their
// handlers capture the view unguarded, as it owns them. Main thread only.

#include "bridge/core/Geometry.h"
#include "kit/flexview/VqFlexViewItem.h"
#include "kit/native/ElasticScroll.h"
#include "kit/native/ScrollsIntoSight.h"
#include "platform/rendo/graphics/DragItem.h"
#include "platform/rendo/ui/Canvas.h"
#include "platform/rendo/ui/ContainerControl.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace KIVO {
class NSScroller;
} // namespace KIVO
class VqControlAnimator;
class VqDropRing;

namespace rendo {
class Timer;
}

class VqFlexView : public rendo::ContainerControl,
                   private KIVO::ElasticScroll,
                   private KIVO::ScrollsIntoSight {
public:
    enum class VqFlexViewJustifyValue : std::int64_t {
        flexStart = 0,
        flexEnd = 1,
        center = 2,
        spaceBetween = 3,
        spaceAround = 4,
        spaceEvenly = 5,
    };
    enum class VqFlexViewAlignContentValue : std::int64_t { flexStart = 0, flexEnd = 1, center = 2 };
    enum class VqFlexViewStyleValue : std::int64_t { Solid = 0, Transparent = 1 };

    // The content area of the last pass, inside insets and padding, in clipView's coordinates.
    struct ContentRect {
        double left { 0 };
        double top { 0 };
        double width { 0 };
        double height { 0 };
    };

    // At the start of every layout pass, before any item is placed (the event "updateLayout").
    rendo::Event<void(), VqFlexView> UpdateLayout { this, "updateLayout" };
    rendo::Event<void(rendo::Ref<VqFlexViewItem> item), VqFlexView> itemAdded { this, "itemAdded" };
    rendo::Event<void(rendo::Ref<VqFlexViewItem> item), VqFlexView> itemRemoved { this, "itemRemoved" };
    rendo::Event<void(), VqFlexView> itemOrderChanged { this, "itemOrderChanged" };
    // After every effective change of the scroll position.
    rendo::Event<void(), VqFlexView> scrollchanged { this, "scrollchanged" };
    // Another header became the pinned one; either may be Nil.
    rendo::Event<void(rendo::Ref<VqFlexViewItem> oldHeader, rendo::Ref<VqFlexViewItem> newHeader), VqFlexView>
        headerChanged { this, "headerChanged" };
    rendo::Event<void(), VqFlexView> selectionChanged { this, "selectionChanged" };

    VqFlexView();
    ~VqFlexView() override;

    // The items in display order; only the item operations change it.
    std::vector<rendo::Ref<VqFlexViewItem>> items;
    // Between the view's edges and the content area; its top is also the line headers stick at.
    Foundation::NSEdgeInsets insets {};
    // Inside the content area around the items; Open sets 10 on every side.
    Foundation::NSEdgeInsets contentPadding {};
    double cellSpacingVertical { 0 };
    double cellSpacingHorizontal { 0 };
    // The curve of the bounce back; empty keeps the animator's.
    rendo::String animationTimingFunction;
    // The header pinned at the top; Nil when none is.
    rendo::Ref<VqFlexViewItem> currentHeader;

    // Children.
    virtual rendo::Ref<rendo::Canvas> clipView() const { return m_clipView; }
    virtual rendo::Ref<rendo::Canvas> documentView() const { return m_documentView; }
    virtual rendo::Ref<VqDropRing> dropRing() const { return m_dropRing; }
    const rendo::Ref<KIVO::NSScroller>& vScrollbar() const { return m_vScrollbar; }
    const rendo::Ref<KIVO::NSScroller>& hScrollbar() const { return m_hScrollbar; }
    const rendo::Ref<rendo::Timer>& updateTimer() const { return m_updateTimer; }
    const rendo::Ref<rendo::Canvas>& scrollThief() const { return m_scrollThief; }

    // Drops of files of this type reach clipView.
    virtual void acceptFileDrop(const rendo::String& fileType);

    // Computed properties; setters write only what differs.
    VqFlexViewStyleValue backgroundStyle() const { return m_style; }
    // Applies the style again also when it is the stored one.
    void setBackgroundStyle(VqFlexViewStyleValue style);
    double scrollPosition() const { return m_scrollPosition; }
    // Any value, not clamped; moves documentView and pins headers once a pass has run.
    void setScrollPosition(double position);
    double contentHeight() const { return m_contentHeight; }
    void setContentHeight(double height);
    std::int64_t scrollingLineStep() const;
    // Values below 1 give 1.
    void setScrollingLineStep(std::int64_t step);
    VqFlexViewJustifyValue justifyContent() const { return m_justifyContent; }
    void setJustifyContent(VqFlexViewJustifyValue value);
    VqFlexViewAlignContentValue alignContent() const { return m_alignContent; }
    void setAlignContent(VqFlexViewAlignContentValue value);

    // Layout.
    virtual void updateLayout(bool animate);
    // The pass itself, now; the view's Paint runs it for pending requests.
    void updateLayoutInternal(bool animate);

    // Items. A Nil item raises NilObjectException; an index outside the list OutOfBoundsException.
    virtual void append(const rendo::Ref<VqFlexViewItem>& item);
    virtual void insert(std::int64_t index, const rendo::Ref<VqFlexViewItem>& item);
    // Closes the item with the poof at its centre; an item not in the list does nothing.
    virtual void remove(const rendo::Ref<VqFlexViewItem>& item, bool animate);
    virtual void deleteAllItems();
    // Lays out at once; an item not in the list, or already at newIndex, does nothing.
    virtual void itemMove(const rendo::Ref<VqFlexViewItem>& item, std::int64_t newIndex, bool animate);
    // -1 when the item is not in the list.
    virtual std::int64_t itemIndex(const rendo::Ref<VqFlexViewItem>& item) const;
    // The index of the item whose centre lies nearest to (x, y), `ignore` left out; 0 for none.
    virtual std::int64_t indexFromXY(int x, int y, const rendo::Ref<VqFlexViewItem>& ignore) const;

    // For VqFlexViewItem.
    virtual void forwardSelectionChanged();
    virtual void updateHeader(const rendo::Ref<VqFlexViewItem>& item);

    // The layout's working state, read by tests: the pending pass (0 none, 1 plain, 2 animated),
    // whether a pass runs, the Solid style's opaque box behind the clip view, the content's extent and
    // top, and the sticky headers.
    std::int64_t awaitingLayoutUpdate() const { return m_awaitingLayoutUpdate; }
    bool updating() const { return m_updating; }
    id baseRow() const { return m_baseRow; }
    const std::optional<ContentRect>& contentRect() const { return m_contentRect; }
    double contentPositionY() const { return m_contentPositionY; }
    const std::vector<rendo::Ref<VqFlexViewItem>>& headers() const { return m_headers; }

protected:
    virtual void onUpdateLayout() { UpdateLayout.raise(); }
    void onOpen() override;
    void onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>> areas) override;
    void onResized() override;
    void onResizing() override;
    void layoutControls() override { runPendingPass(); }
    bool onMouseWheel(int x, int y, int deltaX, int deltaY) override;
    bool onDragEnter(rendo::Ref<rendo::DragItem> item, int action) override;
    void onDragExit(rendo::Ref<rendo::DragItem> item, int action) override;
    void onDropObject(rendo::Ref<rendo::DragItem> item, int action) override;
    virtual void onItemAdded(rendo::Ref<VqFlexViewItem> item) { itemAdded.raise(std::move(item)); }
    virtual void onItemRemoved(rendo::Ref<VqFlexViewItem> item) { itemRemoved.raise(std::move(item)); }
    virtual void onItemOrderChanged() { itemOrderChanged.raise(); }
    virtual void onScrollchanged() { scrollchanged.raise(); }
    virtual void onHeaderChanged(rendo::Ref<VqFlexViewItem> oldHeader, rendo::Ref<VqFlexViewItem> newHeader) {
        headerChanged.raise(std::move(oldHeader), std::move(newHeader));
    }
    virtual void onSelectionChanged() { selectionChanged.raise(); }

private:
    // ScrollsIntoSight: clipView below the top inset, where headers stick.
    id sightView() const override { return nativeView(); }
    NSRect sight() const override;
    KIVO::NSScroller* horizontalBar() const override { return m_hScrollbar.get(); }
    KIVO::NSScroller& verticalBar() const override { return *m_vScrollbar; }

    // Where a drag entered: clipView, or the view itself.
    enum class DropRoute { clipView, flexView };
    // An item of the row being filled, with the width the flow read and its row's top.
    struct RowEntry {
        VqFlexViewItem* item;
        int width;
        int top;
    };

    void buildChildren();
    void wireChildren();
    // One pass for the requests made since the last, if any.
    void runPendingPass();
    void resizeSteps();
    // The scrollers' maximums, page steps and visibility for the content and the area of the last pass.
    void syncScrollerRange();
    static void syncScroller(KIVO::NSScroller& bar, std::int64_t range, int page);
    double verticalRange() const;
    // documentView's Left at the horizontal scroller's value.
    int documentLeftAtScroll() const;
    void scrollerStyleChanged();
    void scrollerValueChanged();
    // clipView's width for the scroller's look: under an overlay scroller, beside a legacy one.
    int clipWidthForScroller() const;
    void makeBaseRow();
    bool dragEntered(const rendo::Ref<rendo::DragItem>& item, int action, DropRoute route);

    // Steps of the pass.
    void requestPass(bool animate);
    void bringHeadersToFront();
    void bringToFront(const VqFlexViewItem& item);
    // Flows the visible items into rows; answers the content's height and notes the widest item.
    double flowItems();
    void updateRowSpacing(const std::vector<RowEntry>& row, double totalWidth, double availableWidth,
                          double startX);
    // Gives documentView a new height without moving any item.
    void resizeDocumentView(int height);
    double alignmentOffset() const;
    void embedItem(const rendo::Ref<VqFlexViewItem>& item, int width, int height);

    // Scrolling.
    bool handleMouseWheel();
    void gestureBegan() override;
    void gestureMoved(KIVO::ScrollDeltas deltas) override;
    void momentumMoved(KIVO::ScrollDeltas deltas) override;
    // The position lies past either end of the scroller's range.
    bool contentDisplaced() const override;
    rendo::Ref<VqControlAnimator> bounceScope() override;
    void restContent() override;
    void closeGesture() override;
    void animationCallBack();
    void headerStep();
    // Moves the scroller to `value` (kept within its range by the scroller).
    void setScrollerValue(double value);

    rendo::Ref<rendo::Canvas> m_clipView;
    rendo::Ref<rendo::Canvas> m_documentView;
    rendo::Ref<KIVO::NSScroller> m_vScrollbar;
    rendo::Ref<KIVO::NSScroller> m_hScrollbar;
    rendo::Ref<rendo::Timer> m_updateTimer;
    rendo::Ref<VqDropRing> m_dropRing;
    rendo::Ref<rendo::Canvas> m_scrollThief;

    VqFlexViewStyleValue m_style { VqFlexViewStyleValue::Solid };
    VqFlexViewJustifyValue m_justifyContent { VqFlexViewJustifyValue::flexStart };
    VqFlexViewAlignContentValue m_alignContent { VqFlexViewAlignContentValue::flexStart };
    id m_baseRow { nil };
    double m_contentHeight { 0 };
    double m_scrollPosition { 0 };
    bool m_updating { false };
    std::int64_t m_awaitingLayoutUpdate { 0 };
    std::optional<ContentRect> m_contentRect;
    double m_contentPositionY { 0 };
    std::vector<rendo::Ref<VqFlexViewItem>> m_headers;
    // The row the flow is filling; kept to reuse its storage.
    std::vector<RowEntry> m_row;
    // documentView's Left, read once per pass: reading it between the items' moves would make them
    // convert into the flex view's coordinates anew.
    double m_documentLeft { 0 };
    // The widest visible item of the last flow.
    int m_widestItem { 0 };
};
