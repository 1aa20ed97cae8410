// VqFileWell: opening and closing, its children's set-up, label colours, drops on the overlay canvas,
// dragging the file out, the action and contextual menus, Space, and the focus and hover flags with
// the modifier-key monitor.

#include "kit/controls/VqFileWell.h"

#include "bridge/appkit/AppKitImages.h"
#include "bridge/core/OSVersionFlags.h"
#include "bridge/hooks/RendoCanvasDelegates.h"
#include "kit/animation/VqControlAnimator.h"
#include "kit/controls/ControlsSupport.h"
#include "kit/controls/macOSCursors.h"
#include "kit/util/Bits.h"
#include "kit/util/ClipboardFiles.h"
#include "kit/util/PlaneGeometry.h"
#include "kit/util/PopupMenus.h"
#include "platform/cocoa/appkit/drawing/AppKitDrawing.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/graphics/DragItem.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/graphics/Picture.h"
#include "platform/rendo/system/System.h"
#include "platform/rendo/system/Timer.h"
#include "platform/rendo/ui/ContextualClick.h"
#include "platform/rendo/ui/Window.h"

namespace {

// NSEventMaskFlagsChanged; NSEventModifierFlagControl.
constexpr std::uint64_t kFlagsChangedMask = 4096;
constexpr NSUInteger kControlKeyFlag = 0x40000;
constexpr double kDragDistance = 5;
constexpr std::int64_t kAnimateAfterMilliseconds = 300;
constexpr NSUInteger kNoImageFrame = 0;
constexpr NSUInteger kScaleProportionallyUpOrDown = 3;

// The label draws with the named colour itself, resolved as it paints: a copy in a fixed colour no
// longer said which role the text plays (the hint is a placeholder, as faint as one may be).
void setLabelColor(const rendo::Label& label, const char* name) {
    objc::send<void>(objc::toId(label.Handle()), "setTextColor:"_sel, KIVO::controls::namedColor(name));
}

void setApplicationCursor(rendo::Ref<rendo::MouseCursor> cursor) {
    if (auto application = rendo::App())
        application->setMouseCursor(std::move(cursor));
}

} // namespace

void VqFileWell::onOpen() {
    m_canvas1->setTop(0);
    setAllowFocus(true);
    setAllowFocusRing(true);
    auto self = std::static_pointer_cast<VqFileWell>(shared_from_this());
    RendoCanvasDelegates::registerDelegateForContainerControl(self, self);
    m_horizontalPadding = 12;
    VqControlAnimator::setDebugAnimations(true);
    rendo::Control::onOpen();
    if (!m_file) {
        m_fileNameLabel->setText(m_hint);
        m_fileModificationDateLabel->setText("");
        m_fileSizeLabel->setText("");
    }
    updateLayout("VqFileWell.Open");
    rendo::Timer::CallLater(kAnimateAfterMilliseconds, self, &VqFileWell::allowAnimation);
}

void VqFileWell::allowAnimation() {
    m_canAnimate = true;
}

// A pending call holds the well's storage until it runs, though the well is gone: a page of wells
// opened and closed again and again would keep the last ones' for as long.
void VqFileWell::onClose() {
    auto self = std::static_pointer_cast<VqFileWell>(shared_from_this());
    rendo::Timer::CancelCallLater(self, &VqFileWell::runDeferredLayout);
    rendo::Timer::CancelCallLater(self, &VqFileWell::allowAnimation);
    m_layoutsPending = 0;
    RendoCanvasDelegates::unregisterContainerControl(self);
    m_NSEventMonitor_Object.reset();
    rendo::Control::onClose();
}

void VqFileWell::background_Open() {
    objc::send<void>(objc::toId(m_background->Handle()), "unregisterDraggedTypes"_sel);
}

