// The main window's toolbar: its controls, the partial toolbar and the sidebar below it, the controls'
// views put into the toolbar items, and the native search item from macOS 11 on.

#include "demo/mainwindow/demoToolbarPanel.h"

#include "bridge/appkit/AppKitViews.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "bridge/core/OSVersionFlags.h"
#include "bridge/hooks/RendoToolbarDelegate.h"
#include "bridge/wrappers/NSSearchToolbarItem.h"
#include "demo/mainwindow/ControlPlacing.h"
#include "demo/mainwindow/demoSidebarPanel.h"
#include "demo/mainwindow/demoWindow.h"
#include "demo/mainwindow/demoWindowToolbar.h"
#include "demo/mainwindow/toolbarControls.h"
#include "kit/controls/VqPartialToolbar.h"
#include "kit/native/NSSearchField.h"
#include "kit/util/DocumentWindows.h"
#include "kit/util/ViewHelpers.h"
#include "kit/windows/VqFakeWindowTitle.h"
#include "platform/rendo/ui/controls/PopupMenu.h"
#include "platform/rendo/ui/controls/SegmentedButton.h"

namespace {

// Room for its longest choice, "Vibrant Light", beside the arrow: at 80 points it showed "Vibrant Lig".
// The window's title starts after it.
constexpr int kThemeSelectorWidth = 96;

id nativeToolbarOf(const rendo::Window& window) {
    return objc::send<id>(objc::toId(window.Handle()), "toolbar"_sel);
}

bool partialToolbarDisabledByUser() {
    return objc::send<BOOL>(Foundation::NSUserDefaultsStandard(), "boolForKey:"_sel,
                            Foundation::NSString("VqPartialToolieDisable"));
}

} // namespace

demoToolbarPanel::demoToolbarPanel(demoWindow& window)
    : m_window(window) {
    using namespace demo::lock;
    using demo::addInside;
    m_demoWindowToolbar1 = demo::addNonVisual<demoWindowToolbar>(window, "demoWindowToolbar1");

    m_partialToolie =
        demo::addPlaced<VqPartialToolbar>(window, "partialToolie", { 222, -78, 578, 42, L | T | R, 4 });
    m_partialToolie->identifier = "demoWindowToolbar";
    m_partialToolie->setAutoHide(false);
    m_partialToolie->setShowSeperator(true);
    m_partialToolie->setBackgroundStyle(VqPartialToolbar::standard);
    m_partialToolie->setSeperatorStyle(VqPartialToolbar::always);
    m_partialToolie->disable = false;
    m_partialToolie->layoutInset = 0;
    m_partialToolie->ready = false;

    m_fakeWindowTitle = addInside<VqFakeWindowTitle>(m_partialToolie, "fakeWindowTitle",
                                                     { 342, -78, 128, 42, L | T | R | B, 0 });
    m_fakeWindowTitle->setSubtitle("");
    m_fakeWindowTitle->iconWidth = 0;
    m_fakeWindowTitle->showOnBigSur = false;

    m_NSSearchField1 =
        addInside<KIVO::NSSearchField>(m_partialToolie, "NSSearchField1", { 660, -67, 120, 22, L | T, 2 });
    demo::setSearchField(*m_NSSearchField1, "Search", true);

    m_editView =
        addInside<rendo::SegmentedButton>(m_partialToolie, "editView", { 482, -67, 145, 24, L | T, 3 });
    m_editView->setSelectionStyle(rendo::SegmentedButton::SelectionStyles::Single);
    for (const char* caption : { "Make", "Grid", "List", "Compare" }) {
        auto segment = rendo::New<rendo::Segment>(caption);
        segment->setWidth(36);
        m_editView->AddSegment(segment);
    }
    m_editView->SegmentAt(0)->setSelected(true);
    m_editView->SizeToFit();

    m_tbThemeSelector = addInside<rendo::PopupMenu>(m_partialToolie, "tbThemeSelector",
                                                    { 242, -67, kThemeSelectorWidth, 20, L | T, 4 });
    demo::fillPopup(*m_tbThemeSelector,
                    { "System", "-", "Aqua", "Dark Aqua", "Vibrant Light", "Vibrant Dark" }, 0);

    m_toolbarDelegate = demo::addNonVisual<bridge::RendoToolbarDelegate>(window, "toolbarDelegate");
    m_toolbarDelegate->setReady(false);
}

void demoToolbarPanel::attachHandlers() {
    using demo::handle;
    handle(m_demoWindowToolbar1->Open, this, &demoToolbarPanel::demoWindowToolbar1_Open);
    handle(m_demoWindowToolbar1->Action, this, &demoToolbarPanel::demoWindowToolbar1_Action);
    handle(m_NSSearchField1->performSearchEvent, this, &demoToolbarPanel::NSSearchField1_performSearch);
    handle(m_editView->Pressed, this, &demoToolbarPanel::editView_Pressed);
    handle(m_editView->Open, this, &demoToolbarPanel::editView_Open);
    handle(m_tbThemeSelector->Change, this, &demoToolbarPanel::tbThemeSelector_Change);
    handle(m_tbThemeSelector->Open, this, &demoToolbarPanel::tbThemeSelector_Open);
    handle(m_toolbarDelegate->itemForIdentifier, this, &demoToolbarPanel::toolbarDelegate_itemForIdentifier);
}

void demoToolbarPanel::demoWindowToolbar1_Open() {
    if (!nativeToolbarOf(m_window))
        return;
    m_partialToolie->disable = partialToolbarDisabledByUser();
    m_partialToolie->configureWithToolbar(m_demoWindowToolbar1);
    m_window.sidebarPanel().placeBelowToolbar(m_partialToolie->layoutInset);
    toolbarConfigure();
}

void demoToolbarPanel::followChrome() {
    // With the partial toolbar switched off the sidebar keeps its own top, whatever the chrome.
    if (!m_partialToolie->ready || m_partialToolie->disable)
        return;
    const int chrome = int(KIVO::NSWIndowChromeHeight(objc::toId(m_window.Handle())));
    if (chrome == m_partialToolie->layoutInset)
        return;
    m_partialToolie->layoutInset = chrome;
    m_window.sidebarPanel().placeBelowToolbar(chrome);
}

void demoToolbarPanel::toolbarConfigure() {
    id toolbar = nativeToolbarOf(m_window);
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

std::int64_t demoToolbarPanel::toolbarDelegate_itemForIdentifier(rendo::String identifier, bool) {
    if (identifier != demo::kSearchToolbarItemIdentifier)
        return 0;
    bridge::NSSearchToolbarItem item(identifier, "Search");
    item.setSearchField(m_NSSearchField1->NSSearchFieldHandle());
    return objc::toInteger(item.Handle());
}

void demoToolbarPanel::editView_Open() {
    demo::viewSwitchOpen(*m_editView);
}

void demoToolbarPanel::tbThemeSelector_Open() {
    demo::themeSelectorOpen(*m_tbThemeSelector);
}

void demoToolbarPanel::tbThemeSelector_Change() {
    demo::themeSelectorChange(m_tbThemeSelector);
}
