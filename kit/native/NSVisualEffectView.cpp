#include "kit/native/NSVisualEffectView.h"

#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationText.h"
#include "bridge/core/OSVersionFlags.h"
#include "bridge/support/SystemInfo.h"
#include "kit/native/HostedViews.h"
#include "kit/util/InterfaceSettings.h"
#include "platform/cocoa/appkit/drawing/AppKitDrawing.h"

#include <algorithm>

namespace KIVO {

namespace {

// Materials of macOS 10.14 (header view ... under-page background).
constexpr std::int64_t kMojaveMaterials[] = { 10, 11, 12, 13, 15, 17, 18, 21, 22 };
// Materials of macOS 10.11 (popover, sidebar, medium light, ultra dark).
constexpr std::int64_t kElCapitanMaterials[] = { 6, 7, 8, 9 };

} // namespace

NSVisualEffectView::NSVisualEffectView() {
    Paint.keep();
}

std::int64_t NSVisualEffectView::sanitizeMaterial(std::int64_t material) {
    if (KIVO::operatingSystemisAtLeastMojave)
        return material;
    if (std::ranges::find(kMojaveMaterials, material) != std::end(kMojaveMaterials))
        return 0;
    if (std::ranges::find(kElCapitanMaterials, material) != std::end(kElCapitanMaterials) &&
        !KIVO::operatingSystemIsAtLeastVersion(10, 11, 0))
        return 0;
    return material;
}

Foundation::NSRect NSVisualEffectView::effectFrame() const {
    Foundation::NSRect frame = KIVO::hosted::boundsOf(*this);
    if (m_hasBorder)
        frame = Foundation::NSMakeRect(frame.origin.x + 1, frame.origin.y + 1, frame.size.width - 2,
                                       frame.size.height - 2);
    return frame;
}

void NSVisualEffectView::onOpen() {
    m_effectView = KIVO::hosted::insertEffectView(*this, effectFrame(),
                                                  { sanitizeMaterial(m_material), m_state, m_blending });
    if (!m_effectView)
        return;
    if (m_emphasized && answersEmphasized())
        objc::send<void>(m_effectView, "setEmphasized:"_sel, YES);
    if (m_useVibrancy) {
        moveControls(m_effectView);
        auto self = rendo::Cast<rendo::RectControl>(shared_from_this());
        if (!KIVO::operatingSystemisAtLeastMojave && !KIVO::isDark(self))
            objc::send<void>(nativeView(), "setAppearance:"_sel,
                             objc::send<id>(NSClassFromString("NSAppearance"), "appearanceNamed:"_sel,
                                            Foundation::NSString("NSAppearanceNameVibrantLight")));
    }
    rendo::Control::onOpen();
}

void NSVisualEffectView::onPaint(rendo::Ref<rendo::Graphics>, std::vector<rendo::Ref<rendo::Rect>>) {
    if (!m_hasBorder)
        return;
    objc::send<void>(AppKit::NSColor_seperatorColorToUse, "set"_sel);
    NSFrameRect(KIVO::hosted::boundsOf(*this));
}

void NSVisualEffectView::setMaterial(std::int64_t material) {
    m_material = material;
    if (m_effectView)
        objc::send<void>(m_effectView, "setMaterial:"_sel, NSInteger(sanitizeMaterial(material)));
}

void NSVisualEffectView::setState(std::int64_t state) {
    m_state = state;
    if (m_effectView)
        objc::send<void>(m_effectView, "setState:"_sel, NSInteger(state));
}

void NSVisualEffectView::setBlending(std::int64_t blending) {
    m_blending = blending;
    if (m_effectView)
        objc::send<void>(m_effectView, "setBlendingMode:"_sel, NSInteger(blending));
}

bool NSVisualEffectView::answersEmphasized() const {
    return m_effectView && objc::send<BOOL>(m_effectView, "respondsToSelector:"_sel, "setEmphasized:"_sel);
}

bool NSVisualEffectView::emphasized() const {
    return answersEmphasized() ? objc::send<BOOL>(m_effectView, "isEmphasized"_sel) : m_emphasized;
}

void NSVisualEffectView::setEmphasized(bool emphasized) {
    m_emphasized = emphasized;
    if (answersEmphasized())
        objc::send<void>(m_effectView, "setEmphasized:"_sel, BOOL(emphasized));
}

void NSVisualEffectView::setUseVibrancy(bool useVibrancy) {
    m_useVibrancy = useVibrancy;
    if (m_effectView)
        moveControls(useVibrancy ? m_effectView : nativeView());
}

// The controls inside step out while the effect view's frame changes: they keep their place in
// the window, and the change of size does not resize them.
void NSVisualEffectView::setHasBorder(bool hasBorder) {
    m_hasBorder = hasBorder;
    if (!m_effectView)
        return;
    if (m_useVibrancy)
        moveControls(nativeView());
    objc::send<void>(m_effectView, "setFrame:"_sel, effectFrame());
    if (m_useVibrancy)
        moveControls(m_effectView);
}

void NSVisualEffectView::moveControls(id target) {
    KIVO::hosted::moveControls(nativeView(), m_effectView, target);
}

} // namespace KIVO
