#pragma once

// VqStackView: a scrolling vertical stack of rows (VqStackViewItem). It scrolls its rows itself by
// moving them, inserts and removes them with animation, paints alternating-row backgrounds, pins
// floating headers, remembers which rows are collapsed, reports selection and accepts drops.
//
// Children, built by the constructor (frames in the default size of 300 × 600):
// | child            | class       | frame              | role                                        |
// |------------------|-------------|--------------------|---------------------------------------------|
// | content          | Canvas      | 1, 1, 283, 598     | holds the rows; its paint runs the layout   |
// | altRowFillerPre  | Canvas      | 1, 1, 283, 300     | in content: stripes above the first row     |
// | altRowFillerPost | Canvas      | 1, 313, 283, 32    | in content: stripes below the last row      |
// | vScrollbar       | NSScroller  | 284, 1, 15, 598    | the scroll range, authority on the position |
// | dropRing         | VqDropRing  | 13, -149, 32, 32   | outlines content during an accepted drag    |
// | scrollThief      | Canvas      | 0, -141, 100, 100  | covers the view during a trackpad gesture   |
// Every child's Left and Top count from the stack view, also those of the fillers and of the rows,
// which lie inside content.
//
// Layout: every change only requests a pass (updateLayout); the request is a pending level (0 none,
// 1 plain, 2 animated) that only ever rises, and the next paint of content (or a call right after the
// current event, for a content its rows cover), while it and its window are shown, runs one pass for
// all of them. An animated pass registers the fillers and the rows with
// one VqControlAnimator named by the request's source; its completion empties `animating`.
//
// `updating` is held True while many rows change at once and during a trackpad gesture: rows then
// request no passes of their own and scroller value changes do not move the rows. Every place that
// saves and sets `updating` or `animationShouldUse` puts it back also when a handler raises.
//
// Trackpad gestures (subtype-1 scroll events) follow ElasticScroll's steps: the gesture is open,
// `updating` True and the thief visible, from phase 1 to its end. While tracking, the rows follow
// the fingers, stretched by their distance past the scroller's clamped value; rows left off the
// scroller at the end bounce back, with `animating` set until the bounce completes.
//
// Ownership: the view holds one retain on its own background colour and owns its background boxes;
// a box taken out of its superview is released at once. Main thread only.

#include "bridge/core/Geometry.h"
#include "kit/native/ElasticScroll.h"
#include "kit/native/ScrollsIntoSight.h"
#include "kit/stackview/VqStackViewItem.h"
#include "platform/rendo/core/JSONItem.h"
#include "platform/rendo/graphics/DragItem.h"
#include "platform/rendo/ui/Canvas.h"
#include "platform/rendo/ui/ContainerControl.h"

#include <cstdint>
#include <vector>

namespace KIVO {
class NSScroller;
} // namespace KIVO
class VqControlAnimator;
class VqDropRing;

