// VqFileWell: its children, its value, and its layouts. Interaction is VqFileWellInteraction.cpp.

#include "kit/controls/VqFileWell.h"

#include "bridge/appkit/AppKitImages.h"
#include "bridge/core/FoundationText.h"
#include "bridge/core/Geometry.h"
#include "bridge/core/OSVersionFlags.h"
#include "bridge/support/Captions.h"
#include "bridge/support/FileNames.h"
#include "kit/animation/VqControlAnimator.h"
#include "kit/controls/ControlsSupport.h"
#include "kit/util/Bits.h"
#include "kit/util/FileProperties.h"
#include "kit/util/Formatting.h"
#include "kit/util/InterfaceSettings.h"
#include "kit/util/TextHelpers.h"
#include "kit/util/ViewHelpers.h"
#include "kit/util/appkit/FileIcons.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/graphics/Picture.h"
#include "platform/rendo/system/Timer.h"

#include <algorithm>

namespace {

constexpr int kIconGap = 8;
constexpr int kLabelGap = 12;
constexpr int kTallWell = 48;

} // namespace

VqFileWell::VqFileWell() {
    for (auto* event : std::initializer_list<rendo::EventBase*> {
             &Paint, &MouseEnter, &MouseExit, &MouseDown, &MouseDrag, &KeyDown, &GotFocus, &LostFocus,
             &ConstructContextualMenu, &ContextualMenuAction, &DragEnter, &DragOver, &DragExit, &Resized,
             &Resizing })
        event->keep();
    setWidth(300);
    setHeight(48);
    setTransparent(true);
    setAllowFocusRing(false);
    createControls();
}

void VqFileWell::createControls() {
    m_background = KIVO::makeNamedChild<rendo::ImageWell>("background", 0, 0, 300, 48);
    KIVO::setLocks(*m_background, true, true, true, true);
    m_fileNameLabel = KIVO::makeNamedChild<rendo::Label>("fileNameLabel", 48, 6, 239, 20);
    KIVO::setLocks(*m_fileNameLabel, true, true, true, false);
    m_fileNameLabel->setFontName("System");
    m_fileNameLabel->setText("Untitled");
    m_fileModificationDateLabel =
        KIVO::makeNamedChild<rendo::Label>("fileModificationDateLabel", 48, 25, 187, 18);
    KIVO::setLocks(*m_fileModificationDateLabel, true, true, true, false);
    m_fileModificationDateLabel->setFontName("SmallSystem");
    m_fileSizeLabel = KIVO::makeNamedChild<rendo::Label>("fileSizeLabel", 225, 25, 63, 18);
    KIVO::setLocks(*m_fileSizeLabel, false, true, true, false);
    m_fileSizeLabel->setFontName("SmallSystem");
    m_fileSizeLabel->setTextAlignment(rendo::TextAlignments::Right);
    m_actionButton = KIVO::makeNamedChild<rendo::PushButton>("actionButton", 312, 8, 16, 16);
    KIVO::setLocks(*m_actionButton, false, true, true, false);
    m_canvas1 = KIVO::makeNamedChild<rendo::Canvas>("Canvas1", 0, -160, 300, 48);
    KIVO::setLocks(*m_canvas1, true, true, true, true);
    m_canvas1->setTransparent(true);
    m_canvas1->setAllowFocus(false);
    m_fileIcon = KIVO::makeNamedChild<rendo::ImageWell>("fileIcon", 8, 8, 32, 32);
    KIVO::setLocks(*m_fileIcon, true, true, false, true);
    m_QLDataObject = rendo::New<VqQLPreviewController::VqQLPreviewPanelDataSource>();
    m_QLDataObject->setName("QLDataObject");
    for (const rendo::Ref<rendo::Control>& child : std::initializer_list<rendo::Ref<rendo::Control>> {
             m_background, m_fileNameLabel, m_fileModificationDateLabel, m_fileSizeLabel, m_actionButton,
             m_canvas1, m_fileIcon, m_QLDataObject })
        AddControl(child);

    // The children hold the well only through these handlers, which the well owns with them.
    m_background->Open = [this] { background_Open(); };
    m_fileIcon->Open = [this] { fileIcon_Open(); };
    m_actionButton->Open = [this] { actionButton_Open(); };
    m_actionButton->Action = [this] { actionButton_Action(); };
    m_canvas1->Paint = [this](rendo::Ref<rendo::Graphics>, std::vector<rendo::Ref<rendo::Rect>>) {
        Canvas1_Paint();
    };
    m_canvas1->DragEnter = [this](rendo::Ref<rendo::DragItem> item, int) { return Canvas1_DragEnter(item); };
    m_canvas1->DragOver = [this](rendo::Ref<rendo::DragItem> item, int x, int y, int) {
        return Canvas1_DragOver(item, x, y);
    };
    m_canvas1->DragExit = [this](rendo::Ref<rendo::DragItem>, int) { Canvas1_DragExit(); };
    m_canvas1->DropObject = [this](rendo::Ref<rendo::DragItem> item, int action) {
        Canvas1_DropObject(item, action);
    };
    forwardPointer(*m_canvas1);
    forwardPointer(*m_fileIcon);
    m_QLDataObject->numberOfItems = [this](std::int64_t) { return std::int64_t(m_file ? 1 : 0); };
    m_QLDataObject->itemAtIndex = [this](std::int64_t, std::int64_t) {
        return m_file ? objc::toInteger(KIVO::NSURL(m_file)) : std::int64_t(0);
    };
}

