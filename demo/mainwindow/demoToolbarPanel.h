#pragma once

// The main window's toolbar: the toolbar with its four placeholder items, and the partial toolbar with
// the title, the search field, the view switch and the theme popup, designed above the content area;
// the toolbar's set-up moves the controls into their items, the search field into a native search
// item from macOS 11 on.

#include "platform/rendo/core/Object.h"
#include "platform/rendo/core/String.h"

#include <cstdint>

namespace KIVO {
class NSSearchField;
} // namespace KIVO
class VqFakeWindowTitle;
class VqPartialToolbar;
class demoWindow;
class demoWindowToolbar;
namespace bridge {
class RendoToolbarDelegate;
}
namespace rendo {
class PopupMenu;
class SegmentedButton;
class ToolbarButton;
} // namespace rendo

class demoToolbarPanel {
public:
    // Makes the window's controls 6 to 12.
    explicit demoToolbarPanel(demoWindow& window);
    demoToolbarPanel(const demoToolbarPanel&) = delete;
    demoToolbarPanel& operator=(const demoToolbarPanel&) = delete;
    void attachHandlers();

    const rendo::Ref<demoWindowToolbar>& demoWindowToolbar1() const { return m_demoWindowToolbar1; }
    const rendo::Ref<VqPartialToolbar>& partialToolie() const { return m_partialToolie; }
    const rendo::Ref<VqFakeWindowTitle>& fakeWindowTitle() const { return m_fakeWindowTitle; }
    const rendo::Ref<KIVO::NSSearchField>& NSSearchField1() const { return m_NSSearchField1; }
    const rendo::Ref<rendo::SegmentedButton>& editView() const { return m_editView; }
    const rendo::Ref<rendo::PopupMenu>& tbThemeSelector() const { return m_tbThemeSelector; }
    const rendo::Ref<bridge::RendoToolbarDelegate>& toolbarDelegate() const { return m_toolbarDelegate; }

    // Puts the theme popup and the view switch into their toolbar items and, once, the search field
    // into the search item (a native search item from macOS 11 on).
    void toolbarConfigure();
    // Once the partial toolbar is set up: when the window's chrome changed height (a tab bar came or
    // went), the layout inset takes the new height and the sidebar is placed below it again.
    void followChrome();

    // Installs the partial toolbar (unless "VqPartialToolieDisable") and moves the sidebar below it.
    void demoWindowToolbar1_Open();
    void demoWindowToolbar1_Action(rendo::Ref<rendo::ToolbarButton>) {}
    void NSSearchField1_performSearch() {}
    void editView_Pressed(std::int64_t) {}
    void editView_Open();
    void tbThemeSelector_Change();
    void tbThemeSelector_Open();
    // The native search item for its identifier; 0 for any other, which the framework then makes.
    std::int64_t toolbarDelegate_itemForIdentifier(rendo::String identifier, bool willBeInserted);

private:
    demoWindow& m_window;
    rendo::Ref<demoWindowToolbar> m_demoWindowToolbar1;
    rendo::Ref<VqPartialToolbar> m_partialToolie;
    rendo::Ref<VqFakeWindowTitle> m_fakeWindowTitle;
    rendo::Ref<KIVO::NSSearchField> m_NSSearchField1;
    rendo::Ref<rendo::SegmentedButton> m_editView;
    rendo::Ref<rendo::PopupMenu> m_tbThemeSelector;
    rendo::Ref<bridge::RendoToolbarDelegate> m_toolbarDelegate;
};
