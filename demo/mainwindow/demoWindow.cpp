#include "demo/mainwindow/demoWindow.h"

#include "bridge/appkit/ThemeColors.h"
#include "bridge/core/FoundationText.h"
#include "bridge/support/SystemInfo.h"
#include "demo/export/demoExportPanel.h"
#include "demo/mainwindow/demoSidebarPanel.h"
#include "demo/mainwindow/demoStackViewPanel.h"
#include "demo/mainwindow/demoToolbarPanel.h"
#include "demo/pages/fileinspection/demoStartPage.h"
#include "kit/controls/VqPartialToolbar.h"
#include "kit/flexview/VqFlexView.h"
#include "kit/lists/VqSourceList.h"
#include "kit/native/VqScrollView.h"
#include "kit/stackview/VqStackView.h"
#include "kit/util/DocumentWindows.h"
#include "kit/util/InterfaceSettings.h"
#include "kit/util/KitState.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/ui/controls/PagePanel.h"

namespace {

// AppKit's animation behaviour of document windows, and the tabbing mode that keeps a window out
// of automatic tabbing.
constexpr NSInteger kDocumentWindowAnimation = 3;
constexpr NSInteger kTabbingModeDisallowed = 2;

} // namespace

// The parts go before the window's controls, which stay until the framework's window lets them go.
demoWindow::~demoWindow() = default;

const rendo::Ref<VqSidebar>& demoWindow::sidebar() const {
    return m_sidebarPanel->sidebar();
}

const rendo::Ref<KIVO::NSSearchField>& demoWindow::sidebarSearch() const {
    return m_sidebarPanel->sidebarSearch();
}

const rendo::Ref<VqScrollView>& demoWindow::sourceBarScrollView() const {
    return m_sidebarPanel->sourceBarScrollView();
}

const rendo::Ref<VqSourceList>& demoWindow::sourceList() const {
    return m_sidebarPanel->sourceList();
}

const rendo::Ref<rendo::CheckBox>& demoWindow::SVBorder() const {
    return m_stackViewPanel->SVBorder();
}

const rendo::Ref<VqStackView>& demoWindow::VqStackView2() const {
    return m_stackViewPanel->VqStackView2();
}

const rendo::Ref<rendo::PopupMenu>& demoWindow::SVBackground() const {
    return m_stackViewPanel->SVBackground();
}

const rendo::Ref<rendo::PopupMenu>& demoWindow::SVAnimation() const {
    return m_stackViewPanel->SVAnimation();
}

const rendo::Ref<rendo::CheckBox>& demoWindow::SVAnimates() const {
    return m_stackViewPanel->SVAnimates();
}

const rendo::Ref<rendo::PopupMenu>& demoWindow::SVAnimationTiming() const {
    return m_stackViewPanel->SVAnimationTiming();
}

const rendo::Ref<rendo::PopupMenu>& demoWindow::SVInsertAnimation() const {
    return m_stackViewPanel->SVInsertAnimation();
}

const rendo::Ref<rendo::Label>& demoWindow::Label1() const {
    return m_stackViewPanel->Label1();
}

const rendo::Ref<demoWindowToolbar>& demoWindow::demoWindowToolbar1() const {
    return m_toolbarPanel->demoWindowToolbar1();
}

const rendo::Ref<VqPartialToolbar>& demoWindow::partialToolie() const {
    return m_toolbarPanel->partialToolie();
}

const rendo::Ref<VqFakeWindowTitle>& demoWindow::fakeWindowTitle() const {
    return m_toolbarPanel->fakeWindowTitle();
}

const rendo::Ref<KIVO::NSSearchField>& demoWindow::NSSearchField1() const {
    return m_toolbarPanel->NSSearchField1();
}

const rendo::Ref<rendo::SegmentedButton>& demoWindow::editView() const {
    return m_toolbarPanel->editView();
}

const rendo::Ref<rendo::PopupMenu>& demoWindow::tbThemeSelector() const {
    return m_toolbarPanel->tbThemeSelector();
}

const rendo::Ref<bridge::RendoToolbarDelegate>& demoWindow::toolbarDelegate() const {
    return m_toolbarPanel->toolbarDelegate();
}

void demoWindow::toolbarConfigure() {
    m_toolbarPanel->toolbarConfigure();
}

const rendo::Ref<VqSplashScreenDragHelper>& demoWindow::VqSplashScreenDragHelper1() const {
    return m_startPage->VqSplashScreenDragHelper1();
}