// Presses on the overlay and on the icon reach the well, as AppKit hands a press a view does not take
// on to its superview: that is where dragging out and the contextual menu start.
void VqFileWell::forwardPointer(rendo::RectControl& child) {
    rendo::RectControl* from = &child;
    child.MouseDown = [this, from](int x, int y) { return onMouseDown(x + from->Left(), y + from->Top()); };
    child.MouseDrag = [this, from](int x, int y) { onMouseDrag(x + from->Left(), y + from->Top()); };
    child.ConstructContextualMenu = [this, from](rendo::Ref<rendo::MenuItem> base, int x, int y) {
        return onConstructContextualMenu(std::move(base), x + from->Left(), y + from->Top());
    };
    child.ContextualMenuAction = [this](rendo::Ref<rendo::MenuItem> hitItem) {
        return onContextualMenuAction(std::move(hitItem));
    };
}

void VqFileWell::AcceptFileDrop(const rendo::String& type) {
    m_canvas1->AcceptFileDrop(type);
}

void VqFileWell::setHint(const rendo::String& hint) {
    m_hint = hint;
    if (!m_file)
        m_fileNameLabel->setText(hint);
}

void VqFileWell::setHasActionButton(bool has) {
    m_actionButtonStatus = KIVO::setBit(m_actionButtonStatus, hasButton, has);
}

id VqFileWell::defaultIcon() {
    id imageClass = reinterpret_cast<id>(NSClassFromString("NSImage"));
    if (KIVO::operatingSystemisAtLeastBigSur)
        return objc::send<id>(imageClass, "imageWithSystemSymbolName:accessibilityDescription:"_sel,
                              Foundation::NSString("square.dashed"), Foundation::NSString("unfs"));
    id classic = AppKit::NSImageForClassicIcon("unfs");
    id icon = AppKit::NSImageColorize(AppKit::NSImage_stamp(classic, classic),
                                      KIVO::controls::namedColor("blackColor"));
    objc::send<void>(icon, "setTemplate:"_sel, YES);
    return icon;
}

void VqFileWell::setFolderitemValue(const rendo::Ref<rendo::FolderItem>& file) {
    m_file = file;
    id icon = nil;
    if (file) {
        m_fileSizeLabel->setText(file->Exists() ? KIVO::formatBytes(KIVO::totalFileSize(file), ".00") : "--");
        m_fileNameLabel->setText(file->DisplayName());
        icon = KIVO::IconAsNSImage(file, m_verticalOrientation ? 128 : 64);
    } else {
        m_fileNameLabel->setText(m_hint);
        m_fileModificationDateLabel->setText("");
        m_fileSizeLabel->setText("");
    }
    const bool placeholder = !icon;
    showIcon(placeholder ? defaultIcon() : icon, placeholder);
    updateLayout("VqFileWell.folderitemValue.Set");
    onValueChanged();
}

// Shows the icon in fileIcon's view, or keeps it for the view's Open.
void VqFileWell::showIcon(id icon, bool placeholder) {
    if (!m_fileIcon->isOpen()) {
        m_fileIcon_pending = rendo::New<bridge::NSImage>(icon, true);
        return;
    }
    id view = objc::toId(m_fileIcon->Handle());
    objc::send<void>(view, "setImage:"_sel, icon);
    if (KIVO::operatingSystemisAtLeastMojave)
        objc::send<void>(view, "setContentTintColor:"_sel,
                         placeholder ? KIVO::controls::namedColor("placeholderTextColor") : nil);
}

