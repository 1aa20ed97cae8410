// The main window's construction: its settings and its 38 controls, in the order it creates them,
// each named, framed (window coordinates, also for a control inside another), locked, given its tab
// order and its initial values; a value the table leaves out is the class's default. Each part makes
// its own run of controls; the window makes the page area's. Then every handler is attached.

#include "app/menus/MainMenuBar.h"
#include "demo/export/demoExportPanel.h"
#include "demo/mainwindow/ControlPlacing.h"
#include "demo/mainwindow/demoSidebarPanel.h"
#include "demo/mainwindow/demoStackViewPanel.h"
#include "demo/mainwindow/demoToolbarPanel.h"
#include "demo/mainwindow/demoWindow.h"
#include "demo/pages/fileinspection/demoStartPage.h"
#include "kit/controls/VqSwitch.h"
#include "kit/flexview/VqFlexView.h"
#include "kit/native/VqScrollView.h"
#include "kit/stackview/VqStackView.h"
#include "kit/windows/NSWindowCloseAnimation.h"
#include "kit/windows/VqWallpaperConcealer.h"
#include "platform/rendo/ui/Canvas.h"
#include "platform/rendo/ui/controls/ProgressWheel.h"

using demo::addNonVisual;
using demo::addOnPanel;
using demo::addPlaced;
using demo::setStackView;

demoWindow::demoWindow()
    : rendo::Window(rendo::FrameTypes::Document) {
    Layout();
    CreateControls();
    AddMenuHandlers();
}

void demoWindow::Layout() {
    setMenuBar(MainMenuBar::instance());
    setWidth(kDefaultWidth);
    setHeight(kDefaultHeight);
    setMinimumWidth(64);
    setMinimumHeight(64);
    setMaximumWidth(32000);
    setMaximumHeight(32000);
    setTitle("KIVO Demo Project");
    setHasCloseButton(true);
    setHasMaximizeButton(true);
    setHasMinimizeButton(true);
    setHasFullScreenButton(false);
    setResizeable(true);
    setComposite(false);
    setMacProcID(0);
    setFullScreen(false);
    setDefaultLocation(rendo::DefaultLocations::MainScreen);
    setVisible(false);
    setHasBackgroundColor(false);
    setMenuBarVisible(true);
}

void demoWindow::CreateControls() {
    using namespace demo::lock;
    m_closeAnimation = addNonVisual<KIVO::NSWindowCloseAnimation>(*this, "closeAnimation");
    m_sidebarPanel = std::make_unique<demoSidebarPanel>(*this);
    m_toolbarPanel = std::make_unique<demoToolbarPanel>(*this);
    m_PagePanel1 = addPlaced<rendo::PagePanel>(*this, "PagePanel1", { 222, 0, 578, 600, L | T | R | B, 5 });
    m_PagePanel1->setPageCount(6);
    m_PagePanel1->setValue(0);
    m_startPage = std::make_unique<demoStartPage>(*this, m_PagePanel1);
    createStackViewControls();
    createPanelViews();
    createParkedControls();
    attachHandlers();
}

// Control 20, the information rows on panel 2, then the stack-view demo's on panel 3.
void demoWindow::createStackViewControls() {
    using namespace demo::lock;
    m_VqStackView1 =
        addOnPanel<VqStackView>(*m_PagePanel1, 2, "VqStackView1", { 222, 0, 578, 600, L | T | R | B, 0 });
    setStackView(*m_VqStackView1, 26, 20, false);
    m_stackViewPanel = std::make_unique<demoStackViewPanel>(*this, *m_PagePanel1);
}

