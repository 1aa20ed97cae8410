// The main window's toolbar handlers: the partial toolbar and the sidebar below it, the controls'
// views put into the toolbar items, and the native search item from macOS 11 on.

#include "demo/mainwindow/demoWindow.h"

#include "bridge/appkit/AppKitViews.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "bridge/core/OSVersionFlags.h"
#include "bridge/wrappers/NSSearchToolbarItem.h"
#include "demo/mainwindow/demoSidebarPanel.h"
#include "demo/mainwindow/demoWindowToolbar.h"
#include "demo/mainwindow/toolbarControls.h"
#include "kit/util/ViewHelpers.h"

namespace {

id nativeToolbarOf(const rendo::Window& window) {
    return objc::send<id>(objc::toId(window.Handle()), "toolbar"_sel);
}

bool partialToolbarDisabledByUser() {
    return objc::send<BOOL>(Foundation::NSUserDefaultsStandard(), "boolForKey:"_sel,
                            Foundation::NSString("VqPartialToolieDisable"));
}

} // namespace

void demoWindow::demoWindowToolbar1_Open() {
    if (!nativeToolbarOf(*this))
        return;
    m_partialToolie->disable = partialToolbarDisabledByUser();
    m_partialToolie->configureWithToolbar(m_demoWindowToolbar1);
    m_sidebarPanel->placeBelowToolbar(m_partialToolie->layoutInset);
    toolbarConfigure();
}

void demoWindow::toolbarConfigure() {
    id toolbar = nativeToolbarOf(*this);
    if (auto index = KIVO::itemIndexFromName(m_demoWindowToolbar1, "Theme"); index != -1)
        AppKit::NSToolbarSetNSView(toolbar, objc::toId(m_tbThemeSelector->Handle()), index);
    if (auto index = KIVO::itemIndexFromName(m_demoWindowToolbar1, "viewItem"); index != -1)
        AppKit::NSToolbarSetNSView(toolbar, objc::toId(m_editView->Handle()), index);
    const auto search = KIVO::itemIndexFromName(m_demoWindowToolbar1, "Search");
    if (search == -1 || !m_partialToolie->ready || !m_toolbarDelegate->Ready())
        return;
    if (KIVO::operatingSystemisAtLeastBigSur) {
        objc::send<void>(toolbar, "removeItemAtIndex:"_sel, NSInteger(search));
        m_toolbarDelegate->insertItemWithItemIdentifier(demo::kSearchToolbarItemIdentifier, search);
    } else {
        AppKit::NSToolbarSetNSView(toolbar, m_NSSearchField1->NSSearchFieldHandle(), search);
    }
    m_toolbarDelegate->setReady(false);
}

std::int64_t demoWindow::toolbarDelegate_itemForIdentifier(rendo::String identifier, bool) {
    if (identifier != demo::kSearchToolbarItemIdentifier)
        return 0;
    bridge::NSSearchToolbarItem item(identifier, "Search");
    item.setSearchField(m_NSSearchField1->NSSearchFieldHandle());
    return objc::toInteger(item.Handle());
}

void demoWindow::editView_Open() {
    demo::viewSwitchOpen(*m_editView);
}

void demoWindow::tbThemeSelector_Open() {
    demo::themeSelectorOpen(*m_tbThemeSelector);
}

void demoWindow::tbThemeSelector_Change() {
    demo::themeSelectorChange(m_tbThemeSelector);
}