void VqFileWell::fileIcon_Open() {
    id view = objc::toId(m_fileIcon->Handle());
    objc::send<void>(view, "unregisterDraggedTypes"_sel);
    objc::send<void>(view, "setImageFrameStyle:"_sel, kNoImageFrame);
    objc::send<void>(view, "setImageScaling:"_sel, kScaleProportionallyUpOrDown);
    const bool placeholder = !m_fileIcon_pending;
    objc::send<void>(view, "setImage:"_sel, placeholder ? defaultIcon() : m_fileIcon_pending->ptrValue());
    m_fileIcon_pending.reset();
    if (KIVO::operatingSystemisAtLeastMojave)
        objc::send<void>(view, "setContentTintColor:"_sel,
                         placeholder ? KIVO::controls::namedColor("placeholderTextColor") : nil);
    if (!enabled())
        objc::send<void>(view, "setAlphaValue:"_sel, 0.5);
}

void VqFileWell::actionButton_Open() {
    id button = objc::toId(m_actionButton->Handle());
    objc::send<void>(button, "setBordered:"_sel, NO);
    objc::send<void>(button, "setImage:"_sel, AppKit::NSImageFromName("NSimageNameActionTemplate"));
    objc::send<void>(button, "setAlphaValue:"_sel, 0.0);
}

void VqFileWell::onPaint(rendo::Ref<rendo::Graphics>, std::vector<rendo::Ref<rendo::Rect>>) {
    // The hint is the well's only instruction, not a field's placeholder: it reads as text.
    const char* name = !m_file     ? "secondaryLabelColor"
                       : enabled() ? "controlTextColor"
                                   : "disabledControlTextColor";
    const char* detail = !m_file     ? "placeholderTextColor"
                         : enabled() ? "secondaryLabelColor"
                                     : "disabledControlTextColor";
    setLabelColor(*m_fileNameLabel, name);
    setLabelColor(*m_fileModificationDateLabel, detail);
    setLabelColor(*m_fileSizeLabel, detail);
}

// Drops.

bool VqFileWell::refusesDrag(const rendo::DragItem& item) const {
    const bool refused = !item.FolderItemAvailable() ||
                         (m_file && item.FolderItem()->NativePath().bytes() == m_file->NativePath().bytes());
    setApplicationCursor(refused ? macOSCursors::operationNotAllowedCursor() : macOSCursors::arrowCursor());
    return refused;
}

bool VqFileWell::Canvas1_DragEnter(const rendo::Ref<rendo::DragItem>& item) {
    if (!enabled())
        return false;
    if (refusesDrag(*item))
        return true;
    setDropRing(true);
    return false;
}

bool VqFileWell::Canvas1_DragOver(const rendo::Ref<rendo::DragItem>& item, int x, int y) {
    m_dropLocation = std::pair(double(x), double(y));
    return refusesDrag(*item);
}

void VqFileWell::Canvas1_DragExit() {
    m_dropLocation.reset();
    setDropRing(false);
    setApplicationCursor(nullptr);
}

void VqFileWell::Canvas1_DropObject(const rendo::Ref<rendo::DragItem>& item, int action) {
    if (!enabled())
        return;
    setDropRing(false);
    m_actionButtonStatus = KIVO::setBit(m_actionButtonStatus, hovered, true);
    auto self = weak_from_this();
    rendo::RectControl::onDropObject(item, action);
    if (!self.expired())
        setApplicationCursor(nullptr);
}

void VqFileWell::Canvas1_Paint() {
    if (!m_dropRing)
        return;
    objc::send<void>(KIVO::controls::namedColor("selectedControlColor"), "set"_sel);
    const NSRect frame = objc::send<NSRect>(objc::toId(m_background->Handle()), "frame"_sel);
    NSFrameRectWithWidth(
        NSMakeRect(frame.origin.x + 5, frame.origin.y + 5, frame.size.width - 10, frame.size.height - 10),
        2.0);
}

// Dragging the file out.

bool VqFileWell::onMouseDown(int x, int y) {
    if (!m_file || !m_file->Exists() || !allowDragFrom || !Enabled() || rendo::IsContextualClick())
        return false;
    m_dragStartX = x;
    m_dragStartY = y;
    m_isDragging = false;
    return true;
}

