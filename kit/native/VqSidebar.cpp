#include "kit/native/VqSidebar.h"

#include "bridge/appkit/ThemeColors.h"
#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "bridge/support/SystemInfo.h"
#include "kit/native/HostedViews.h"
#include "kit/util/DocumentWindows.h"
#include "platform/cocoa/appkit/drawing/AppKitDrawing.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/ui/Window.h"

namespace {

constexpr const char* kTintKey = "VqSideBar.tintSidebar";
constexpr const char* kTintChanged = "VqSidebarTintValueChanged";
constexpr const char* kDisplayOptionsChanged = "NSWorkspaceAccessibilityDisplayOptionsDidChangeNotification";
// NSVisualEffectMaterialSidebar.
constexpr std::int64_t kSidebarMaterial = 7;

rendo::Color sidebarTint(bool dark, bool active) {
    if (dark)
        return active ? rendo::RGB(26, 33, 42) : rendo::RGB(25, 25, 25);
    return active ? rendo::RGB(212, 222, 229) : rendo::RGB(230, 230, 230);
}

} // namespace

VqSidebar::VqSidebar() {
    MouseDown.keep();
    Close.keep();
    Activate.keep();
    Deactivate.keep();
}

bool VqSidebar::tintSidebar() {
    return objc::send<BOOL>(Foundation::NSUserDefaultsStandard(), "boolForKey:"_sel,
                            Foundation::NSString(kTintKey));
}

void VqSidebar::setTintSidebar(bool tint) {
    objc::send<void>(Foundation::NSUserDefaultsStandard(), "setBool:forKey:"_sel, BOOL(tint),
                     Foundation::NSString(kTintKey));
    vqNotificationCenter::send(kTintChanged, rendo::Variant(), rendo::Variant());
}

void VqSidebar::onOpen() {
    Foundation::NSRect frame = KIVO::hosted::boundsOf(*this);
    frame.size.width -= 1;
    const bool hasSidebarMaterial = KIVO::operatingSystemIsAtLeastVersion(10, 11, 0);
    m_effectView =
        KIVO::hosted::insertEffectView(*this, frame, { hasSidebarMaterial ? kSidebarMaterial : 0, 0, 0 });
    if (!m_effectView)
        return;
    if (shouldTint())
        objc::send<void>(m_effectView, "setHidden:"_sel, YES);
    vqNotificationCenter::listen(std::dynamic_pointer_cast<VqSidebar>(shared_from_this()),
                                 { kTintChanged, kDisplayOptionsChanged });
    if (m_useVibrancy && !shouldTint())
        moveControls(m_effectView);
    rendo::Control::onOpen();
}

void VqSidebar::onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>> areas) {
    if (shouldTint()) {
        if (macOSThemeColors::needsUpdating)
            macOSThemeColors::updateColors();
        g->setForeColor(sidebarTint(macOSThemeColors::isDark, Active()));
        g->FillRect(0, 0, Width() - 1, Height());
    }
    objc::send<void>(AppKit::NSColor_seperatorColorToUse, "set"_sel);
    NSRectFill(Foundation::NSMakeRect(Width() - 1, 0, 1, Height()));
    rendo::Canvas::onPaint(std::move(g), std::move(areas));
}

void VqSidebar::onClose() {
    vqNotificationCenter::stopListening(std::dynamic_pointer_cast<VqSidebar>(shared_from_this()));
}

// The title-bar strip drags the window; the sidebar takes no press.
bool VqSidebar::onMouseDown(int, int y) {
    auto window = TrueWindow();
    if (!window)
        return false;
    id nsWindow = objc::toId(window->Handle());
    if (y - Top() < KIVO::NSWIndowChromeHeight(nsWindow))
        objc::send<void>(nsWindow, "performWindowDragWithEvent:"_sel,
                         objc::send<id>(AppKit::NSApplicationSharedApplication, "currentEvent"_sel));
    return false;
}

void VqSidebar::notificationReceived(const rendo::String& name, const rendo::Variant&,
                                     const rendo::Variant&) {
    if (name != kTintChanged && name != kDisplayOptionsChanged)
        return;
    moveControls(childViewsHome());
    objc::send<void>(m_effectView, "setHidden:"_sel, BOOL(shouldTint()));
    Invalidate(true);
    onTintChanged();
}

void VqSidebar::setUseVibrancy(bool useVibrancy) {
    m_useVibrancy = useVibrancy;
    if (m_effectView)
        moveControls(childViewsHome());
}

id VqSidebar::childViewsHome() {
    return m_useVibrancy && !shouldTint() ? m_effectView : nativeView();
}

void VqSidebar::moveControls(id target) {
    if (m_effectView)
        KIVO::hosted::moveControls(nativeView(), m_effectView, target);
}
