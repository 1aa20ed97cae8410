#include "kit/windows/VqHUDWindow.h"

#include "bridge/core/AppKitAccessors.h"
#include "bridge/core/FoundationText.h"
#include "bridge/core/OSVersionFlags.h"
#include "bridge/support/SystemInfo.h"
#include "kit/util/InterfaceSettings.h"
#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/rendo/app/Application.h"

namespace {

constexpr std::int64_t kVibrancy = 1;
constexpr std::int64_t kDarkerPanel = 2;
constexpr NSInteger kUtilityWindowBehavior = 4;
constexpr NSUInteger kHUDStyleBits = 0xA010;
constexpr NSInteger kTabbingDisallowed = 2;
constexpr NSInteger kUnderWindowBackgroundMaterial = 21;

bool needsManualLabelColours(std::int64_t options) {
    if (!KIVO::operatingSystemIsAtLeastVersion(10, 10, 0))
        return true;
    return !KIVO::operatingSystemisAtLeastMojave && (options & kVibrancy) != kVibrancy;
}

} // namespace

VqHUDWindow::VqHUDWindow(std::int64_t options, rendo::FrameTypes type)
    : rendo::Window(type)
    , HUDOptions(options)
    , manuallyColorizeLabels(needsManualLabelColours(options)) {}

void VqHUDWindow::onOpen() {
    id window = objc::toId(Handle());
    if (KIVO::animationUse(rendo::App()))
        objc::send<void>(window, "setAnimationBehavior:"_sel, kUtilityWindowBehavior);
    objc::send<void>(window, "setTitlebarAppearsTransparent:"_sel, YES);
    objc::send<void>(window, "setStyleMask:"_sel,
                     objc::send<NSUInteger>(window, "styleMask"_sel) | kHUDStyleBits);
    objc::send<void>(window, "setTabbingMode:"_sel, kTabbingDisallowed);
    objc::send<void>(window, "setMovableByWindowBackground:"_sel, YES);
    id content = objc::send<id>(window, "contentView"_sel);
    objc::send<void>(content, "setWantsLayer:"_sel, YES);
    if (KIVO::operatingSystemIsAtLeastVersion(10, 14, 0) && (HUDOptions & kDarkerPanel) == kDarkerPanel) {
        id effect = objc::send<id>(objc::send<id>(NSClassFromString("NSVisualEffectView"), "alloc"_sel),
                                   "initWithFrame:"_sel, objc::send<NSRect>(content, "bounds"_sel));
        NSVisualEffectViewHandle = objc::toInteger(effect);
        objc::send<void>(effect, "setMaterial:"_sel, kUnderWindowBackgroundMaterial);
        objc::send<void>(effect, "setState:"_sel, NSInteger(1));
        objc::send<void>(effect, "setBlendingMode:"_sel, NSInteger(0));
        objc::send<void>(effect, "setAutoresizingMask:"_sel, NSViewWidthSizable | NSViewHeightSizable);
        objc::send<void>(effect, "setWantsLayer:"_sel, YES);
        objc::send<void>(content, "addSubview:positioned:relativeTo:"_sel, effect, NSWindowBelow, nil);
        objc::send<void>(effect, "release"_sel);
    }
    if (!KIVO::operatingSystemisAtLeastMojave && (HUDOptions & kVibrancy) == kVibrancy)
        objc::send<void>(window, "setAppearance:"_sel,
                         objc::send<id>(AppKit::NSAppearanceClass(), "appearanceNamed:"_sel,
                                        Foundation::NSString("NSAppearanceNameVibrantDark")));
    rendo::Window::onOpen();
}
