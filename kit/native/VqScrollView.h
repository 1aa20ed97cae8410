#pragma once

// VqScrollView: a container that scrolls one control, its document, itself: the document lies in
// the clip canvas `clipView` and the scroll view moves its Left and Top. The scroll position is the
// value of the two kit scroll bars; the document rests at scrollPosBase - (h, v), window
// coordinates, as the document is a control of the window (or container) that holds the scroll view.
// The scroll view's own children count from its top left.
//
// Layout (updateLayout) places the bars inside the insets, makes the clip canvas the whole view or
// stops it at a legacy or hybrid bar, and centres a smaller document when asked; the metrics pass
// (updateScrollBars) sets each bar's maximum to the document's extent less the bar's length and its
// page step to 30 % of the clip, pulling a value above a new maximum back.
//
// Wheel and touchpad (handleMouseWheel, over the page and over the bars alike): plain wheel steps
// move the bars (page steps without precise deltas). A touchpad gesture shows the hidden
// `scrollThief` canvas at phase 1, and while it shows every event of the gesture moves the bars by
// its deltas but the bars no longer move the document: ElasticScroll's steps place it, with a rubber
// band past the ends, momentum running one delta ahead of the bars, and the bounce back (document
// and highlight) when the fingers lift without momentum or momentum begins with the document
// displaced. Momentum's end only hides the thief. While the thief is hidden, phased events are
// swallowed.
//
// The selection highlight `selectionRect` (a canvas in the clip canvas with an effect view) moves
// with the document; its owner places and shows it. Keys reach handleKeyDown for a list document.
//
// Open is the framework's event, raised after the scroll view's own opening.

#include "bridge/core/AppKitTypes.h"
#include "bridge/core/Geometry.h"
#include "kit/native/ElasticScroll.h"
#include "kit/native/NSScroller.h"
#include "kit/native/ScrollsIntoSight.h"
#include "platform/rendo/core/CoreGeometry.h"
#include "platform/rendo/core/Variant.h"
#include "platform/rendo/ui/Canvas.h"
#include "platform/rendo/ui/ContainerControl.h"

