#pragma once

// ListBoxForScrollView: a list box made to be the document of a VqScrollView. It never scrolls
// itself: after its rows change it takes the height of all its rows (and its heading), keeps its
// scroll position at 0, and lets the scroll view scroll it, size the bars and draw the highlight.
//
// Height updates: the row operations below, and expanding or collapsing a folder, ask for one
// deferred update; every request until it runs (a 1 ms single-shot timer, after the current event)
// joins it. It also runs in the layout before the window next draws, when that comes first: rows
// added as a window opens are drawn at their height in its first paint, not a paint later.
// updateHeight(True) runs it at once and drops the pending one. While updateHeightDenied is True
// nothing is resized; a deferred update that finds it so lets its timer go, so requests made once it
// is False again resize the list.
//
// | state    | row change / expand / collapse | timer fires or layout      | updateHeight(True)   |
// |----------|--------------------------------|----------------------------|----------------------|
// | idle     | pending (timer made)           | -                          | resized, idle        |
// | pending  | pending (joins)                | resized (or denied), idle  | resized, idle        |
//
// KeyDown reaches the owner first; a key it does not take goes to the scroll view's handleKeyDown.
// The link to the scroll view is weak.

#include "bridge/core/Geometry.h"
#include "platform/rendo/system/Timer.h"
#include "platform/rendo/ui/Rect.h"
#include "platform/rendo/ui/listbox/Listbox.h"

class VqScrollView;

class ListBoxForScrollView : public rendo::Listbox {
public:
    rendo::Event<void(), ListBoxForScrollView> ScrollViewSet { this, "scrollViewSet" };
    rendo::Event<void(), ListBoxForScrollView> ScrollViewStyleChanged { this, "scrollViewStyleChanged" };

    ListBoxForScrollView() = default;
    ~ListBoxForScrollView() override;

    rendo::Ref<VqScrollView> scrollview() const;
    void setScrollview(const rendo::Ref<VqScrollView>& scrollview);
    bool updateHeightDenied { false };

    void AddFolder(const rendo::String& text) override;
    void AddRow(std::vector<rendo::String> cells) override;
    using Listbox::AddRow;
    void InsertFolder(std::int64_t row, const rendo::String& text, std::int64_t indent = 0) override;
    void InsertRow(std::int64_t row, const rendo::String& text, std::int64_t indent = 0) override;
    void RemoveRow(std::int64_t row) override;
    void DeleteAllRows() override;

    virtual void updateHeight(bool immediately);
    // Scrolls the scroll view so that the row shows, without animation.
    virtual void scrollToRow(std::int64_t row);
    // The row's rectangle in the list's coordinates, for any row number.
    virtual rendo::Ref<rendo::Rect> rowAsRendoRect(std::int64_t row);
    virtual Foundation::NSRect rowAsNSRect(std::int64_t row);
    // The scroll view's selection style changed.
    void scrollViewStyleChanged() { onScrollViewStyleChanged(); }

    const rendo::Ref<rendo::Timer>& pendingHeightUpdateForTesting() const { return maTimer; }

protected:
    virtual void onScrollViewSet() { ScrollViewSet.raise(); }
    virtual void onScrollViewStyleChanged() { ScrollViewStyleChanged.raise(); }
    void onClose() override;
    void layoutControls() override;
    void onExpandRow(std::int64_t row) override;
    void onCollapseRow(std::int64_t row) override;
    bool onKeyDown(rendo::String key) override;
    // The scroll view shows whether the list has the focus in its highlight.
    void onGotFocus() override;
    void onLostFocus() override;

private:
    void mUpdateHeight();
    void releaseTimer();

    std::weak_ptr<VqScrollView> mscrollview;
    rendo::Ref<rendo::Timer> maTimer;
};