void VqFileWell::enabledChanged(bool enabled) {
    m_actionButtonStatus = KIVO::setBit(m_actionButtonStatus, enabledFlag, enabled);
    if (m_fileIcon->isOpen()) {
        objc::send<void>(objc::toId(m_fileIcon->Handle()), "setAlphaValue:"_sel, enabled ? 1.0 : 0.5);
        updateLayout("VqFileWell.enabled.Set");
    }
    Invalidate(true);
}

void VqFileWell::setVerticalOrientation(bool vertical) {
    if (vertical == m_verticalOrientation)
        return;
    m_verticalOrientation = vertical;
    const auto alignment = vertical ? rendo::TextAlignments::Center : rendo::TextAlignments::Left;
    m_fileNameLabel->setTextAlignment(alignment);
    m_fileModificationDateLabel->setTextAlignment(alignment);
    m_fileNameLabel->setMultiline(vertical);
    m_fileNameLabel->setHeight(vertical ? 36 : 20);
    if (isOpen())
        updateLayout("VqFileWell.verticalOrientation.Set");
}

void VqFileWell::updateLayout(const rendo::String& reason) {
    if (!isOpen())
        return;
    m_callUpdateLayout = reason;
    ++m_layoutsPending;
    rendo::Timer::CallLater(1, std::static_pointer_cast<VqFileWell>(shared_from_this()),
                            &VqFileWell::runDeferredLayout);
}

void VqFileWell::runDeferredLayout() {
    --m_layoutsPending;
    mUpdateLayout();
}

void VqFileWell::mUpdateLayout() {
    if (!m_actionButton || !m_actionButton->isOpen())
        return;
    rendo::Ref<VqControlAnimator> animator;
    if (KIVO::animationUse(rendo::App()) && m_canAnimate) {
        if (m_dropLocation) {
            const auto [x, y] = *m_dropLocation;
            m_fileIcon->setLeft(int(x - m_fileIcon->Width() / 2.0));
            m_fileIcon->setTop(int(y - m_fileIcon->Height() / 2.0));
            for (const auto& label : { m_fileNameLabel, m_fileModificationDateLabel, m_fileSizeLabel }) {
                label->setLeft(m_fileIcon->Left());
                label->setTop(m_fileIcon->Top());
                label->setWidth(m_fileIcon->Width());
            }
            m_dropLocation.reset();
        }
        try {
            animator = rendo::New<VqControlAnimator>(m_callUpdateLayout);
            for (const rendo::Ref<rendo::RectControl>& control :
                 std::initializer_list<rendo::Ref<rendo::RectControl>> { m_fileIcon, m_fileNameLabel,
                                                                         m_fileModificationDateLabel,
                                                                         m_fileSizeLabel, m_actionButton })
                animator->registerView(control, 0);
        } catch (const rendo::NilObjectException&) {
        }
    }
    const bool shown = m_actionButtonStatus > 12;
    KIVO::setAlphaValue(m_actionButton, shown ? 1.0 : 0.0);
    // Tab passes the button while it does not show: parked beside the well, it took the focus out of
    // sight, its ring drawn over whatever lay there.
    m_actionButton->setTabStop(shown);
    m_actionButton->setLeft(shown ? Width() - (m_actionButton->Width() + m_horizontalPadding)
                                  : Width() + m_horizontalPadding);
    if (m_verticalOrientation)
        updateLayoutVertically();
    else
        updateLayoutHorizontal();
    updateModificationDate();
}

void VqFileWell::updateLayoutHorizontal() {
    const int width = Width();
    const int height = Height();
    const int padding = m_horizontalPadding;
    const int icon = std::min(height - 8, 32);
    m_fileIcon->setWidth(icon);
    m_fileIcon->setHeight(icon);
    m_fileIcon->setTop((height - icon) / 2);
    m_fileIcon->setLeft(padding);
    m_fileNameLabel->setLeft(m_fileIcon->Left() + icon + kIconGap);
    m_fileModificationDateLabel->setLeft(m_fileNameLabel->Left());
    if (m_file) {
        m_fileNameLabel->setTop(height >= kTallWell ? 6 : (height - m_fileNameLabel->Height()) / 2);
        m_fileSizeLabel->setVisible(height >= kTallWell);
        m_fileModificationDateLabel->setVisible(m_fileSizeLabel->Visible());
        m_fileModificationDateLabel->setTop(25);
        m_fileSizeLabel->setTop(25);
        m_fileSizeLabel->setWidth(int(KIVO::contentWidth(m_fileSizeLabel)));
        m_fileSizeLabel->setLeft(width - padding - m_fileSizeLabel->Width());
        m_fileModificationDateLabel->setWidth(m_fileSizeLabel->Left() - m_fileModificationDateLabel->Left() -
                                              kLabelGap);
    } else {
        m_fileNameLabel->setTop((height - m_fileNameLabel->Height()) / 2);
        m_fileIcon->setLeft(int((width - (KIVO::contentWidth(m_fileNameLabel) + kIconGap + icon)) / 2));
        m_fileNameLabel->setLeft(icon + m_fileIcon->Left() + kIconGap);
    }
    m_actionButton->setTop(m_fileNameLabel->Top() +
                           (m_fileNameLabel->Height() - m_actionButton->Height()) / 2);
    m_fileNameLabel->setWidth(std::min(m_actionButton->Left() - kLabelGap, width - padding) -
                              m_fileNameLabel->Left());
}