const rendo::Ref<rendo::Label>& demoWindow::splashLabel() const {
    return m_startPage->splashLabel();
}

const rendo::Ref<rendo::ImageWell>& demoWindow::splashIcon() const {
    return m_startPage->splashIcon();
}

const rendo::Ref<rendo::TextArea>& demoWindow::splashInfo() const {
    return m_startPage->splashInfo();
}

const rendo::Ref<iconExporterPanel>& demoWindow::iconExporterPanel1() const {
    return m_exportPanel->iconExporterPanel1();
}

void demoWindow::exportIconAsImage(id image, const rendo::String& name) {
    m_exportPanel->exportIconAsImage(image, name);
}

void demoWindow::exportPanelCompleted(NSInteger response, const rendo::Ref<NSSavePanel>& panel) {
    m_exportPanel->exportPanelCompleted(response, panel);
}

const rendo::Ref<rendo::JSONItem>& demoWindow::exportIconLastSettings() const {
    return m_exportPanel->exportIconLastSettings();
}

void demoWindow::setExportIconLastSettings(const rendo::Ref<rendo::JSONItem>& settings) {
    m_exportPanel->setExportIconLastSettings(settings);
}

// The framework reports the window's sizing while Layout runs, before the start page exists.
void demoWindow::updateLayout() {
    if (m_toolbarPanel)
        m_toolbarPanel->followChrome();
    if (m_startPage)
        m_startPage->updateLayout(pageTopInset());
    if (m_stackViewPanel)
        m_stackViewPanel->fitPageArea(pageTopInset());
    if (m_scrollViewOnPagePanel)
        followPageTopInset(pageTopInset());
    fitHostedPage();
}

// The chrome grows when the window's tabs show (a merge) and shrinks when they go: the page views
// took their top inset when their page was shown, and keep their content below the chrome's foot.
void demoWindow::followPageTopInset(int topInset) {
    if (m_VqFlexView1->insets.top != topInset) {
        m_VqFlexView1->insets.top = topInset;
        m_VqFlexView1->updateLayout(false);
    }
    if (m_VqStackView1->insets.top != topInset) {
        m_VqStackView1->insets.top = topInset;
        m_VqStackView1->updateLayout("demoWindow.followPageTopInset", false, false);
    }
    if (m_scrollViewOnPagePanel->insets.top != topInset) {
        m_scrollViewOnPagePanel->insets.top = topInset;
        m_scrollViewOnPagePanel->updateLayout();
    }
}

int demoWindow::pageTopInset() const {
    return partialToolie()->layoutInset - m_PagePanel1->Top() - 1;
}

void demoWindow::updateFileInfo(const rendo::Ref<rendo::FolderItem>& file,
                                const rendo::Ref<rendo::TextArea>& area) {
    m_startPage->updateFileInfo(file, area);
}

// A step that raises ends the sequence: the exception goes on to the framework.
void demoWindow::onOpen() {
    id window = objc::toId(Handle());
    if (KIVO::animationUse(rendo::App()))
        objc::send<void>(window, "setAnimationBehavior:"_sel, kDocumentWindowAnimation);
    auto self = std::static_pointer_cast<demoWindow>(shared_from_this());
    NSWindowDelegates::registerDelegateForWindow(self, self);
    objc::send<void>(window, "setTabbingIdentifier:"_sel, Foundation::NSString("demoWindow"));
    objc::send<void>(window, "setTabbingMode:"_sel, kTabbingModeDisallowed);
    toolbarConfigure();
    KIVO::setSubTitle(self, KIVO::infoVersionString(rendo::App()));
    m_PagePanel1->setHeight(Height() - m_PagePanel1->Top());
    updating = true;
    sourceList()->setListIndex(0);
    updating = false;
    // The start page shows already, so selecting its row changed no panel: it is laid out here, now
    // that its controls are open and measure their texts.
    updateLayout();
}

// The controls go with the window; only the callbacks need undoing.
void demoWindow::onClose() {
    NSWindowDelegates::unregisterWindow(std::static_pointer_cast<rendo::Window>(shared_from_this()));
}

// The content's background: nothing but the optional pinstripes over the whole content.
void demoWindow::onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>>) {
    if (macOSThemeColors::needsUpdating)
        macOSThemeColors::updateColors();
    if (KIVO::pinstripesShouldDraw)
        KIVO::pinstripesForContentDraw(std::static_pointer_cast<rendo::Window>(shared_from_this()), g, 0);
}
