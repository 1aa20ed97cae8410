// The start page: its controls, the drop target's handlers, the file report shown while a file
// hovers, and the layout. Positions are whole points in window coordinates (the page panel is the
// window's, so its Left and Top count); a fraction is dropped where a Double becomes a position.

#include "demo/pages/fileinspection/demoStartPage.h"

#include "bridge/appkit/AppKitImages.h"
#include "bridge/core/AppKitImageClone.h"
#include "bridge/quicklook/VqQLPreviewController.h"
#include "demo/mainwindow/ControlPlacing.h"
#include "demo/mainwindow/demoWindow.h"
#include "demo/pages/fileinspection/FileReport.h"
#include "demo/pages/fileinspection/VqSplashScreenDragHelper.h"
#include "kit/animation/VqControlAnimator.h"
#include "kit/controls/macOSCursors.h"
#include "kit/native/VqScrollView.h"
#include "kit/util/ClipboardFiles.h"
#include "kit/util/FileProperties.h"
#include "kit/util/InterfaceSettings.h"
#include "kit/util/TextHelpers.h"
#include "kit/util/ViewHelpers.h"
#include "kit/util/appkit/FileIcons.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/graphics/DragItem.h"
#include "platform/rendo/system/LocalizedStrings.h"
#include "platform/rendo/ui/Canvas.h"
#include "platform/rendo/ui/controls/ImageWell.h"
#include "platform/rendo/ui/controls/Label.h"
#include "platform/rendo/ui/textarea/TextArea.h"

#include <algorithm>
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

// The application icon at the size the well shows it at rest: a well keeps bitmaps of its image at
// the image's size, once and twice over, which for the 512-point icon took 5 MB and a good part of
// the first window's opening.
id applicationIcon() {
    id icon = AppKit::NSImageClone(AppKit::NSImageFromName("NSApplicationIcon"));
    AppKit::NSImageScaleToSize(icon, kRestingIconSize, kRestingIconSize);
    return icon;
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

// The column keeps this distance to the page's edges and to the chrome over its top.
constexpr int kColumnMargin = 20;

// The left edge that centres `width` in the document.
int centredLeft(const rendo::Canvas& document, int width) {
    return int(document.Left() + (document.Width() - width) / 2.0);
}

} // namespace

demoStartPage::demoStartPage(demoWindow& window, const rendo::Ref<rendo::PagePanel>& pagePanel)
    : m_window(window)
    , m_PagePanel1(pagePanel) {
    using namespace demo::lock;
    auto& panel = *m_PagePanel1;
    m_VqSplashScreenDragHelper1 = demo::addOnPanel<VqSplashScreenDragHelper>(
        panel, 0, "VqSplashScreenDragHelper1", { 262, 54, 100, 100, L | T | R | B, 2 });
    m_VqSplashScreenDragHelper1->setTransparent(true);
    m_VqSplashScreenDragHelper1->setInvertgradient(true);

    m_splash = demo::addScrolledPanel(window, panel, 0, "splashScroller", "splashDocument", 5);
    const auto& document = m_splash.document;
    m_splashLabel = demo::addInside<rendo::Label>(document, "splashLabel", { 299, 352, 424, 44, L | T, 0 });
    m_splashLabel->setText(kDefaultDropCaption(""));
    m_splashLabel->setMultiline(true);
    m_splashLabel->setSelectable(false);
    m_splashLabel->setTextAlignment(rendo::TextAlignments::Center);
    m_splashLabel->setFontName("System");
    m_splashLabel->setFontSize(15);

    m_splashIcon =
        demo::addInside<rendo::ImageWell>(document, "splashIcon", { 415, 148, 192, 192, L | T, 1 });

    m_splashInfo = demo::addInside<rendo::TextArea>(document, "splashInfo", { 357, 408, 308, 143, L | T, 3 });
    m_splashInfo->setVisible(false);
    m_splashInfo->setReadOnly(true);
    m_splashInfo->setMultiline(true);
    m_splashInfo->setStyled(true);
    m_splashInfo->setHasVerticalScrollbar(false);
    m_splashInfo->setHasHorizontalScrollbar(false);
    m_splashInfo->setHasBorder(false);
    m_splashInfo->setAllowFocusRing(false);
    m_splashInfo->setTransparent(true);
    m_splashInfo->setText("This is a test");
    m_splashInfo->setLineSpacing(1.0);
    m_splashInfo->setSpellChecking(true);
    m_splashInfo->setMaximumCharactersAllowed(0);
}