class VqStackView : public rendo::ContainerControl,
                    private KIVO::ElasticScroll,
                    private KIVO::ScrollsIntoSight {
public:
    enum class VqStackViewStyleValue : std::int64_t { alternatingRows = 0, normal = 1, transparent = 2 };
    enum class VqStackViewAnimationValue : std::int64_t {
        dropDown = 0,
        throwUp = 1,
        slideFromTop = 2,
        slideFromLeft = 3,
        slideFromRight = 4,
        none = 5,
    };

    // The framework's Open, DragEnter, DragExit, DropObject and Close are raised to the owner again:
    // Open once the collapse map exists and before the view is ready, the drag events around the drop
    // ring (DragEnter True refuses the drag; DragExit and DropObject come after the ring is hidden),
    // Close after the own colour was released.
    rendo::Event<void(rendo::Ref<VqStackViewItem> row), VqStackView> itemCollapsedChanged {
        this, "itemCollapsedChanged"
    };
    rendo::Event<void(rendo::Ref<VqStackViewItem> row), VqStackView> itemAdded { this, "itemAdded" };
    rendo::Event<void(rendo::Ref<VqStackViewItem> row), VqStackView> itemRemoved { this, "itemRemoved" };
    rendo::Event<void(rendo::Ref<VqStackViewItem> row), VqStackView> selectionChanged { this,
                                                                                        "selectionChanged" };
    rendo::Event<void(), VqStackView> scrollChanged { this, "scrollChanged" };

    VqStackView();
    ~VqStackView() override;

    // Stripe height of the fillers; below 1 they paint no stripes.
    std::int64_t defaultRowHeight { 0 };
    // The rows in display order; `count` is its length.
    std::vector<rendo::Ref<VqStackViewItem>> items;
    bool updating { false };
    std::int64_t count { 0 };
    // Space between content's edges and the rows; Open sets bottom to 20.
    Foundation::NSEdgeInsets insets {};
    // Index given to the row of the latest append or insert.
    std::int64_t lastIndex { 0 };
    bool animationShouldUse { true };
    // Extra space at each side of the rows.
    double hPadding { 0 };
    // The curve of the view's animations; empty keeps the animator's.
    rendo::String animationTimingFunction;
    VqStackViewAnimationValue animationInsert { VqStackViewAnimationValue::slideFromLeft };
    // The identifier of the animation in progress; empty when none.
    rendo::String animating;

    // Children.
    const rendo::Ref<rendo::Canvas>& content() const { return m_content; }
    const rendo::Ref<rendo::Canvas>& altRowFillerPre() const { return m_altRowFillerPre; }
    const rendo::Ref<rendo::Canvas>& altRowFillerPost() const { return m_altRowFillerPost; }
    const rendo::Ref<KIVO::NSScroller>& vScrollbar() const { return m_vScrollbar; }
    const rendo::Ref<VqDropRing>& dropRing() const { return m_dropRing; }
    const rendo::Ref<rendo::Canvas>& scrollThief() const { return m_scrollThief; }

    // Drops of files of this type are taken by content, which covers the rows.
    virtual void acceptFileDrop(const rendo::String& fileType);

    // Rows.
    virtual void append(const rendo::Ref<VqStackViewItem>& item, bool animate);
    // OutOfBoundsException for an index outside 0 ... count, before anything changes.
    virtual void insert(std::int64_t index, const rendo::Ref<VqStackViewItem>& item, bool animate);
    // Now, or 1 ms later so that a row may ask for its own removal from its own handler.
    virtual void remove(const rendo::Ref<VqStackViewItem>& item, bool immediately);
    virtual void deleteAllItems();
    // OutOfBoundsException outside 0 ..< count.
    virtual rendo::Ref<VqStackViewItem> item(std::int64_t index) const;
    // -1 when the row is not in this view.
    virtual std::int64_t itemIndex(const rendo::Ref<VqStackViewItem>& item) const;
    // OutOfBoundsException for an index outside 0 ..< count, before the row is taken out.
    virtual void move(const rendo::Ref<VqStackViewItem>& item, std::int64_t index, bool animate);

    // Layout.
    virtual void updateLayout(const rendo::String& source, bool immediately, bool animate);
    // One pass now; `item` goes to its place without animation.
    virtual void updateLayoutInternal(bool animate, const rendo::Ref<VqStackViewItem>& item,
                                      const rendo::String& source);
    virtual void itemSelected(const rendo::Ref<VqStackViewItem>& row);
    // A pending animated pass will run without animation.
    virtual void temporarilyDisableAnimation();
    virtual void animateAllRowsIn(VqStackViewAnimationValue kind);
    // animationShouldUse and the application's animation setting, asked afresh.
    bool animationWillUse() const;
    bool drawsBorder() const { return m_drawsBorder; }
    void setDrawsBorder(bool value);
    // The pending layout level: 0 none, 1 plain, 2 animated.
    std::int64_t awaitingLayoutUpdate() const { return m_awaitingLayoutUpdate; }
    // A row changed in a way scrolling must see (it became a floating header or stopped being one):
    // the next scroll places the rows one by one.
    void rowPlacesChanged() { m_placed.current = false; }

    // Collapse map: row identifier to collapsed Boolean. Assigning applies it to the present rows.
    const rendo::Ref<rendo::JSONItem>& collapsed() const { return m_collapsed; }
    void setCollapsed(const rendo::Ref<rendo::JSONItem>& map);
    virtual void storeCollapsedValueForItem(const rendo::Ref<VqStackViewItem>& row, bool value);
    virtual void setCollapsedForAll(bool value, bool immediately);

    // Scrolling.
    double scrollPosition() const { return m_scrollPosition; }
    void setScrollPosition(double position);
    double contentHeight() const { return m_contentHeight; }
    // A range that no longer holds the position pulls it in: the rows move there and the owner hears
    // scrollChanged.
    void setContentHeight(double height);
    std::int64_t scrollingLineStep() const;
    void setScrollingLineStep(std::int64_t step);

    // Backgrounds.
    VqStackViewStyleValue backgroundStyle() const { return m_style; }
    void setBackgroundStyle(VqStackViewStyleValue style);
    bool hasBackgroundColor() const { return m_hasBackgroundColor; }
    void setHasBackgroundColor(bool value);
    virtual void setBackgroundColor(rendo::Color color);
    // The view's own colour (an NSColor, nil for none).
    virtual void background_setNSColor(id color);
    // The stripe boxes of the lower filler, top first.
    const std::vector<id>& rowbackgrounds() const { return m_rowbackgrounds; }
    id contentBackground() const { return m_contentBackground; }
    std::int64_t alternatingRowIndex() const { return m_alternatingRowIndex; }

protected:
    void onOpen() override;
    void onClose() override;
    void onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>> areas) override;
    void onResized() override;
    void onResizing() override;
    bool onMouseWheel(int x, int y, int deltaX, int deltaY) override;
    bool onDragEnter(rendo::Ref<rendo::DragItem> item, int action) override;
    void onDragExit(rendo::Ref<rendo::DragItem> item, int action) override;
    void onDropObject(rendo::Ref<rendo::DragItem> item, int action) override;
    virtual void onItemCollapsedChanged(rendo::Ref<VqStackViewItem> row) { itemCollapsedChanged.raise(row); }
    virtual void onItemAdded(rendo::Ref<VqStackViewItem> row) { itemAdded.raise(row); }
    virtual void onItemRemoved(rendo::Ref<VqStackViewItem> row) { itemRemoved.raise(row); }
    virtual void onSelectionChanged(rendo::Ref<VqStackViewItem> row) { selectionChanged.raise(row); }
    virtual void onScrollChanged() { scrollChanged.raise(); }