void VqFileWell::onMouseDrag(int x, int y) {
    if (KIVO::pointDistance(x, y, m_dragStartX, m_dragStartY) <= kDragDistance || m_isDragging)
        return;
    rendo::Ref<rendo::Window> window = TrueWindow();
    auto picture = window->BitmapForCaching(Width(), Height());
    auto g = picture->Graphics();
    for (const rendo::Ref<rendo::RectControl>& control :
         std::initializer_list<rendo::Ref<rendo::RectControl>> {
             m_fileIcon, m_fileNameLabel, m_fileModificationDateLabel, m_fileSizeLabel })
        control->DrawInto(*g, control->Left(), control->Top());
    m_isDragging = true;
    auto drag = rendo::New<rendo::DragItem>(shared_from_this(), 0, 0, Width(), Height(), picture);
    drag->setFolderItem(m_file);
    KIVO::dragHelper = window;
    drag->Drag();
    KIVO::dragHelper = nullptr;
}

// Menus and keys.

bool VqFileWell::offersMenu(rendo::Ref<rendo::MenuItem>& base) {
    return onConstructActionMenu(base) && base && base->Count() >= 1;
}

void VqFileWell::actionButton_Action() {
    auto base = rendo::New<rendo::MenuItem>();
    auto self = weak_from_this();
    if (!offersMenu(base) || self.expired())
        return;
    if (auto chosen = KIVO::popUpWithinView(base, 0, 0, m_actionButton, -1))
        onMenuAction(chosen);
}

bool VqFileWell::onConstructContextualMenu(rendo::Ref<rendo::MenuItem> base, int, int) {
    if (!enabled())
        return false;
    return onConstructActionMenu(base);
}

bool VqFileWell::onContextualMenuAction(rendo::Ref<rendo::MenuItem> hitItem) {
    return onMenuAction(std::move(hitItem));
}

bool VqFileWell::onKeyDown(rendo::String key) {
    if (key != " ")
        return false;
    if (hasActionButton() && m_actionButton->Enabled() && enabled())
        m_actionButton->Press();
    return true;
}

// Focus, hover and the Control-key cursor.

void VqFileWell::changeFlag(std::uint64_t mask, bool on, const char* reason) {
    const std::uint64_t before = m_actionButtonStatus;
    m_actionButtonStatus = KIVO::setBit(before, mask, on);
    if ((before > 12) != (m_actionButtonStatus > 12))
        updateLayout(reason);
}

void VqFileWell::onGotFocus() {
    if (Enabled())
        changeFlag(focused, true, "VqFileWell.GotFocus");
}

void VqFileWell::onLostFocus() {
    if (Enabled())
        changeFlag(focused, false, "VqFileWell.LostFocus");
}

void VqFileWell::onMouseEnter() {
    if (!Enabled() || rendo::System::MouseDown())
        return;
    changeFlag(hovered, true, "VqFileWell.MouseEnter");
    m_NSEventMonitor_Object = VqEventMonitor::addLocalMonitor(
        kFlagsChangedMask,
        VqEventMonitor::VqEventMonitorAction::WeakBind(
            std::static_pointer_cast<VqFileWell>(shared_from_this()), &VqFileWell::NSEventMonitor_action));
}

void VqFileWell::onMouseExit() {
    if (Enabled() && !rendo::System::MouseDown())
        changeFlag(hovered, false, "VqFileWell.MouseExit");
    m_NSEventMonitor_Object.reset();
    setMouseCursor(nullptr);
}

std::int64_t VqFileWell::NSEventMonitor_action(std::int64_t event) {
    if (rendo::System::MouseDown())
        return event;
    rendo::Ref<rendo::MouseCursor> wanted;
    if (objc::send<NSUInteger>(objc::toId(event), "modifierFlags"_sel) & kControlKeyFlag) {
        auto base = rendo::New<rendo::MenuItem>();
        if (offersMenu(base))
            wanted = macOSCursors::contextualMenuCursor();
    }
    if (MouseCursor() != wanted)
        setMouseCursor(wanted);
    return event;
}
