// The main window's construction: its settings and its 35 controls, in the order it creates them,
// each named, framed (window coordinates, also for a control inside another), locked, given its tab
// order and its initial values; a value the table leaves out is the class's default.

#include "app/menus/MainMenuBar.h"
#include "demo/export/demoExportPanel.h"
#include "demo/mainwindow/ControlPlacing.h"
#include "demo/mainwindow/demoWindow.h"
#include "demo/mainwindow/demoWindowToolbar.h"
#include "demo/pages/fileinspection/demoStartPage.h"

using namespace demo::lock;
using demo::addInside;
using demo::addNonVisual;
using demo::addOnPanel;
using demo::addPlaced;
using demo::fillPopup;
using demo::setCheckBox;
using demo::setPushButton;
using demo::setSearchField;
using demo::setStackView;

demoWindow::demoWindow()
    : rendo::Window(rendo::FrameTypes::Document) {
    Layout();
    CreateControls();
    AddMenuHandlers();
}

void demoWindow::Layout() {
    setMenuBar(MainMenuBar::instance());
    setWidth(800);
    setHeight(600);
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
    m_closeAnimation = addNonVisual<NSWindowCloseAnimation>(*this, "closeAnimation");
    createSidebarControls();
    createToolbarControls();
    m_PagePanel1 = addPlaced<rendo::PagePanel>(*this, "PagePanel1", { 222, 0, 578, 600, L | T | R | B, 5 });
    m_PagePanel1->setPageCount(6);
    m_PagePanel1->setValue(0);
    m_startPage = std::make_unique<demoStartPage>(*this, m_PagePanel1);
    createStackViewControls();
    createPanelViews();
    createParkedControls();
    attachHandlers();
}

// Controls 2 to 5: the sidebar, its search field, and the source list over its scroll view, which
// takes the list as its document when it opens.
void demoWindow::createSidebarControls() {
    m_sidebar = addPlaced<VqSidebar>(*this, "sidebar", { 0, 0, 222, 600, L | T | B, 0 });
    m_sidebar->setTransparent(true);
    m_sidebar->setUseVibrancy(true);

    m_sidebarSearch =
        addInside<NSSearchField>(*this, m_sidebar, "sidebarSearch", { 20, 42, 182, 22, L | T, 0 });
    m_sidebarSearch->setStringValue("");
    setSearchField(*m_sidebarSearch, "", false);
    m_sidebarSearch->setCentersPlaceholder(false);
    m_sidebarSearch->setAppStoreStyle(false);

    m_sourceBarScrollView =
        addPlaced<VqScrollView>(*this, "sourceBarScrollView", { 0, 95, 222, 505, L | T | B, 1 });
    m_sourceBarScrollView->setTransparent(true);
    m_sourceBarScrollView->setScrollbarVertically(true);
    m_sourceBarScrollView->setScrollbarHorizontally(false);
    m_sourceBarScrollView->setScrollbarStyle(AppKit::NSScrollerStyleValue::Automatic);
    m_sourceBarScrollView->setSelectionBackground(VqScrollView::selectionBackgroundValue::Vibrant);
    m_sourceBarScrollView->setSelectionStyle(VqScrollView::selectionStyleValue::Auto);
    m_sourceBarScrollView->hPadding = 0;
    m_sourceBarScrollView->setScrollingLineStep(0);
    m_sourceBarScrollView->contentsCenterHorizontally = false;
    m_sourceBarScrollView->contentsCenterVertically = false;

    // Column count and row height stay the class's own: the size mode sets the rows' height.
    m_sourceList = addPlaced<VqSourceList>(*this, "sourceList", { 10, 114, 202, 462, L | T | R, 0 });
    m_sourceList->setSize(VqSourceList::listsizeValues::System);
    m_sourceList->setHasHeading(false);
    m_sourceList->setBorder(false);
    m_sourceList->setScrollBarVertical(true);
    m_sourceList->setAllowAutoHideScrollbars(true);
    m_sourceList->setAllowExpandableRows(false);
    m_sourceList->setVibrantLabels(false);
    m_sourceList->setHighlightRowID(0);
    m_sourceList->updateHeightDenied = false;
}

