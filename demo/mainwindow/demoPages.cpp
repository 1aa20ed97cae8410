#include "demo/mainwindow/demoPages.h"

#include "demo/pages/appearance/badgeMakerContainer.h"
#include "demo/pages/appearance/pageHUDTester.h"
#include "demo/pages/appearance/pagePopovertester.h"
#include "demo/pages/appearance/pageVibrancy.h"
#include "demo/pages/appearance/sourceListOptionsContainer.h"
#include "demo/pages/appearance/sourceListSideBarOptions.h"
#include "demo/pages/devtools/pageGraphics.h"
#include "demo/pages/devtools/pasteboardPeeker.h"
#include "demo/pages/fileinspection/pageIconExporter.h"
#include "demo/pages/files/pageFiles.h"
#include "demo/pages/files/pageListboxDemo.h"
#include "demo/pages/flexdemo/pageFlexViews.h"
#include "demo/pages/icons/pageIcons.h"
#include "demo/pages/services/NSEventMonitoringPage.h"
#include "demo/pages/services/cursorDemoPage.h"
#include "demo/pages/services/hapticFeedbackPage.h"
#include "demo/pages/services/pageAppNap.h"
#include "demo/pages/services/pageAppleScript.h"
#include "demo/pages/services/pageNSAlerts.h"
#include "demo/pages/services/pageNotifications.h"
#include "demo/pages/text/labelColors.h"
#include "demo/pages/text/labelFontsAndSizes.h"
#include "demo/pages/text/labelWeights.h"
#include "demo/pages/text/labelmacOS11Fonts.h"
#include "demo/pages/text/pageTextArea.h"
#include "demo/windows/pageQuicktime.h"
#include "platform/rendo/core/Exceptions.h"

#include <array>

namespace demo {

namespace {

using ContainerFactory = rendo::Ref<rendo::ContainerControl> (*)();
using ItemsFactory = std::vector<rendo::Ref<VqFlexViewItem>> (*)();

template <class Page> rendo::Ref<rendo::ContainerControl> makeContainer() {
    return rendo::New<Page>();
}

// A braced list runs its elements in order, so the items are made in display order.
template <class... Item> std::vector<rendo::Ref<VqFlexViewItem>> makeItems() {
    return { rendo::New<Item>()... };
}

struct pageEntry {
    pageForm form;
    ContainerFactory container { nullptr };
    ItemsFactory items { nullptr };
};

pageEntry panel() {
    return { pageForm::panel };
}
template <class Page> pageEntry container() {
    return { pageForm::container, &makeContainer<Page> };
}
template <class... Item> pageEntry items() {
    return { pageForm::items, nullptr, &makeItems<Item...> };
}

// Indexed by page identifier.
const std::array<pageEntry, kDemoPageCount>& pageTable() {
    static const std::array<pageEntry, kDemoPageCount> table {
        panel(),                                                                            // splashScreen
        container<pageListboxDemo>(),                                                       // listboxes
        items<labelWeights, labelColors, labelFontsAndSizes, labelmacOS11Fonts>(),          // labels
        pageEntry { pageForm::rows },                                                       // information
        panel(),                                                                            // stackViews
        container<pageTextArea>(),                                                          // textAreas
        items<pageAppNap>(),                                                                // appNap
        container<pageAppleScript>(),                                                       // appleScript
        pageEntry { pageForm::gallery },                                                    // controls
        items<pageNotifications>(),                                                         // notifications
        items<pageNSAlerts>(),                                                              // messageDialogs
        container<pageFiles>(),                                                             // files
        container<pageGraphics>(),                                                          // graphics
        pageEntry { pageForm::window },                                                     // toolbars
        items<pageIcons, pageIconExporter>(),                                               // icons
        container<pageFlexViews>(),                                                         // flexViews
        items<sourceListOptionsContainer, sourceListSideBarOptions, badgeMakerContainer>(), // sourceList
        container<pasteboardPeeker>(),                                                      // clipboard
        container<NSEventMonitoringPage>(),                                                 // eventMonitoring
        pageEntry { pageForm::items },                                                      // cursors
        items<cursorDemoPage, hapticFeedbackPage>(),                                        // hapticFeedback
        container<pageQuicktime>(),                                                         // quicktimePlayer
        items<pagePopovertester, pageHUDTester>(),               // popoverAndHUDWindow
        items<pageVibrancy, pagePopovertester, pageHUDTester>(), // vibrancy
    };
    return table;
}

const pageEntry& entryOf(demoPageID page) {
    const auto index = std::int64_t(page);
    if (index < 0 || index >= kDemoPageCount)
        throw rendo::InvalidArgumentException("No page has the identifier " + std::to_string(index) + ".");
    return pageTable()[std::size_t(index)];
}

} // namespace

pageForm formOfPage(demoPageID page) {
    return entryOf(page).form;
}

rendo::Ref<rendo::ContainerControl> newContainer(demoPageID page) {
    const pageEntry& entry = entryOf(page);
    return entry.container ? entry.container() : nullptr;
}

std::vector<rendo::Ref<VqFlexViewItem>> newItems(demoPageID page) {
    const pageEntry& entry = entryOf(page);
    return entry.items ? entry.items() : std::vector<rendo::Ref<VqFlexViewItem>> {};
}

} // namespace demo
