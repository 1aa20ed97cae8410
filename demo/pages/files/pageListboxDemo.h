#pragma once

// pageListboxDemo: the list box comparison page. The framework's Listbox above the kit's
// VqListboxForAqua, both with the same rows, and on the right a column of options that restyle the
// kit's list alone; the framework's list stays as laid out, the reference.
//
// Both lists gain a check-box row and a row for the application's bundle folder when they open;
// expanding a folder row lists the folder's items below it (links as themselves, never followed).
// The kit's list carries four row controls: a progress bar, a progress wheel, a square and the
// action button, which follows the pointer from row to row (controlOnRow), fading in through a
// VqControlAnimator (at once when the application does not animate) and out when the pointer leaves.
//
// Vertical geometry, on every updateLayout: h = (page height - both headings - 84) / 2, truncated
// and never below 0, is the height of both lists; the second heading lies 20 below the first list,
// the kit's list 12 below it.

#include "demo/mainwindow/rootContainerControl.h"
#include "kit/lists/VqListboxForAqua.h"
#include "kit/native/NSColorWell.h"
#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/ui/Canvas.h"
#include "platform/rendo/ui/ControlSet.h"
#include "platform/rendo/ui/controls/CheckBox.h"
#include "platform/rendo/ui/controls/GroupBox.h"
#include "platform/rendo/ui/controls/PopupMenu.h"
#include "platform/rendo/ui/controls/ProgressBar.h"
#include "platform/rendo/ui/controls/ProgressWheel.h"
#include "platform/rendo/ui/controls/PushButton.h"
#include "platform/rendo/ui/controls/Rectangle.h"

class titleLabel;

// The application's bundle folder: the folder three levels above `executable`, the bundle for
// Contents/MacOS/<program>.
rendo::Ref<rendo::FolderItem> bundleFolderOf(const rendo::Ref<rendo::FolderItem>& executable);

class pageListboxDemo : public rootContainerControl {
public:
    pageListboxDemo();

    // The row of the kit's list that carries the action button; changed only by a successful move.
    std::int64_t controlOnRow { 0 };

    const rendo::Ref<VqListboxForAqua>& lbComparisonVq() const { return m_lbComparisonVq; }
    const rendo::Ref<rendo::Listbox>& lbComparisonRendo() const { return m_lbComparisonRendo; }
    const rendo::Ref<titleLabel>& tLabel(std::int64_t index) const { return m_tLabel(index); }
    const rendo::Ref<rendo::Canvas>& Canvas1() const { return m_Canvas1; }
    const rendo::Ref<rendo::GroupBox>& backgroundGroup() const { return m_backgroundGroup; }
    const rendo::Ref<KIVO::NSColorWell>& bgColorSelector() const { return m_bgColorSelector; }
    const rendo::Ref<rendo::CheckBox>& bgColor() const { return m_bgColor; }
    const rendo::Ref<rendo::PopupMenu>& bgStyle() const { return m_bgStyle; }
    const rendo::Ref<rendo::GroupBox>& rowStyleGroup() const { return m_rowStyleGroup; }
    const rendo::Ref<rendo::CheckBox>& rowCustomColor() const { return m_rowCustomColor; }
    const rendo::Ref<KIVO::NSColorWell>& rowCustomColorSelector() const { return m_rowCustomColorSelector; }
    const rendo::Ref<rendo::PopupMenu>& rowStyle() const { return m_rowStyle; }
    const rendo::Ref<rendo::GroupBox>& GroupBox2() const { return m_GroupBox2; }
    const rendo::Ref<rendo::PopupMenu>& scrollbarSctyle() const { return m_scrollbarSctyle; }
    const rendo::Ref<rendo::GroupBox>& GroupBox1() const { return m_GroupBox1; }
    const rendo::Ref<rendo::CheckBox>& CheckBox1() const { return m_CheckBox1; }
    const rendo::Ref<rendo::CheckBox>& CheckBox2() const { return m_CheckBox2; }
    const rendo::Ref<rendo::CheckBox>& CheckBox3() const { return m_CheckBox3; }
    const rendo::Ref<rendo::PushButton>& actionButton() const { return m_actionButton; }
    const rendo::Ref<rendo::ProgressBar>& ProgressBar1() const { return m_ProgressBar1; }
    const rendo::Ref<rendo::ProgressWheel>& ProgressWheel1() const { return m_ProgressWheel1; }
    const rendo::Ref<rendo::Rectangle>& Rectangle1() const { return m_Rectangle1; }

protected:
    void onUpdateLayout() override;
    // Gives the row's square the colours of the page's appearance before the page draws.
    void onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>> areas) override;

private:
    void createLists();
    void createOptionColumn();
    void createRowControls();
    void connectHandlers();
    // A control of the option column, given in page coordinates.
    template <class C> rendo::Ref<C> inColumn(const char* name, int left, int top, int width, int height);

    void lbComparisonVq_Open();
    void lbComparisonVq_mouseEnteredRow(std::int64_t row);
    void lbComparisonVq_mouseExit();
    bool lbComparisonRendo_CellBackgroundPaint(const rendo::Ref<rendo::Graphics>& g, std::int64_t row,
                                               std::int64_t column);
    void bgStyle_Change();
    void bgColor_Action();
    void bgColorSelector_colorChanged();
    void rowCustomColor_Action();
    void rowCustomColorSelector_colorChanged();
    void actionButton_Open();
    void squareFollowsAppearance();

    rendo::Ref<VqListboxForAqua> m_lbComparisonVq;
    rendo::Ref<rendo::Listbox> m_lbComparisonRendo;
    rendo::ControlSet<titleLabel> m_tLabel { "tLabel" };
    rendo::Ref<rendo::Canvas> m_Canvas1;
    rendo::Ref<rendo::GroupBox> m_backgroundGroup;
    rendo::Ref<KIVO::NSColorWell> m_bgColorSelector;
    rendo::Ref<rendo::CheckBox> m_bgColor;
    rendo::Ref<rendo::PopupMenu> m_bgStyle;
    rendo::Ref<rendo::GroupBox> m_rowStyleGroup;
    rendo::Ref<rendo::CheckBox> m_rowCustomColor;
    rendo::Ref<KIVO::NSColorWell> m_rowCustomColorSelector;
    rendo::Ref<rendo::PopupMenu> m_rowStyle;
    rendo::Ref<rendo::GroupBox> m_GroupBox2;
    rendo::Ref<rendo::PopupMenu> m_scrollbarSctyle;
    rendo::Ref<rendo::GroupBox> m_GroupBox1;
    rendo::Ref<rendo::CheckBox> m_CheckBox1;
    rendo::Ref<rendo::CheckBox> m_CheckBox2;
    rendo::Ref<rendo::CheckBox> m_CheckBox3;
    rendo::Ref<rendo::PushButton> m_actionButton;
    rendo::Ref<rendo::ProgressBar> m_ProgressBar1;
    rendo::Ref<rendo::ProgressWheel> m_ProgressWheel1;
    rendo::Ref<rendo::Rectangle> m_Rectangle1;
};