// Controls 6 to 12: the toolbar, and the partial toolbar with the title, search field, view switch
// and theme popup that the toolbar's set-up moves into it, designed above the content area.
void demoWindow::createToolbarControls() {
    m_demoWindowToolbar1 = addNonVisual<demoWindowToolbar>(*this, "demoWindowToolbar1");

    m_partialToolie =
        addPlaced<VqPartialToolbar>(*this, "partialToolie", { 222, -78, 578, 42, L | T | R, 4 });
    m_partialToolie->identifier = "demoWindowToolbar";
    m_partialToolie->setAutoHide(false);
    m_partialToolie->setShowSeperator(true);
    m_partialToolie->setBackgroundStyle(VqPartialToolbar::standard);
    m_partialToolie->setSeperatorStyle(VqPartialToolbar::always);
    m_partialToolie->disable = false;
    m_partialToolie->layoutInset = 0;
    m_partialToolie->ready = false;

    m_fakeWindowTitle = addInside<VqFakeWindowTitle>(*this, m_partialToolie, "fakeWindowTitle",
                                                     { 334, -78, 136, 42, L | T | R | B, 0 });
    m_fakeWindowTitle->setSubtitle("");
    m_fakeWindowTitle->iconWidth = 0;
    m_fakeWindowTitle->showOnBigSur = false;

    m_NSSearchField1 =
        addInside<NSSearchField>(*this, m_partialToolie, "NSSearchField1", { 660, -67, 120, 22, L | T, 2 });
    setSearchField(*m_NSSearchField1, "Search", true);

    m_editView = addInside<rendo::SegmentedButton>(*this, m_partialToolie, "editView",
                                                   { 482, -67, 145, 24, L | T, 3 });
    m_editView->setSelectionStyle(rendo::SegmentedButton::SelectionStyles::Single);
    for (const char* caption : { "Make", "Grid", "List", "Compare" }) {
        auto segment = rendo::New<rendo::Segment>(caption);
        segment->setWidth(36);
        m_editView->AddSegment(segment);
    }
    m_editView->SegmentAt(0)->setSelected(true);
    m_editView->SizeToFit();

    m_tbThemeSelector = addInside<rendo::PopupMenu>(*this, m_partialToolie, "tbThemeSelector",
                                                    { 242, -67, 80, 20, L | T, 4 });
    fillPopup(*m_tbThemeSelector, { "System", "-", "Aqua", "Dark Aqua", "Vibrant Light", "Vibrant Dark" }, 0);

    m_toolbarDelegate = addNonVisual<bridge::RendoToolbarDelegate>(*this, "toolbarDelegate");
    m_toolbarDelegate->setReady(false);
}