// Controls 33 to 35: the flex view on panel 5, the hidden window switch on panel 0 and the
// gallery's scroll view on panel 4.
void demoWindow::createPanelViews() {
    using namespace demo::lock;
    auto& panel = *m_PagePanel1;
    m_VqFlexView1 = addOnPanel<VqFlexView>(panel, 5, "VqFlexView1", { 222, 0, 578, 600, L | T | R | B, 0 });
    m_VqFlexView1->setBackgroundStyle(VqFlexView::VqFlexViewStyleValue::Transparent);
    m_VqFlexView1->setScrollingLineStep(30);
    m_VqFlexView1->cellSpacingVertical = 20.0;
    m_VqFlexView1->cellSpacingHorizontal = 20.0;
    m_VqFlexView1->setJustifyContent(VqFlexView::VqFlexViewJustifyValue::spaceEvenly);
    m_VqFlexView1->setAlignContent(VqFlexView::VqFlexViewAlignContentValue::center);
    m_VqFlexView1->animationTimingFunction = "";
    m_VqFlexView1->setTransparent(true);

    m_solidWindow = addOnPanel<VqSwitch>(panel, 0, "solidWindow", { 242, 555, 50, 25, L | B, 4 });
    m_solidWindow->setVisible(false);
    m_solidWindow->setValue(false);

    m_scrollViewOnPagePanel =
        addOnPanel<VqScrollView>(panel, 4, "scrollViewOnPagePanel", { 222, 0, 578, 600, L | T | R | B, 0 });
    m_scrollViewOnPagePanel->setTransparent(true);
    m_scrollViewOnPagePanel->setScrollbarVertically(true);
    m_scrollViewOnPagePanel->setScrollbarHorizontally(true);
    m_scrollViewOnPagePanel->setScrollbarStyle(AppKit::NSScrollerStyleValue::Automatic);
    m_scrollViewOnPagePanel->setSelectionBackground(VqScrollView::selectionBackgroundValue::Solid);
    m_scrollViewOnPagePanel->setSelectionStyle(VqScrollView::selectionStyleValue::Auto);
    m_scrollViewOnPagePanel->contentsCenterHorizontally = true;
    m_scrollViewOnPagePanel->contentsCenterVertically = true;
}

// Controls 36 to 38: the gallery's document below the window, the wallpaper concealer and the row
// control of the first sidebar row, until their users place them. The export options come later.
void demoWindow::createParkedControls() {
    using namespace demo::lock;
    m_scrollDocument = addPlaced<rendo::Canvas>(*this, "scrollDocument", { 222, 657, 100, 100, L | T, 6 });
    m_scrollDocument->setTransparent(true);

    m_VqWC = addNonVisual<VqWallpaperConcealer>(*this, "VqWC");
    m_VqWC->setForceForThisWindow(false);
    m_VqWC->blockWallpaperTinting = false;
    m_VqWC->preferredToolbarNSColor = 0;
    m_VqWC->disable = false;

    m_ProgressWheel1 =
        addPlaced<rendo::ProgressWheel>(*this, "ProgressWheel1", { 180, -68, 16, 16, L | T, 7 });
    m_ProgressWheel1->setVisible(false);

    m_exportPanel = std::make_unique<demoExportPanel>(*this);
}

// Controls without a handler keep their events to themselves.
void demoWindow::attachHandlers() {
    using demo::handle;
    m_sidebarPanel->attachHandlers();
    handle(m_PagePanel1->Change, this, &demoWindow::PagePanel1_Change);
    m_startPage->attachHandlers();
    handle(m_VqStackView1->scrollChanged, this, &demoWindow::VqStackView1_scrollChanged);
    m_stackViewPanel->attachHandlers();
    m_toolbarPanel->attachHandlers();
    handle(m_VqFlexView1->Open, this, &demoWindow::VqFlexView1_Open);
    handle(m_VqFlexView1->scrollchanged, this, &demoWindow::VqFlexView1_scrollchanged);
    handle(m_VqFlexView1->headerChanged, this, &demoWindow::VqFlexView1_headerChanged);
    handle(m_solidWindow->Action, this, &demoWindow::solidWindow_Action);
    handle(m_VqWC->updated, this, &demoWindow::VqWC_updated);
}
