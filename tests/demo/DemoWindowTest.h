#pragma once

// Shared fixture of the main window's tests: the shell started as the program starts it, and the
// window's private controls for the checks that need them.

#include "bridge/hooks/RendoToolbarDelegate.h"
#include "bridge/wrappers/OSObject.h"
#include "demo/export/demoExportPanel.h"
#include "demo/mainwindow/demoSidebarPanel.h"
#include "demo/mainwindow/demoSidebarRows.h"
#include "demo/mainwindow/demoStackViewPanel.h"
#include "demo/mainwindow/demoToolbarPanel.h"
#include "demo/mainwindow/demoWindow.h"
#include "demo/pages/fileinspection/demoStartPage.h"
#include "kit/controls/VqPartialToolbar.h"
#include "kit/controls/VqSwitch.h"
#include "kit/flexview/VqFlexView.h"
#include "kit/lists/VqSourceList.h"
#include "kit/native/NSSearchField.h"
#include "kit/native/VqScrollView.h"
#include "kit/native/VqSidebar.h"
#include "kit/stackview/VqStackView.h"
#include "kit/util/KitState.h"
#include "kit/windows/NSWindowCloseAnimation.h"
#include "kit/windows/VqFakeWindowTitle.h"
#include "kit/windows/VqWallpaperConcealer.h"
#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/menus/MenuItem.h"
#include "platform/rendo/ui/Canvas.h"
#include "platform/rendo/ui/controls/CheckBox.h"
#include "platform/rendo/ui/controls/ImageWell.h"
#include "platform/rendo/ui/controls/Label.h"
#include "platform/rendo/ui/controls/PagePanel.h"
#include "platform/rendo/ui/controls/PopupMenu.h"
#include "platform/rendo/ui/controls/ProgressWheel.h"
#include "platform/rendo/ui/controls/PushButton.h"
#include "platform/rendo/ui/controls/SegmentedButton.h"
#include "platform/rendo/ui/textarea/TextArea.h"
#include "tests/app/ShellTest.h"

struct demoWindowTesting {
    static const rendo::Ref<rendo::PagePanel>& PagePanel1(const demoWindow& window) {
        return window.PagePanel1();
    }
    static const rendo::Ref<VqFlexView>& VqFlexView1(const demoWindow& window) {
        return window.VqFlexView1();
    }
    static const rendo::Ref<rendo::PushButton>& svInsertRow(const demoWindow& window) {
        return window.stackViewPanel().svInsertRow();
    }
    static const rendo::Ref<rendo::PushButton>& svAppendRow(const demoWindow& window) {
        return window.stackViewPanel().svAppendRow();
    }
    static const rendo::Ref<VqWallpaperConcealer>& VqWC(const demoWindow& window) { return window.VqWC(); }
};

namespace kivo::test {

class DemoWindowTest : public ShellTest {
protected:
    // As the kit's start-up does: the toolbar hook, and how windows are asked for their appearance.
    DemoWindowTest() {
        bridge::RendoToolbarDelegate::hack();
        KIVO::appearanceFunctionSelector = "effectiveAppearance"_sel;
    }
    ~DemoWindowTest() override { KIVO::appearanceFunctionSelector = m_appearanceSelector; }

    // A new main window, opened without showing it unless asked.
    rendo::Ref<demoWindow> openWindow(bool show = false) {
        auto window = rendo::New<demoWindow>();
        if (show)
            window->Show();
        else
            window->openWithoutShowing();
        return window;
    }
    static const rendo::Ref<rendo::PagePanel>& pagePanel(const demoWindow& window) {
        return demoWindowTesting::PagePanel1(window);
    }
    // The sidebar row of a page; -1 for none.
    static std::int64_t sidebarRowOf(demoPageID page) {
        for (std::size_t row = 0; row < demo::kSidebarRows.size(); ++row)
            if (demo::kSidebarRows[row].page == page)
                return std::int64_t(row);
        return -1;
    }
    // Shows the page as choosing its sidebar row does.
    static void showPage(const demoWindow& window, demoPageID page) {
        window.sourceList()->setListIndex(sidebarRowOf(page));
    }

private:
    SEL m_appearanceSelector = KIVO::appearanceFunctionSelector;
};

} // namespace kivo::test