// Controls 18 to 28: the information rows on panel 2, the stack-view demo and its options on
// panel 3.
void demoWindow::createStackViewControls() {
    auto& panel = *m_PagePanel1;
    m_VqStackView1 =
        addOnPanel<VqStackView>(*this, panel, 2, "VqStackView1", { 222, 0, 578, 600, L | T | R | B, 0 });
    setStackView(*m_VqStackView1, 26, 20, false);

    m_SVBorder = addOnPanel<rendo::CheckBox>(*this, panel, 3, "SVBorder", { 572, 72, 208, 20, T | R, 0 });
    setCheckBox(*m_SVBorder, "Draws Border", true);

    m_VqStackView2 =
        addOnPanel<VqStackView>(*this, panel, 3, "VqStackView2", { 251, 72, 300, 508, L | T | R | B, 1 });
    setStackView(*m_VqStackView2, 24, 24, true);

    m_SVBackground =
        addOnPanel<rendo::PopupMenu>(*this, panel, 3, "SVBackground", { 572, 104, 208, 20, T | R, 2 });
    fillPopup(*m_SVBackground, { "Normal", "Alternating Rows", "Transparent" }, 1);

    m_SVAnimation =
        addOnPanel<rendo::PopupMenu>(*this, panel, 3, "SVAnimation", { 572, 200, 208, 20, T | R, 3 });
    fillPopup(*m_SVAnimation,
              { "Animate contents", "-", "Throw items down", "Throw items up", "Slide from Top",
                "Slide From Left", "Slide From Right" },
              0);

    m_svInsertRow =
        addOnPanel<rendo::PushButton>(*this, panel, 3, "svInsertRow", { 572, 256, 90, 20, T | R, 4 });
    setPushButton(*m_svInsertRow, "Insert Row");

    m_SVAnimates =
        addOnPanel<rendo::CheckBox>(*this, panel, 3, "SVAnimates", { 572, 136, 208, 20, T | R, 5 });
    setCheckBox(*m_SVAnimates, "Use Animation", true);

    m_svAppendRow =
        addOnPanel<rendo::PushButton>(*this, panel, 3, "svAppendRow", { 674, 256, 90, 20, T | R, 6 });
    setPushButton(*m_svAppendRow, "Append Row");

    m_SVAnimationTiming =
        addOnPanel<rendo::PopupMenu>(*this, panel, 3, "SVAnimationTiming", { 572, 168, 208, 20, T | R, 7 });
    fillPopup(
        *m_SVAnimationTiming,
        { "Default Timing", "Linear Timing", "Ease Out", "Ease In", "Ease In and Out", "Ease Out && Bounce" },
        0);

    m_SVInsertAnimation =
        addOnPanel<rendo::PopupMenu>(*this, panel, 3, "SVInsertAnimation", { 674, 288, 106, 20, T | R, 8 });
    fillPopup(*m_SVInsertAnimation,
              { "Drop down", "Throw up", "Slide Top", "Slide Left", "Slide Right", "None" }, 0);

    m_Label1 = addOnPanel<rendo::Label>(*this, panel, 3, "Label1", { 587, 289, 60, 20, T | R, 9 });
    m_Label1->setText("Animate");
    m_Label1->setMultiline(false);
}

// Controls 29 to 31: the flex view on panel 5, the hidden window switch on panel 0 and the
// gallery's scroll view on panel 4.
void demoWindow::createPanelViews() {
    auto& panel = *m_PagePanel1;
    m_VqFlexView1 =
        addOnPanel<VqFlexView>(*this, panel, 5, "VqFlexView1", { 222, 0, 578, 600, L | T | R | B, 0 });
    m_VqFlexView1->setBackgroundStyle(VqFlexView::VqFlexViewStyleValue::Transparent);
    m_VqFlexView1->setScrollingLineStep(30);
    m_VqFlexView1->cellSpacingVertical = 20.0;
    m_VqFlexView1->cellSpacingHorizontal = 20.0;
    m_VqFlexView1->setJustifyContent(VqFlexView::VqFlexViewJustifyValue::spaceEvenly);
    m_VqFlexView1->setAlignContent(VqFlexView::VqFlexViewAlignContentValue::center);
    m_VqFlexView1->animationTimingFunction = "";
    m_VqFlexView1->setTransparent(true);

    m_solidWindow = addOnPanel<VqSwitch>(*this, panel, 0, "solidWindow", { 242, 555, 50, 25, L | B, 4 });
    m_solidWindow->setVisible(false);
    m_solidWindow->setValue(false);

    m_scrollViewOnPagePanel = addOnPanel<VqScrollView>(*this, panel, 4, "scrollViewOnPagePanel",
                                                       { 222, 0, 578, 600, L | T | R | B, 0 });
    m_scrollViewOnPagePanel->setTransparent(true);
    m_scrollViewOnPagePanel->setScrollbarVertically(true);
    m_scrollViewOnPagePanel->setScrollbarHorizontally(true);
    m_scrollViewOnPagePanel->setScrollbarStyle(AppKit::NSScrollerStyleValue::Automatic);
    m_scrollViewOnPagePanel->setSelectionBackground(VqScrollView::selectionBackgroundValue::Solid);
    m_scrollViewOnPagePanel->setSelectionStyle(VqScrollView::selectionStyleValue::Auto);
    m_scrollViewOnPagePanel->contentsCenterHorizontally = true;
    m_scrollViewOnPagePanel->contentsCenterVertically = true;
}

// Controls 32 to 35: the gallery's document below the window, the wallpaper concealer, the row
// control of the first sidebar row and the export options, until their users place them.
void demoWindow::createParkedControls() {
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
