#pragma once

// The main window's sidebar: the vibrant sidebar with its search field, and the source list of demo
// pages over its scroll view, which takes the list as its document when it opens. The rows are built
// once, when the list opens; the selection is the only road to a page: its change shows the page of
// the selected row's tag.

#include "platform/rendo/core/Object.h"

#include <cstdint>

namespace KIVO {
class NSSearchField;
} // namespace KIVO
class VqScrollView;
class VqSidebar;
class VqSourceList;
class demoWindow;
namespace rendo {
class JSONItem;
}

class demoSidebarPanel {
public:
    // Makes the window's controls 2 to 5.
    explicit demoSidebarPanel(demoWindow& window);
    demoSidebarPanel(const demoSidebarPanel&) = delete;
    demoSidebarPanel& operator=(const demoSidebarPanel&) = delete;
    void attachHandlers();

    const rendo::Ref<VqSidebar>& sidebar() const { return m_sidebar; }
    const rendo::Ref<KIVO::NSSearchField>& sidebarSearch() const { return m_sidebarSearch; }
    const rendo::Ref<VqScrollView>& sourceBarScrollView() const { return m_sourceBarScrollView; }
    const rendo::Ref<VqSourceList>& sourceList() const { return m_sourceList; }

    // Puts the search field just below the toolbar's inset, with room for its focus ring (at least the
    // margin), and the list's scroll view a margin below it, down to the window's bottom.
    void placeBelowToolbar(int toolbarInset);

    // The record's "lastPageID": the selected row's tag, while it has one.
    void storeSelectedPage(rendo::JSONItem& record) const;
    // Selects the first row whose tag is the page; no such row changes nothing.
    void selectPageRow(std::int64_t page);

    void sourceBarScrollView_Open();
    void sourceList_Open();
    // No selection and header rows (which carry no tag) leave the page as it is.
    void sourceList_Change();
    void sourceList_updateIcons();

private:
    demoWindow& m_window;
    rendo::Ref<VqSidebar> m_sidebar;
    rendo::Ref<KIVO::NSSearchField> m_sidebarSearch;
    rendo::Ref<VqScrollView> m_sourceBarScrollView;
    rendo::Ref<VqSourceList> m_sourceList;
};