void demoStartPage::attachHandlers() {
    using demo::handle;
    handle(m_VqSplashScreenDragHelper1->Open, this, &demoStartPage::VqSplashScreenDragHelper1_Open);
    handle(m_VqSplashScreenDragHelper1->DragEnter, this, &demoStartPage::VqSplashScreenDragHelper1_DragEnter);
    handle(m_VqSplashScreenDragHelper1->DragOver, this, &demoStartPage::VqSplashScreenDragHelper1_DragOver);
    handle(m_VqSplashScreenDragHelper1->DragEnded, this, &demoStartPage::VqSplashScreenDragHelper1_DragEnded);
    handle(m_VqSplashScreenDragHelper1->DropObject, this,
           &demoStartPage::VqSplashScreenDragHelper1_DropObject);
    handle(m_splashIcon->Open, this, &demoStartPage::splashIcon_Open);
    handle(m_splashInfo->Open, this, &demoStartPage::splashInfo_Open);
    handle(m_splashInfo->KeyDown, this, &demoStartPage::splashInfo_KeyDown);
}

rendo::String demoStartPage::kDefaultDropCaption(const rendo::String& language) {
    return rendo::System::GetLocalizedString("demoWindow.kDefaultDropCaption", "Drag a file here for fun",
                                             language);
}

// The icon-to-caption gap is measured afresh each time, so the designed distance stays; the
// caption and the report are 6 points apart. Only the caption's and the report's heights change.
// The column is placed in the document, which starts below the chrome and is at least the page
// area; its place a third down the free space is still measured on the whole panel.
void demoStartPage::updateLayout(int topInset) {
    if (m_splashInfo->Handle() == 0 || m_PagePanel1->Value() != 0)
        return;
    const rendo::PagePanel& panel = *m_PagePanel1;
    const int gap = int(m_splashLabel->Top() - KIVO::bottom(m_splashIcon));
    m_splashLabel->setHeight(int(KIVO::contentHeight(m_splashLabel)));
    m_splashInfo->setHeight(int(KIVO::contentSize(m_splashInfo).height));

    const int column = m_splashIcon->Height() + gap + m_splashLabel->Height() + 6 + m_splashInfo->Height();
    const int columnWidth =
        std::max({ m_splashIcon->Width(), m_splashLabel->Width(), m_splashInfo->Width() });
    const double topOffset = std::max((panel.Height() - column) / 3.0 - topInset, double(kColumnMargin));
    m_splash.scroller->insets.top = topInset;
    demo::fitDocument(*m_splash.scroller, *m_splash.document, columnWidth + 2 * kColumnMargin,
                      int(topOffset) + column + kColumnMargin, true);

    const rendo::Canvas& document = *m_splash.document;
    m_splashIcon->setLeft(centredLeft(document, m_splashIcon->Width()));
    m_splashIcon->setTop(int(document.Top() + topOffset));
    m_splashLabel->setTop(int(KIVO::bottom(m_splashIcon) + gap));
    m_splashLabel->setLeft(centredLeft(document, m_splashLabel->Width()));
    m_splashInfo->setTop(int(KIVO::bottom(m_splashLabel) + 6.0));
    m_splashInfo->setLeft(centredLeft(document, m_splashInfo->Width()));
}

void demoStartPage::scrollToTopLeft() {
    demo::scrollToTopLeft(*m_splash.scroller);
}

void demoStartPage::VqSplashScreenDragHelper1_Open() {
    const auto& helper = m_VqSplashScreenDragHelper1;
    const auto panel = helper->Parent();
    helper->setLeft(panel->Left());
    helper->setTop(panel->Top());
    helper->setWidth(panel->Width());
    helper->setHeight(panel->Height());
    helper->AcceptFileDrop("????");
}