private:
    // ScrollsIntoSight: content below the top inset, where headers float.
    id sightView() const override { return nativeView(); }
    NSRect sight() const override;
    KIVO::NSScroller* horizontalBar() const override { return nullptr; }
    KIVO::NSScroller& verticalBar() const override { return *m_vScrollbar; }

    enum class RowPlacement { layout, scroll };

    void buildChildren();
    void wireChildren();
    // The drag events of both routes: drags reach the view through content (files of accepted types)
    // or through its own registrations.
    bool dragEntered(const rendo::Ref<rendo::DragItem>& item, int action);
    void dragEnded();
    void contentPaint();
    void scrollerResized();

    void mUpdateBorder();
    // Steps of a pass and of scrolling: places the fillers, the rows and the pinned header from the
    // scroll position; `layout` also sets Left and applies pending heights.
    void placeRows(RowPlacement placement);
    // Scrolls by shifting content's bounds when the rows stand where the last placement put them;
    // false when they must be placed one by one.
    bool scrollAsOne(double position);
    bool canScrollAsOne() const;
    void registerForLayout(VqControlAnimator& animator, const rendo::Ref<VqStackViewItem>& excluded);
    rendo::Ref<VqControlAnimator> animationScope(const rendo::String& identifier);
    void animationCallBack();

    void mRemove(const rendo::Ref<VqStackViewItem>& item);
    void mPrepareForInsert(double& left, double& top, double& width, bool animate,
                           const VqStackViewItem& item);
    void embedRow(const rendo::Ref<VqStackViewItem>& item, double top, bool animate);
    void restoreCollapsedState(const rendo::Ref<VqStackViewItem>& item);
    double rowLeft() const { return insets.left + hPadding; }

    void updateBackground();
    void updatePostAltRowbackground();
    void fillerOpened(const rendo::Ref<rendo::Canvas>& filler, bool withStripes);
    id systemRowColor(NSUInteger index) const;
    void clearRowbackgrounds();

    bool handleMouseWheel();
    void gestureBegan() override;
    void gestureMoved(KIVO::ScrollDeltas deltas) override;
    void momentumMoved(KIVO::ScrollDeltas deltas) override;
    bool contentDisplaced() const override;
    rendo::Ref<VqControlAnimator> bounceScope() override;
    void restContent() override;
    void closeGesture() override;
    void scrollerValueChanged();
    void scrollerStyleChanged();
    // The scroller's value after assigning `value` (kept within its range by the scroller).
    std::int64_t setScrollerValue(double value);
    // content's width for the scroller's style: under an overlay scroller, beside a legacy one.
    int contentWidthForScroller() const;

    rendo::Ref<rendo::Canvas> m_content;
    rendo::Ref<rendo::Canvas> m_altRowFillerPre;
    rendo::Ref<rendo::Canvas> m_altRowFillerPost;
    rendo::Ref<KIVO::NSScroller> m_vScrollbar;
    rendo::Ref<VqDropRing> m_dropRing;
    rendo::Ref<rendo::Canvas> m_scrollThief;

    VqStackViewStyleValue m_style { VqStackViewStyleValue::alternatingRows };
    id m_contentBackground { nil };
    rendo::Ref<rendo::JSONItem> m_collapsed;
    double m_contentHeight { 0 };
    double m_scrollPosition { 0 };
    std::vector<id> m_rowbackgrounds;
    // What the stripes in m_rowbackgrounds were made for.
    struct StripeLayout {
        double fillerHeight { 0 };
        double start { 0 };
        double stripeHeight { 0 };
        double width { 0 };
        bool operator==(const StripeLayout&) const = default;
    };
    StripeLayout m_stripeLayout;
    std::int64_t m_awaitingLayoutUpdate { 0 };
    // Where the last placement left the rows: while nothing about them changed since, scrolling
    // moves them as one (content's bounds) and places only the pinned header and hidden rows.
    struct PlacedRows {
        struct Header {
            rendo::Ref<VqStackViewItem> row;
            // From the top of the first row.
            double offset { 0 };
        };
        bool current { false };
        double scrollPosition { 0 };
        double pinLine { 0 };
        std::vector<Header> headers;
        // Index in headers, or -1.
        std::ptrdiff_t pinned { -1 };
        std::vector<rendo::Ref<VqStackViewItem>> hidden;
        // content's placement stamp once they were placed: it stands still while no row (or filler)
        // moved, resized, hid or showed, came or went.
        std::uint64_t stamp { 0 };
    };
    PlacedRows m_placed;
    // A deferred call to run the pending pass is on its way.
    bool m_passScheduled { false };
    bool m_drawsBorder { false };
    std::int64_t m_alternatingRowIndex { 0 };
    bool m_isReady { false };
    bool m_hasBackgroundColor { false };
    id m_backgroundColorUser { nil };
};