void VqFileWell::updateLayoutVertically() {
    const int width = Width();
    const int height = Height();
    const int padding = m_horizontalPadding;
    const int icon = std::min(height - 8, 64);
    m_fileIcon->setWidth(icon);
    m_fileIcon->setHeight(icon);
    m_fileIcon->setLeft((width - icon) / 2);
    m_fileNameLabel->setLeft(padding);
    m_fileNameLabel->setWidth(width - 2 * padding);
    m_fileNameLabel->setHeight(std::max(20, int(KIVO::contentHeight(m_fileNameLabel))));
    for (const auto& label : { m_fileModificationDateLabel, m_fileSizeLabel }) {
        label->setLeft(m_fileNameLabel->Left());
        label->setWidth(m_fileNameLabel->Width());
    }
    m_fileModificationDateLabel->setVisible(m_file != nullptr);
    m_fileSizeLabel->setVisible(false);
    const int stack = icon + m_fileNameLabel->Height() + (m_file ? m_fileModificationDateLabel->Height() : 0);
    m_fileIcon->setTop((height - stack) / 2);
    m_fileNameLabel->setTop(m_fileIcon->Top() + icon);
    m_fileModificationDateLabel->setTop(m_fileNameLabel->Top() + m_fileNameLabel->Height());
    m_fileSizeLabel->setTop(m_fileModificationDateLabel->Top() + m_fileModificationDateLabel->Height());
}

void VqFileWell::updateModificationDate() {
    if (!m_file) {
        m_fileModificationDateLabel->setText("");
        return;
    }
    auto picture = rendo::New<rendo::Picture>(10, 10);
    auto g = picture->Graphics();
    g->setFontName(m_fileModificationDateLabel->FontName());
    g->setFontSize(m_fileModificationDateLabel->FontSize());
    if (!m_file->Exists()) {
        m_fileModificationDateLabel->setText("Item not found on disk");
        return;
    }
    const rendo::String suffix = m_verticalOrientation ? ", " + m_fileSizeLabel->Text() : rendo::String();
    const rendo::Ref<rendo::Date> date = m_file->ModificationDate();
    const double fits = m_fileModificationDateLabel->Width() - 6;
    rendo::String text = date->LongDate() + KIVO::kDateCaptionAt() + date->LongTime() + suffix;
    if (g->TextWidth(text) > fits)
        text = KIVO::abbreviatedDateAndTime(date) + suffix;
    if (g->TextWidth(text) > fits)
        text = date->ShortDate() + KIVO::kDateCaptionAt() + date->ShortTime() + suffix;
    m_fileModificationDateLabel->setText(text);
}

void VqFileWell::setDropRing(bool ring) {
    m_dropRing = ring;
    const double alpha = ring ? 0.5 : 1.0;
    for (const rendo::Ref<rendo::RectControl>& control :
         std::initializer_list<rendo::Ref<rendo::RectControl>> {
             m_fileIcon, m_fileNameLabel, m_fileModificationDateLabel, m_fileSizeLabel })
        objc::send<void>(objc::send<id>(objc::toId(control->Handle()), "animator"_sel), "setAlphaValue:"_sel,
                         alpha);
    m_canvas1->Invalidate(true);
    Invalidate(true);
}

bool VqFileWell::drawFocusRingMask(std::int64_t) {
    const NSRect frame = objc::send<NSRect>(objc::toId(m_background->Handle()), "frame"_sel);
    const Foundation::NSRect ring = Foundation::NSMakeRect(frame.origin.x + 2, frame.origin.y + 2,
                                                           frame.size.width - 4, frame.size.height - 4);
    id path = objc::send<id>(reinterpret_cast<id>(NSClassFromString("NSBezierPath")),
                             "bezierPathWithRoundedRect:xRadius:yRadius:"_sel, ring, 4.0, 4.0);
    objc::send<void>(path, "fill"_sel);
    return true;
}