bool demoStartPage::VqSplashScreenDragHelper1_DragEnter(const rendo::Ref<rendo::DragItem>& item, int) {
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

void demoStartPage::showSplashPreview(const rendo::Ref<rendo::FolderItem>& file) {
    const auto& info = m_splashInfo;
    updateFileInfo(file, info);
    info->setWidth(int(KIVO::contentSize(info).width + kReportMargin));
    info->setLeft(int(m_splash.document->Left() + (m_splash.document->Width() - info->Width()) / 2));
    {
        const auto animator =
            splashAnimator({ m_splashIcon, m_splashLabel, info }, "VqAnimationTimingEaseOutBack");
        setSplashLook(KIVO::IconAsNSImage(file, kPreviewIconSize), kPreviewIconSize, file->DisplayName(),
                      kPreviewCaptionSize);
        info->setVisible(true);
        rendo::App()->setMouseCursor(macOSCursors::arrowCursor());
        m_window.updateLayout();
    }
    // The report fades in once the geometry's scope has closed: an animator proxy shows its value
    // step by step, so the scope would otherwise find the report still transparent, put it back and
    // play it to transparent.
    setSplashInfoAlpha(info, 0.0, false);
    setSplashInfoAlpha(info, 1.0, true);
}

bool demoStartPage::VqSplashScreenDragHelper1_DragOver(const rendo::Ref<rendo::DragItem>&, int, int, int) {
    rendo::App()->setMouseCursor(m_splashIcon->Width() == kPreviewIconSize
                                     ? macOSCursors::arrowCursor()
                                     : macOSCursors::operationNotAllowedCursor());
    m_VqSplashScreenDragHelper1->setMouseCursor(rendo::App()->MouseCursor());
    return false;
}

void demoStartPage::VqSplashScreenDragHelper1_DragEnded() {
    const auto animator = splashAnimator({ m_splashIcon, m_splashLabel }, nullptr);
    setSplashLook(applicationIcon(), kRestingIconSize, kDefaultDropCaption(""), kRestingCaptionSize);
    setSplashInfoAlpha(m_splashInfo, 0.0, true);
    m_window.updateLayout();
    rendo::App()->setMouseCursor(nullptr);
    m_VqSplashScreenDragHelper1->setMouseCursor(nullptr);
}

// A drop ends like a drag that leaves: the canvas has already raised DragEnded.
void demoStartPage::VqSplashScreenDragHelper1_DropObject(const rendo::Ref<rendo::DragItem>&, int) {}

void demoStartPage::setSplashLook(id icon, int iconSize, const rendo::String& caption, double captionSize) {
    objc::send<void>(objc::toId(m_splashIcon->Handle()), "setImage:"_sel, icon);
    const int gap = int(m_splashLabel->Top() - KIVO::bottom(m_splashIcon));
    m_splashIcon->setWidth(iconSize);
    m_splashIcon->setHeight(iconSize);
    m_splashLabel->setText(caption);
    m_splashLabel->setFontSize(captionSize);
    m_splashLabel->setTop(int(KIVO::bottom(m_splashIcon) + gap));
}

void demoStartPage::splashIcon_Open() {
    id view = objc::toId(m_splashIcon->Handle());
    objc::send<void>(view, "setImageFrameStyle:"_sel, kImageFrameNone);
    objc::send<void>(view, "setImageScaling:"_sel, kImageScaleProportionallyUpOrDown);
    objc::send<void>(view, "unregisterDraggedTypes"_sel);
    objc::send<void>(view, "setImage:"_sel, applicationIcon());
    objc::send<void>(view, "setLayerContentsRedrawPolicy:"_sel, kRedrawDuringViewResize);
}

void demoStartPage::splashInfo_Open() {
    objc::send<void>(objc::toId(m_splashInfo->Handle()), "setDrawsBackground:"_sel, NO);
}

bool demoStartPage::splashInfo_KeyDown(const rendo::String& key) {
    if (key != " ")
        return false;
    VqQLPreviewController::togglePanel();
    return true;
}

void demoStartPage::updateFileInfo(const rendo::Ref<rendo::FolderItem>& file,
                                   const rendo::Ref<rendo::TextArea>& area) {
    m_splashInfo->setText("");
    demo::appendFileReport(objc::send<id>(KIVO::NSTextView(area), "textStorage"_sel), demo::fileReport(file));
}
