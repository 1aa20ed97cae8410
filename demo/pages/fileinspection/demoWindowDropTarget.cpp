// The start page's drop target: the main window's handlers of the drag canvas and of the start-page
// controls, and the file report shown while a file hovers.

#include "demo/mainwindow/demoWindow.h"

#include "bridge/appkit/AppKitImages.h"
#include "bridge/quicklook/VqQLPreviewController.h"
#include "demo/pages/fileinspection/FileReport.h"
#include "demo/pages/fileinspection/VqSplashScreenDragHelper.h"
#include "kit/animation/VqControlAnimator.h"
#include "kit/controls/macOSCursors.h"
#include "kit/util/ClipboardFiles.h"
#include "kit/util/FileProperties.h"
#include "kit/util/InterfaceSettings.h"
#include "kit/util/TextHelpers.h"
#include "kit/util/ViewHelpers.h"
#include "kit/util/appkit/FileIcons.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/graphics/DragItem.h"

#include <initializer_list>

namespace {

constexpr int kRestingIconSize = 192;
constexpr int kPreviewIconSize = 256;
constexpr double kRestingCaptionSize = 15;
constexpr double kPreviewCaptionSize = 18;
// The report is as wide as its longest line plus this margin.
constexpr double kReportMargin = 8;
// NSImageView: no frame; scale proportionally up or down. NSView: redraw during a resize.
constexpr NSInteger kImageFrameNone = 0;
constexpr NSInteger kImageScaleProportionallyUpOrDown = 3;
constexpr NSInteger kRedrawDuringViewResize = 2;

bool isVolumeOrLinkToOne(const rendo::Ref<rendo::FolderItem>& file) {
    return KIVO::isVolume(file) || (file->IsAlias() && KIVO::isVolume(KIVO::resolvedAlias(file)));
}

id applicationIcon() {
    return AppKit::NSImageFromName("NSApplicationIcon");
}

void setSplashInfoAlpha(const rendo::Ref<rendo::TextArea>& info, double alpha, bool animated) {
    id view = objc::toId(info->Handle());
    objc::send<void>(animated ? objc::send<id>(view, "animator"_sel) : view, "setAlphaValue:"_sel, alpha);
}

// While the application animates, the shared animation scope with the controls registered, so the
// geometry changes made while it is held play as one animation; Nil otherwise. `timing` names the
// scope's curve; nullptr keeps the default.
rendo::Ref<VqControlAnimator> splashAnimator(std::initializer_list<rendo::Ref<rendo::RectControl>> controls,
                                             const char* timing) {
    if (!KIVO::animationUse(rendo::App()))
        return nullptr;
    auto animator = VqControlAnimator::currentAnimator();
    if (timing)
        animator->setTimingFunction(timing);
    for (const auto& control : controls)
        animator->registerView(control, 0);
    return animator;
}

} // namespace

void demoWindow::VqSplashScreenDragHelper1_Open() {
    const auto& helper = m_VqSplashScreenDragHelper1;
    const auto panel = helper->Parent();
    helper->setLeft(panel->Left());
    helper->setTop(panel->Top());
    helper->setWidth(panel->Width());
    helper->setHeight(panel->Height());
    helper->AcceptFileDrop("????");
}

bool demoWindow::VqSplashScreenDragHelper1_DragEnter(const rendo::Ref<rendo::DragItem>& item, int) {
    if (!item->FolderItemAvailable())
        return true;
    // A drag that reports files yet yields none has nothing to preview: refused like one without.
    const auto files = KIVO::folderitems(item, false);
    if (files.empty())
        return true;
    if (isVolumeOrLinkToOne(files.front())) {
        m_VqSplashScreenDragHelper1->setMouseCursor(macOSCursors::operationNotAllowedCursor());
        rendo::App()->setMouseCursor(macOSCursors::operationNotAllowedCursor());
        return true;
    }
    showSplashPreview(files.front());
    return false;
}

