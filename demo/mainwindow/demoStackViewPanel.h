#pragma once

// The main window's stack-view demo, panel 3 of its page panel: the demo stack view and its nine
// option controls, in a document that keeps the panel's designed size and scrolls in a page area
// smaller than that (PageScrolling.h). Each handler reads its control and sets the stack view, so restoring
// the controls restores the panel. The demo rows are made when the panel first shows with its stack view
// open: they are most of the panel's cost, and a window need not show the panel at all.

#include "demo/mainwindow/PageScrolling.h"
#include "platform/rendo/core/Object.h"

class VqScrollView;
class VqStackView;
namespace rendo {
class CheckBox;
class JSONItem;
class Label;
class PagePanel;
class PopupMenu;
class PushButton;
class Window;
} // namespace rendo

class demoStackViewPanel {
public:
    // Makes the window's controls 21 to 32 on panel 3 of its page panel.
    demoStackViewPanel(rendo::Window& window, rendo::PagePanel& pagePanel);
    demoStackViewPanel(const demoStackViewPanel&) = delete;
    demoStackViewPanel& operator=(const demoStackViewPanel&) = delete;
    void attachHandlers();

    const rendo::Ref<rendo::CheckBox>& SVBorder() const { return m_SVBorder; }
    const rendo::Ref<VqStackView>& VqStackView2() const { return m_VqStackView2; }
    const rendo::Ref<rendo::PopupMenu>& SVBackground() const { return m_SVBackground; }
    const rendo::Ref<rendo::PopupMenu>& SVAnimation() const { return m_SVAnimation; }
    const rendo::Ref<rendo::PushButton>& svInsertRow() const { return m_svInsertRow; }
    const rendo::Ref<rendo::CheckBox>& SVAnimates() const { return m_SVAnimates; }
    const rendo::Ref<rendo::PushButton>& svAppendRow() const { return m_svAppendRow; }
    const rendo::Ref<rendo::PopupMenu>& SVAnimationTiming() const { return m_SVAnimationTiming; }
    const rendo::Ref<rendo::PopupMenu>& SVInsertAnimation() const { return m_SVInsertAnimation; }
    const rendo::Ref<rendo::Label>& Label1() const { return m_Label1; }
    const rendo::Ref<VqScrollView>& svScroller() const { return m_scrolled.scroller; }

    // Fits the document to the page area below the chrome's `topInset` at its present size; back to
    // its top left.
    void fitPageArea(int topInset);
    void scrollToTopLeft();

    // The record's "svBorder", "svAnimates", "svBackground", "svAnimationTiming" and
    // "svInsertAnimation", each written under its condition (demoWindowRestoration.cpp).
    void storeSettings(rendo::JSONItem& record) const;
    // Sets the controls of the keys present, as a person would, in the record's reading order.
    void restoreSettings(const rendo::JSONItem& data);

    // The page panel shows another panel: the demo rows come if it is this one.
    void pagePanelChanged();

    void VqStackView2_Open();
    void SVBorder_Action();
    void SVBackground_Open();
    void SVBackground_Change();
    void SVAnimates_Action();
    void SVAnimationTiming_Open();
    void SVAnimationTiming_Change();
    void SVAnimation_Open();
    void SVAnimation_Change();
    void SVInsertAnimation_Open();
    void SVInsertAnimation_Change();
    void svInsertRow_Action();
    void svAppendRow_Action();

private:
    void appendRowsOnceShown();

    rendo::PagePanel& m_pagePanel;
    bool m_rowsAppended { false };
    demo::scrolledPanel m_scrolled;
    // The top inset the document starts below now: none as designed.
    int m_documentInset { 0 };
    rendo::Ref<rendo::CheckBox> m_SVBorder;
    rendo::Ref<VqStackView> m_VqStackView2;
    rendo::Ref<rendo::PopupMenu> m_SVBackground;
    rendo::Ref<rendo::PopupMenu> m_SVAnimation;
    rendo::Ref<rendo::PushButton> m_svInsertRow;
    rendo::Ref<rendo::CheckBox> m_SVAnimates;
    rendo::Ref<rendo::PushButton> m_svAppendRow;
    rendo::Ref<rendo::PopupMenu> m_SVAnimationTiming;
    rendo::Ref<rendo::PopupMenu> m_SVInsertAnimation;
    rendo::Ref<rendo::Label> m_Label1;
};
