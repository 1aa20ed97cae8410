#pragma once

// VqStackViewItem: the base of every row of a VqStackView. A row is a container that the stack view
// embeds in its content canvas and stacks with the others; it keeps its identity (identifier, tag),
// its height state and its collapsed state, and draws two native boxes of its own: a background box
// below all its subviews (its own colour, or the alternating colour the stack view hands it) and a
// selection box above the background (selected, highlighted, drop ring).
//
// Selection box, set on every change of selected, highlighted or drawDropRing:
// | selected | highlighted | drawDropRing | fill                  | border | corners | border colour        |
// |----------|-------------|--------------|-----------------------|--------|---------|----------------------|
// | no       | no          | either       | (box hidden)          |        |         |                      |
// | yes      | no          | no           | selectedContent…      | 0      | 0       | keyboardFocusIndicator
// | | yes      | no          | yes          | selectedContent…      | 3      | 0       |
// keyboardFocusIndicator | | no       | yes         | either       | clear                 | 3      | 8 |
// selectedContent…     | | yes      | yes         | either       | selectedContent…      | 3      | 8       |
// highlight            |
//
// The row handles its framework Open, Close and Paint itself: Open brings the background box up to
// date and then raises Open, Close releases the colours and both boxes and then raises Close, Paint
// refreshes the shared theme colours and raises updateColors. Heights are only requested here
// (targetHeight); the stack view's next layout pass applies them.
//
// Ownership: the row holds one retain on each colour it stores and owns both boxes; a box taken out
// of the row's view is released at once, and Close releases what is left. Main thread only.

#include "platform/objc/Types.h"
#include "platform/rendo/core/Color.h"
#include "platform/rendo/core/Variant.h"
#include "platform/rendo/ui/ContainerControl.h"

#include <cstdint>

class VqStackView;

class VqStackViewItem : public rendo::ContainerControl {
public:
    // On every assignment of rowIndex, changed or not.
    rendo::Event<void(), VqStackViewItem> indexChanged { this, "indexChanged" };
    // When collapsed changes; the row's updating is True meanwhile.
    rendo::Event<void(bool collapsed), VqStackViewItem> collapsedChanged { this, "collapsedChanged" };
    // At the start of every paint, after the theme colours were refreshed: recolour labels here.
    rendo::Event<void(), VqStackViewItem> updateColors { this, "updateColors" };
    // Once the stack view has embedded the row.
    rendo::Event<void(), VqStackViewItem> embedded { this, "embedded" };

    VqStackViewItem();
    ~VqStackViewItem() override;

    // Key of the row in the stack view's collapse map; empty: the collapsed state is not remembered.
    rendo::String identifier;
    // Free for the row's owner.
    rendo::Variant tag;
    // The full height; recorded by the first setHeight.
    std::int64_t expandedHeight { 0 };
    // The height the next layout pass gives the row; 0 when none is pending.
    std::int64_t targetHeight { 0 };
    // While True a change of collapsed is not written to the collapse map.
    bool updating { false };

    // The background box and the selection box (NSBox), nil while there is none.
    id NSBackgroundHandle() const { return m_backgroundBox; }
    id NSHighlightHandle() const { return m_highlightBox; }

    // The stack view the row is embedded in; Nil when it is in none.
    virtual rendo::Ref<VqStackView> stackView() const;
    // Asks for a new height (0: back to expandedHeight); the stack view's next layout pass applies it.
    virtual void setHeight(double height, bool animate);
    // The framework's Height, set at once (the layout pass and the row's owner before embedding).
    using rendo::ContainerControl::setHeight;
    // Sets the collapsed state only: no event, no map entry, no layout. For rows not yet embedded.
    virtual void setDefaultCollapsed(bool value);
    // The row's own background colour (an NSColor, nil for none); shown while hasBackgroundColor.
    virtual void background_setNSColor(id color);
    virtual void setBackgroundColor(rendo::Color color);
    virtual void setHasBackgroundColor(bool value);
    virtual void raiseEmbedded();
    virtual bool hasBackgroundColor() const { return m_hasBackgroundColor; }

    std::int64_t rowIndex() const { return m_rowIndex; }
    void setRowIndex(std::int64_t index);
    bool highlighted() const { return m_highlighted; }
    void setHighlighted(bool value);
    bool selected() const { return m_selected; }
    // Tells the stack view on every assignment (its selectionChanged); other rows are left alone.
    void setSelected(bool value);
    bool collapsed() const { return m_collapsed; }
    void setCollapsed(bool value);
    // The colour the stack view hands the row (its alternating colours); shown unless hasBackgroundColor.
    id backgroundColorSystem() const { return m_backgroundColorSystem; }
    void setBackgroundColorSystem(id color);
    bool drawDropRing() const { return m_drawDropRing; }
    void setDrawDropRing(bool value);
    // A header that stays pinned at the top of the visible area; takes effect when the rows are next
    // placed.
    bool isFloatingHeader() const { return m_isFloatingHeader; }
    void setIsFloatingHeader(bool value);

protected:
    void onOpen() override;
    void onClose() override;
    void onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>> areas) override;
    virtual void onIndexChanged() { indexChanged.raise(); }
    virtual void onCollapsedChanged(bool value) { collapsedChanged.raise(value); }
    virtual void onUpdateColors() { updateColors.raise(); }
    virtual void onEmbedded() { embedded.raise(); }

private:
    void mUpdateBackground();
    void mUpdateSelection();

    std::int64_t m_rowIndex { 0 };
    bool m_highlighted { false };
    bool m_selected { false };
    bool m_collapsed { false };
    bool m_hasBackgroundColor { false };
    bool m_drawDropRing { false };
    bool m_isFloatingHeader { false };
    id m_backgroundColorUser { nil };
    id m_backgroundColorSystem { nil };
    id m_backgroundBox { nil };
    id m_highlightBox { nil };
};