class VqScrollView : public rendo::ContainerControl,
                     private KIVO::ElasticScroll,
                     private KIVO::ScrollsIntoSight {
public:
    enum class selectionBackgroundValue : std::int64_t { Solid = 0, Vibrant = 1, Emphasized = 2 };
    enum class selectionStyleValue : std::int64_t { Auto = 0, Wide = 1, Inset = 2 };

    rendo::Event<void(), VqScrollView> styleChanged { this, "styleChanged" };
    rendo::Event<void(), VqScrollView> UpdateSelectionBackgroundStyle { this,
                                                                        "updateSelectionBackgroundStyle" };

    VqScrollView();
    ~VqScrollView() override;

    const rendo::Ref<rendo::RectControl>& document() const { return mDocument; }
    // Installs `document` (the previous one stays where it is, no longer scrolled). NilObjectException
    // for Nil, after the previous document has been let go.
    void setDocument(const rendo::Ref<rendo::RectControl>& document);

    bool scrollbarVertically() const;
    void setScrollbarVertically(bool visible);
    bool scrollbarHorizontally() const;
    void setScrollbarHorizontally(bool visible);
    AppKit::NSScrollerStyleValue scrollbarStyle() const;
    void setScrollbarStyle(AppKit::NSScrollerStyleValue style);
    std::int64_t scrollingLineStep() const;
    // At least 1.
    void setScrollingLineStep(std::int64_t step);

    Foundation::NSEdgeInsets insets {};
    bool contentsCenterHorizontally { false };
    bool contentsCenterVertically { false };
    // Window coordinates; written by every layout and metrics pass.
    Foundation::NSRect safeAreaRect {};

    const rendo::Ref<rendo::Canvas>& clipView() const { return m_clipView; }
    const rendo::Ref<rendo::Canvas>& selectionRect() const { return m_selectionRect; }
    const rendo::Ref<KIVO::NSScroller>& vScrollbar() const { return m_vScrollbar; }
    const rendo::Ref<KIVO::NSScroller>& hScrollBar() const { return m_hScrollBar; }
    const rendo::Ref<rendo::Canvas>& scrollThief() const { return m_scrollThief; }

    virtual void updateLayout();
    virtual void updateScrollBars();
    virtual rendo::Ref<rendo::core::Size> contentSize() const;
    // The part of the view (its own coordinates) where the document can be seen: inside the insets
    // and the clip canvas, and off the bars that show.
    Foundation::NSRect visibleArea() const;
    virtual void resetScroll();
    // Centres the rectangle of the document (document coordinates) in the visible area, where the
    // range allows; with `animate` the document's view moves there over 0.3 s.
    virtual void scrollToRect(double x, double y, double width, double height, bool animate);
    // Scrolls down or up by the least that shows the span [y, y + height) of the document.
    void scrollSpanIntoSight(double y, double height);

    // The selection highlight.
    id selectionRectNSVisualEffectView() const { return m_effectView; }
    selectionBackgroundValue selectionBackground() const { return mselectionBackground; }
    void setSelectionBackground(selectionBackgroundValue background);
    const rendo::Variant& customSelectionColor() const { return mcustomSelectionColor; }
    void setCustomSelectionColor(const rendo::Variant& color);
    selectionStyleValue selectionStyle() const { return mSelectionstyle; }
    // Auto resolves now: Inset from macOS 11 on, else Wide.
    void setSelectionStyle(selectionStyleValue style);
    selectionStyleValue effectiveSelectionStyle() const { return meffectiveStyle; }
    std::int64_t hPadding { 0 };
    virtual void setSelectionRect(double x, double y, double width, double height);
    virtual void selectionRectMoveTo(double y);
    void updateSelectionBackgroundStyle() { onUpdateSelectionBackgroundStyle(); }
    // The document (a list) took or lost the keyboard focus. A Vibrant highlight is emphasized while
    // it has it, as a source list's selection takes the accent colour then: nothing else shows that
    // Tab reached a list that draws no focus ring.
    void setDocumentFocused(bool focused);
    // Whether the highlight shows emphasized now: Emphasized, or Vibrant with the document focused.
    bool isSelectionEmphasized() const;

    // Attaches handleKeyDown to the document's KeyDown once; False (logged) when refused.
    virtual bool captureKeyDownEvents();
    // Home, End, Up and Down move a list document's selection and scroll it into view.
    virtual bool handleKeyDown(const rendo::Ref<rendo::RectControl>& control, const rendo::String& key);

    // The wheel over the document, the scroll view, its bars or the thief; True: handled. Without a document
    // it answers False.
    bool handleMouseWheel(const rendo::Ref<rendo::RectControl>& control);

protected:
    virtual void onStyleChanged() { styleChanged.raise(); }
    virtual void onUpdateSelectionBackgroundStyle() { UpdateSelectionBackgroundStyle.raise(); }

    void onOpen() override;
    void onClose() override;
    void onResized() override { updateScrollBars(); }
    void onResizing() override { updateScrollBars(); }
    bool onMouseWheel(int x, int y, int deltaX, int deltaY) override;

private:
    // ScrollsIntoSight: what the view shows of its document, moved by its two bars.
    id sightView() const override { return nativeView(); }
    NSRect sight() const override { return visibleArea(); }
    KIVO::NSScroller* horizontalBar() const override { return m_hScrollBar.get(); }
    KIVO::NSScroller& verticalBar() const override { return *m_vScrollbar; }

    void createChildren();
    void placement();
    void scrollValueChanged(bool vertical);
    void scrollerStyleChanged(const rendo::Ref<KIVO::NSScroller>& scroller);
    void detachDocument();
    void gestureMoved(KIVO::ScrollDeltas deltas) override;
    void momentumMoved(KIVO::ScrollDeltas deltas) override;
    void momentumEnded() override { closeGesture(); }
    bool contentDisplaced() const override;
    rendo::Ref<VqControlAnimator> bounceScope() override;
    void restContent() override;
    void closeGesture() override;
    void noteSelectionOffset();
    void restoreSelectionOffset();

    // A list document: linked back, its own scrolling off; its position back at the top.
    void adoptListDocument(const rendo::Ref<rendo::RectControl>& document);
    static void resetListScroll(const rendo::Ref<rendo::RectControl>& control, bool horizontally);
    void noteListStyleChanged();

    void selectionRectOpened();
    void paintSelection(rendo::Graphics& g);
    void effectiveStyleSet(selectionStyleValue style);
    void updateSelection();
    // The effect view shown or hidden, and emphasized, as the background and the document's focus say.
    void showSelectionBackground();
    void redrawSelectedRows();

    rendo::Ref<rendo::RectControl> mDocument;
    bool registeredKeyEvents { false };
    bool registeredMouseWheelEvent { false };
    Foundation::NSPoint selectionRectOffset {};
    Foundation::NSPoint scrollPosBase {};

    id m_effectView { nil };
    selectionBackgroundValue mselectionBackground { selectionBackgroundValue::Solid };
    bool m_documentFocused { false };
    rendo::Variant mcustomSelectionColor;
    selectionStyleValue mSelectionstyle { selectionStyleValue::Auto };
    selectionStyleValue meffectiveStyle { selectionStyleValue::Auto };

    rendo::Ref<rendo::Canvas> m_clipView;
    rendo::Ref<rendo::Canvas> m_selectionRect;
    rendo::Ref<KIVO::NSScroller> m_vScrollbar;
    rendo::Ref<KIVO::NSScroller> m_hScrollBar;
    rendo::Ref<rendo::Canvas> m_scrollThief;
};