void demoWindow::showSplashPreview(const rendo::Ref<rendo::FolderItem>& file) {
    const auto& info = m_splashInfo;
    updateFileInfo(file, info);
    info->setWidth(int(KIVO::contentSize(info).width + kReportMargin));
    info->setLeft(int(m_PagePanel1->Left() + (m_PagePanel1->Width() - info->Width()) / 2));
    {
        const auto animator =
            splashAnimator({ m_splashIcon, m_splashLabel, info }, "VqAnimationTimingEaseOutBack");
        setSplashLook(KIVO::IconAsNSImage(file, kPreviewIconSize), kPreviewIconSize, file->DisplayName(),
                      kPreviewCaptionSize);
        info->setVisible(true);
        rendo::App()->setMouseCursor(macOSCursors::arrowCursor());
        updateLayout();
    }
    // The report fades in once the geometry's scope has closed: an animator proxy shows its value
    // step by step, so the scope would otherwise find the report still transparent, put it back and
    // play it to transparent.
    setSplashInfoAlpha(info, 0.0, false);
    setSplashInfoAlpha(info, 1.0, true);
}

bool demoWindow::VqSplashScreenDragHelper1_DragOver(const rendo::Ref<rendo::DragItem>&, int, int, int) {
    rendo::App()->setMouseCursor(m_splashIcon->Width() == kPreviewIconSize
                                     ? macOSCursors::arrowCursor()
                                     : macOSCursors::operationNotAllowedCursor());
    m_VqSplashScreenDragHelper1->setMouseCursor(rendo::App()->MouseCursor());
    return false;
}

void demoWindow::VqSplashScreenDragHelper1_DragEnded() {
    const auto animator = splashAnimator({ m_splashIcon, m_splashLabel }, nullptr);
    setSplashLook(applicationIcon(), kRestingIconSize, kDefaultDropCaption(""), kRestingCaptionSize);
    setSplashInfoAlpha(m_splashInfo, 0.0, true);
    updateLayout();
    rendo::App()->setMouseCursor(nullptr);
    m_VqSplashScreenDragHelper1->setMouseCursor(nullptr);
}

// A drop ends like a drag that leaves: the canvas has already raised DragEnded.
void demoWindow::VqSplashScreenDragHelper1_DropObject(const rendo::Ref<rendo::DragItem>&, int) {}

void demoWindow::setSplashLook(id icon, int iconSize, const rendo::String& caption, double captionSize) {
    objc::send<void>(objc::toId(m_splashIcon->Handle()), "setImage:"_sel, icon);
    const int gap = int(m_splashLabel->Top() - KIVO::bottom(m_splashIcon));
    m_splashIcon->setWidth(iconSize);
    m_splashIcon->setHeight(iconSize);
    m_splashLabel->setText(caption);
    m_splashLabel->setFontSize(captionSize);
    m_splashLabel->setTop(int(KIVO::bottom(m_splashIcon) + gap));
}

void demoWindow::splashIcon_Open() {
    id view = objc::toId(m_splashIcon->Handle());
    objc::send<void>(view, "setImageFrameStyle:"_sel, kImageFrameNone);
    objc::send<void>(view, "setImageScaling:"_sel, kImageScaleProportionallyUpOrDown);
    objc::send<void>(view, "unregisterDraggedTypes"_sel);
    objc::send<void>(view, "setImage:"_sel, applicationIcon());
    objc::send<void>(view, "setLayerContentsRedrawPolicy:"_sel, kRedrawDuringViewResize);
}

void demoWindow::splashInfo_Open() {
    objc::send<void>(objc::toId(m_splashInfo->Handle()), "setDrawsBackground:"_sel, NO);
}

bool demoWindow::splashInfo_KeyDown(const rendo::String& key) {
    if (key != " ")
        return false;
    VqQLPreviewController::togglePanel();
    return true;
}

void demoWindow::updateFileInfo(const rendo::Ref<rendo::FolderItem>& file,
                                const rendo::Ref<rendo::TextArea>& area) {
    m_splashInfo->setText("");
    demo::appendFileReport(objc::send<id>(KIVO::NSTextView(area), "textStorage"_sel), demo::fileReport(file));
}
