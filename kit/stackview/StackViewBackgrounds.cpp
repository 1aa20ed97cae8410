// VqStackView: the background styles, the content background box and the stripe fillers.

#include "bridge/appkit/AppKitViews.h"
#include "bridge/core/AppKitAccessors.h"
#include "bridge/support/ObjCValues.h"
#include "kit/stackview/StackViewSupport.h"
#include "kit/stackview/VqStackView.h"

#include <algorithm>

namespace {

// Width and height sizable.
constexpr NSInteger kFillerBaseMask = 18;
// Width sizable: upper stripes keep their distance to the filler's bottom, where the first row is.
constexpr NSInteger kUpperStripeMask = 2;
// Width sizable with a flexible bottom margin: lower stripes keep their distance to the filler's top.
constexpr NSInteger kLowerStripeMask = 10;
// How far the fillers reach past the rows, for the overscroll.
constexpr double kFillerReach = 300;

id addBox(id superview, Foundation::NSRect frame, NSInteger mask, id fill) {
    id box = AppKit::NSBoxCreate(frame, mask, fill);
    objc::send<void>(superview, "addSubview:"_sel, box);
    return box;
}

} // namespace

// Colour 0 (even rows, plain backgrounds, the fillers' base) or 1 (odd rows, stripes).
id VqStackView::systemRowColor(NSUInteger index) const {
    return objc::send<id>(AppKit::NSColor_alternatingContentBackgroundColors(), "objectAtIndex:"_sel, index);
}

// The upper filler's stripes are made once here: stripes alternate upward from the first row, and
// the virtual row just above row 0 is odd, so the band next to it is a stripe.
void VqStackView::fillerOpened(const rendo::Ref<rendo::Canvas>& filler, bool withStripes) {
    id view = filler->nativeView();
    // The base box lives as long as the filler's view.
    objc_release(
        addBox(view, objc::send<Foundation::NSRect>(view, "bounds"_sel), kFillerBaseMask, systemRowColor(0)));
    const double h = double(defaultRowHeight);
    if (withStripes && h >= 1)
        for (double offset = 0; offset <= kFillerReach; offset += 2 * h)
            objc_release(addBox(view, NSMakeRect(0, offset, m_content->Width(), h), kUpperStripeMask,
                                systemRowColor(1)));
    objc::send<void>(view, "setWantsLayer:"_sel, BOOL(YES));
    objc::send<void>(view, "setCanDrawSubviewsIntoLayer:"_sel, BOOL(YES));
}

void VqStackView::updateBackground() {
    const bool alternating = m_style == VqStackViewStyleValue::alternatingRows;
    if (!alternating) {
        for (const auto& row : items)
            row->setBackgroundColorSystem(nil);
    } else {
        m_alternatingRowIndex = 0;
        const id colors[] = { systemRowColor(0), systemRowColor(1) };
        for (const auto& row : items) {
            if (!row->Visible() || row->hasBackgroundColor())
                continue;
            row->setBackgroundColorSystem(colors[m_alternatingRowIndex % 2]);
            ++m_alternatingRowIndex;
        }
    }
    if (!m_isReady)
        return;
    id color = m_hasBackgroundColor                            ? m_backgroundColorUser
               : m_style == VqStackViewStyleValue::transparent ? nil
                                                               : systemRowColor(0);
    if (!color) {
        stackview::dropOwnedView(m_contentBackground);
    } else if (!m_contentBackground) {
        id contentView = m_content->nativeView();
        m_contentBackground = AppKit::NSBoxCreate(objc::send<Foundation::NSRect>(contentView, "frame"_sel),
                                                  kFillerBaseMask, color);
        objc::send<void>(nativeView(), "addSubview:positioned:relativeTo:"_sel, m_contentBackground,
                         NSInteger(-1), contentView);
    } else {
        objc::send<void>(m_contentBackground, "setFillColor:"_sel, color);
    }
    if (m_altRowFillerPre->Visible() != alternating) {
        m_altRowFillerPre->setVisible(alternating);
        m_altRowFillerPost->setVisible(alternating);
    }
}

void VqStackView::clearRowbackgrounds() {
    for (auto it = m_rowbackgrounds.rbegin(); it != m_rowbackgrounds.rend(); ++it)
        stackview::dropOwnedView(*it, "removeFromSuperviewWithoutNeedingDisplay"_sel);
    m_rowbackgrounds.clear();
}

// The stripes below the last row, in the filler's own coordinates (origin bottom left, y up); the
// first virtual row below the last row continues the alternation.
void VqStackView::updatePostAltRowbackground() {
    const double h = double(defaultRowHeight);
    if (h < 1)
        return;
    const double fillerHeight = std::max(0, m_content->Height()) + kFillerReach;
    const double start = double((m_alternatingRowIndex + 1) % 2) * h;
    id view = m_altRowFillerPost->nativeView();
    // Stripes that would be made again at the same places are kept: a pass over rows that did not
    // change their count builds no views.
    const StripeLayout layout { fillerHeight, start, h, double(m_altRowFillerPost->Width()) };
    if (layout == m_stripeLayout && !m_rowbackgrounds.empty() &&
        m_altRowFillerPost->Height() == int(fillerHeight)) {
        objc::send<void>(view, "updateLayer"_sel);
        return;
    }
    m_stripeLayout = layout;
    clearRowbackgrounds();
    if (m_altRowFillerPost->Height() != int(fillerHeight))
        m_altRowFillerPost->setHeight(int(fillerHeight));
    for (double offset = start; offset <= fillerHeight; offset += 2 * h)
        m_rowbackgrounds.push_back(
            addBox(view, NSMakeRect(0, fillerHeight - (offset + h), m_altRowFillerPost->Width(), h),
                   kLowerStripeMask, systemRowColor(1)));
    objc::send<void>(view, "updateLayer"_sel);
}

void VqStackView::setBackgroundStyle(VqStackViewStyleValue style) {
    m_style = style;
    if (!m_isReady)
        return;
    updateBackground();
    updateLayout("VqStackView.backgroundStyle.Set", false, true);
    Invalidate(true);
}

void VqStackView::setHasBackgroundColor(bool value) {
    m_hasBackgroundColor = value;
    if (Handle() != 0)
        updateBackground();
}

void VqStackView::setBackgroundColor(rendo::Color color) {
    background_setNSColor(KIVO::NSColor(color));
    updateBackground();
}

void VqStackView::background_setNSColor(id color) {
    stackview::replaceRetained(m_backgroundColorUser, color);
    if (m_hasBackgroundColor)
        updateBackground();
}
