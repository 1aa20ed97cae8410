// VqScrollView: the selection highlight (an effect view in the canvas `selectionRect`, its three
// backgrounds and two shapes) and the keys that move a list document's selection.

#include "kit/native/VqScrollView.h"

#include "bridge/appkit/ThemeColors.h"
#include "bridge/core/OSVersionFlags.h"
#include "kit/util/ViewHelpers.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/system/System.h"
#include "platform/rendo/ui/listbox/Listbox.h"

namespace {

// NSVisualEffectMaterialSelection.
constexpr NSInteger kSelectionMaterial = 4;
// NSViewWidthSizable | NSViewHeightSizable.
constexpr NSUInteger kFollowsSize = 18;
constexpr std::int64_t kInsetPadding = 12;
constexpr double kInsetRadius = 6.0;

// Asked once per process, of the first effect view shown.
bool supportsEmphasis(id effectView) {
    static const bool supported =
        objc::send<BOOL>(effectView, "respondsToSelector:"_sel, NSSelectorFromString("setEmphasized:"));
    return supported;
}

void roundLayerCorners(id view, double radius) {
    if (id layer = objc::send<id>(view, "layer"_sel))
        objc::send<void>(layer, "setCornerRadius:"_sel, radius);
}

} // namespace

void VqScrollView::selectionRectOpened() {
    id canvasView = m_selectionRect->nativeView();
    objc::send<void>(canvasView, "setWantsLayer:"_sel, YES);
    id effectClass = reinterpret_cast<id>(NSClassFromString("NSVisualEffectView"));
    m_effectView = objc::send<id>(objc::send<id>(effectClass, "alloc"_sel), "initWithFrame:"_sel,
                                  objc::send<NSRect>(canvasView, "bounds"_sel));
    if (!m_effectView)
        return;
    objc::send<void>(m_effectView, "setMaterial:"_sel, kSelectionMaterial);
    objc::send<void>(m_effectView, "setAutoresizingMask:"_sel, kFollowsSize);
    objc::send<void>(m_effectView, "setWantsLayer:"_sel, YES);
    objc::send<void>(canvasView, "addSubview:"_sel, m_effectView);
    // The canvas's view holds it from now on, for as long as it lives.
    objc_release(m_effectView);
    setSelectionBackground(mselectionBackground);
    effectiveStyleSet(meffectiveStyle);
    objc::send<void>(m_effectView, "setAllowsVibrancy:"_sel, NO);
    objc::send<void>(canvasView, "setAllowsVibrancy:"_sel, NO);
}

void VqScrollView::paintSelection(rendo::Graphics& g) {
    if (mselectionBackground != selectionBackgroundValue::Solid)
        return;
    if (macOSThemeColors::needsUpdating)
        macOSThemeColors::updateColors();
    g.setForeColor(mcustomSelectionColor.IsNull() ? macOSThemeColors::listSelectedBackgroundColor
                                                  : mcustomSelectionColor.ColorValue());
    g.FillRectangle(0, 0, g.Width(), g.Height());
}

void VqScrollView::setSelectionBackground(selectionBackgroundValue background) {
    mselectionBackground = background;
    if (m_effectView)
        showSelectionBackground();
}

void VqScrollView::setDocumentFocused(bool focused) {
    if (focused == m_documentFocused)
        return;
    m_documentFocused = focused;
    if (m_effectView && mselectionBackground == selectionBackgroundValue::Vibrant)
        showSelectionBackground();
}

bool VqScrollView::isSelectionEmphasized() const {
    return mselectionBackground == selectionBackgroundValue::Emphasized ||
           (mselectionBackground == selectionBackgroundValue::Vibrant && m_documentFocused);
}

void VqScrollView::showSelectionBackground() {
    switch (mselectionBackground) {
    case selectionBackgroundValue::Solid:
        objc::send<void>(m_effectView, "setHidden:"_sel, YES);
        break;
    case selectionBackgroundValue::Vibrant:
    case selectionBackgroundValue::Emphasized:
        objc::send<void>(m_effectView, "setHidden:"_sel, NO);
        if (supportsEmphasis(m_effectView))
            objc::send<void>(m_effectView, "setEmphasized:"_sel, BOOL(isSelectionEmphasized()));
        break;
    }
    updateSelection();
    redrawSelectedRows();
}

// A list draws its selected rows' captions to suit the highlight; its other rows do not change.
// Marking the whole document repainted every row of the sidebar at the first click, which gives the
// list the focus and so the highlight its emphasis.
void VqScrollView::redrawSelectedRows() {
    if (!mDocument || mDocument->Handle() == 0)
        return;
    const auto list = std::dynamic_pointer_cast<rendo::Listbox>(mDocument);
    if (!list) {
        objc::send<void>(mDocument->nativeView(), "setNeedsDisplay:"_sel, YES);
        return;
    }
    for (std::int64_t row = 0, count = list->ListCount(); row < count; ++row)
        if (list->Selected(row))
            KIVO::invalidateRow(list, row);
}

void VqScrollView::setCustomSelectionColor(const rendo::Variant& color) {
    mcustomSelectionColor = color;
    updateSelection();
}

void VqScrollView::setSelectionStyle(selectionStyleValue style) {
    mSelectionstyle = style;
    if (style == selectionStyleValue::Auto)
        style = KIVO::operatingSystemisAtLeastBigSur ? selectionStyleValue::Inset : selectionStyleValue::Wide;
    effectiveStyleSet(style);
}

void VqScrollView::effectiveStyleSet(selectionStyleValue style) {
    meffectiveStyle = style;
    if (!m_effectView)
        return;
    if (style == selectionStyleValue::Wide || style == selectionStyleValue::Inset) {
        const bool inset = style == selectionStyleValue::Inset;
        hPadding = inset ? kInsetPadding : 0;
        roundLayerCorners(m_effectView, inset ? kInsetRadius : 0.0);
        roundLayerCorners(m_selectionRect->nativeView(), inset ? kInsetRadius : 0.0);
    }
    m_selectionRect->setLeft(int(hPadding));
    m_selectionRect->setWidth(int(m_clipView->Width() - 2 * hPadding));
    auto self = weak_from_this();
    noteListStyleChanged();
    if (self.expired())
        return;
    onStyleChanged();
    if (!self.expired())
        updateSelection();
}

void VqScrollView::setSelectionRect(double x, double y, double width, double height) {
    if (!mDocument)
        throw rendo::NilObjectException("VqScrollView.setSelectionRect: there is no document.");
    m_selectionRect->setLeft(int(mDocument->Left() - Left() + x));
    m_selectionRect->setTop(int(mDocument->Top() - Top() + y));
    m_selectionRect->setWidth(int(width));
    m_selectionRect->setHeight(int(height));
    updateSelection();
}

void VqScrollView::selectionRectMoveTo(double y) {
    if (!mDocument)
        throw rendo::NilObjectException("VqScrollView.selectionRectMoveTo: there is no document.");
    m_selectionRect->setTop(int(mDocument->Top() - Top() + y));
    updateSelection();
}

// Only the highlight redraws: its move marks the rows it leaves and reaches, and the list itself
// redraws the rows whose selection changed. Marking the whole view repainted every row of the
// sidebar's list at each page switch.
void VqScrollView::updateSelection() {
    id canvasView = m_selectionRect->nativeView();
    KIVO::NSViewInvalidate(canvasView);
    objc::send<void>(canvasView, "updateLayer"_sel);
    objc::send<void>(nativeView(), "updateLayer"_sel);
}
