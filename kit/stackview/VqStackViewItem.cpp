#include "kit/stackview/VqStackViewItem.h"

#include "bridge/appkit/AppKitViews.h"
#include "bridge/appkit/ThemeColors.h"
#include "bridge/core/AppKitAccessors.h"
#include "bridge/core/AppKitShared.h"
#include "bridge/support/ObjCValues.h"
#include "kit/stackview/StackViewSupport.h"
#include "kit/stackview/VqStackView.h"
#include "platform/rendo/system/System.h"

namespace {

// AppKit's width-sizable, minimum-y margin and height-sizable: the box covers the row at every size.
constexpr NSInteger kRowBoxMask = 26;
constexpr NSInteger kNSWindowAbove = 1;
constexpr NSInteger kNSWindowBelow = -1;

id colorNamed(SEL name) {
    return objc::send<id>(AppKit::NSColorClass, name);
}

// A new box over the row view's bounds, placed among the view's subviews.
id makeRowBox(id view, id fill, NSInteger ordering, id relativeTo) {
    id box = AppKit::NSBoxCreate(objc::send<Foundation::NSRect>(view, "bounds"_sel), kRowBoxMask, fill);
    objc::send<void>(view, "addSubview:positioned:relativeTo:"_sel, box, ordering, relativeTo);
    return box;
}

} // namespace

VqStackViewItem::VqStackViewItem() {
    Paint.keep();
}

VqStackViewItem::~VqStackViewItem() {
    stackview::releaseRetained(m_backgroundColorUser);
    stackview::releaseRetained(m_backgroundColorSystem);
    stackview::dropOwnedView(m_backgroundBox);
    stackview::dropOwnedView(m_highlightBox);
}

rendo::Ref<VqStackView> VqStackViewItem::stackView() const {
    return std::dynamic_pointer_cast<VqStackView>(Window());
}

void VqStackViewItem::setIsFloatingHeader(bool value) {
    if (value == m_isFloatingHeader)
        return;
    m_isFloatingHeader = value;
    if (auto stack = stackView())
        stack->rowPlacesChanged();
}

void VqStackViewItem::setHeight(double height, bool animate) {
    if (expandedHeight == 0)
        expandedHeight = Height();
    if (height == 0)
        height = double(expandedHeight);
    if (height != Height())
        targetHeight = std::int64_t(height);
    if (auto stack = stackView(); stack && !stack->updating)
        stack->updateLayout("VqStackViewItem.setHeight", false, animate);
}

void VqStackViewItem::setDefaultCollapsed(bool value) {
    m_collapsed = value;
}

void VqStackViewItem::setCollapsed(bool value) {
    if (value == m_collapsed)
        return;
    m_collapsed = value;
    bool wasUpdating = false;
    {
        stackview::TemporaryValue hold(updating, true);
        wasUpdating = hold.saved();
        onCollapsedChanged(value);
    }
    if (wasUpdating || identifier.IsEmpty())
        return;
    // A row in no stack view has no map to write into.
    if (auto stack = stackView())
        stack->storeCollapsedValueForItem(std::static_pointer_cast<VqStackViewItem>(shared_from_this()),
                                          value);
}

void VqStackViewItem::setRowIndex(std::int64_t index) {
    m_rowIndex = index;
    onIndexChanged();
}

void VqStackViewItem::setHighlighted(bool value) {
    m_highlighted = value;
    mUpdateSelection();
}

void VqStackViewItem::setDrawDropRing(bool value) {
    m_drawDropRing = value;
    mUpdateSelection();
}

void VqStackViewItem::setSelected(bool value) {
    m_selected = value;
    mUpdateSelection();
    if (auto stack = stackView())
        stack->itemSelected(std::static_pointer_cast<VqStackViewItem>(shared_from_this()));
}

void VqStackViewItem::background_setNSColor(id color) {
    stackview::replaceRetained(m_backgroundColorUser, color);
    if (m_hasBackgroundColor)
        mUpdateBackground();
}

// The stack view hands every row its colour on every pass; the colour it already shows needs no
// redraw.
void VqStackViewItem::setBackgroundColorSystem(id color) {
    if (color && color == m_backgroundColorSystem && (m_hasBackgroundColor || m_backgroundBox))
        return;
    stackview::replaceRetained(m_backgroundColorSystem, color);
    if (!m_hasBackgroundColor)
        mUpdateBackground();
}

void VqStackViewItem::setBackgroundColor(rendo::Color color) {
    background_setNSColor(KIVO::NSColor(color));
    mUpdateBackground();
}

void VqStackViewItem::setHasBackgroundColor(bool value) {
    m_hasBackgroundColor = value;
    mUpdateBackground();
}

void VqStackViewItem::raiseEmbedded() {
    onEmbedded();
}

void VqStackViewItem::onOpen() {
    mUpdateBackground();
    ContainerControl::onOpen();
}

void VqStackViewItem::onClose() {
    stackview::releaseRetained(m_backgroundColorUser);
    stackview::releaseRetained(m_backgroundColorSystem);
    stackview::dropOwnedView(m_backgroundBox);
    stackview::dropOwnedView(m_highlightBox);
    ContainerControl::onClose();
}

void VqStackViewItem::onPaint(rendo::Ref<rendo::Graphics>, std::vector<rendo::Ref<rendo::Rect>>) {
    if (macOSThemeColors::needsUpdating)
        macOSThemeColors::updateColors();
    onUpdateColors();
}

void VqStackViewItem::mUpdateBackground() {
    id view = objc::toId(Handle());
    if (!view)
        return;
    id shown = m_hasBackgroundColor ? m_backgroundColorUser : m_backgroundColorSystem;
    if (!shown) {
        stackview::dropOwnedView(m_backgroundBox);
        return;
    }
    if (!m_backgroundBox)
        m_backgroundBox = makeRowBox(view, nil, kNSWindowBelow, nil);
    objc::send<void>(m_backgroundBox, "setFillColor:"_sel, shown);
}

void VqStackViewItem::mUpdateSelection() {
    id view = objc::toId(Handle());
    if (!view) {
        rendo::System::DebugLog("VqStackViewItem.mUpdateSelection abandoning; handle = 0");
        return;
    }
    if (!m_selected && !m_highlighted) {
        if (m_highlightBox)
            objc::send<void>(m_highlightBox, "setHidden:"_sel, BOOL(YES));
        return;
    }
    id selectedColor = AppKit::NSColor_selectedContentBackgroundColor();
    if (!m_highlightBox)
        m_highlightBox = makeRowBox(view, selectedColor, kNSWindowAbove, m_backgroundBox);
    const bool ringed = m_highlighted || m_drawDropRing;
    id fill = m_selected ? selectedColor : colorNamed("clearColor"_sel);
    id border = !m_highlighted ? colorNamed("keyboardFocusIndicatorColor"_sel)
                : m_selected   ? colorNamed("highlightColor"_sel)
                               : selectedColor;
    objc::send<void>(m_highlightBox, "setFillColor:"_sel, fill);
    objc::send<void>(m_highlightBox, "setBorderWidth:"_sel, ringed ? 3.0 : 0.0);
    objc::send<void>(m_highlightBox, "setCornerRadius:"_sel, m_highlighted ? 8.0 : 0.0);
    objc::send<void>(m_highlightBox, "setBorderColor:"_sel, border);
    objc::send<void>(m_highlightBox, "setHidden:"_sel, BOOL(NO));
}
