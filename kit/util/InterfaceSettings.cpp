#include "kit/util/InterfaceSettings.h"

#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "bridge/support/UtilSupport.h"
#include "kit/notifications/vqNotificationCenter.h"
#include "kit/util/KitState.h"
#include "platform/rendo/core/TextFunctions.h"

#include <map>
#include <string_view>

namespace KIVO {

namespace {

constexpr const char* kAnimationDisabledKey = "animationDisabledForThisApplication";
constexpr const char* kFullColorIconsKey = "KIVO.fullColorIconsUse";

// White, nearly clear; fainter still over a dark background.
constexpr rendo::Color kPinstripeLight = rendo::Color::fromValue(0xAAFFFFFF);
constexpr rendo::Color kPinstripeDark = rendo::Color::fromValue(0xFAFFFFFF);

// The key's NSString, made once and kept for the program's life: a stack view asks for the animation
// switch at every row it adds.
id defaultsKey(const char* key) {
    static auto& s_keys = *new std::map<std::string_view, id>;
    auto [entry, added] = s_keys.try_emplace(key, nil);
    if (added)
        entry->second = objc_retain(Foundation::NSString(key));
    return entry->second;
}

bool storedSwitch(const char* key) {
    return objc::send<BOOL>(Foundation::NSUserDefaultsStandard(), "boolForKey:"_sel, defaultsKey(key));
}

void storeSwitch(const char* key, bool value) {
    objc::send<void>(Foundation::NSUserDefaultsStandard(), "setBool:forKey:"_sel, BOOL(value),
                     defaultsKey(key));
}

bool reduceMotionIsOn() {
    id workspace = AppKit::NSWorkspaceSharedWorkspace;
    if (!objc::send<BOOL>(workspace, "respondsToSelector:"_sel,
                          NSSelectorFromString("accessibilityDisplayShouldReduceMotion")))
        return false;
    return objc::send<BOOL>(workspace, "accessibilityDisplayShouldReduceMotion"_sel);
}

// The name of the appearance that `selector` answers for the native object; "" without one.
rendo::String appearanceName(id native, SEL selector) {
    id appearance = objc::send<id>(native, "performSelector:"_sel, selector);
    return Foundation::textOf(objc::send<id>(appearance, "name"_sel));
}

bool namesDarkAppearance(const rendo::String& name) {
    return rendo::InStr(name, "Dark") > 0;
}

} // namespace

bool animationUse(const rendo::Ref<rendo::Application>&) {
    if (reduceMotionIsOn())
        return false;
    return !storedSwitch(kAnimationDisabledKey);
}

bool animationDisabledSystemWise(const rendo::Ref<rendo::Application>&) {
    return reduceMotionIsOn();
}

bool animationDisabledForApplication(const rendo::Ref<rendo::Application>&) {
    return storedSwitch(kAnimationDisabledKey);
}

void setAnimationDisabledForApplication(const rendo::Ref<rendo::Application>&, bool value) {
    if (value)
        storeSwitch(kAnimationDisabledKey, true);
    else
        objc::send<void>(Foundation::NSUserDefaultsStandard(), "removeObjectForKey:"_sel,
                         defaultsKey(kAnimationDisabledKey));
    vqNotificationCenter::send("VqApplication.applicationAnimation.changed", value, nullptr);
}

bool fullColorIconsUsersChoice(const rendo::Ref<rendo::Application>&) {
    return storedSwitch(kFullColorIconsKey);
}

void setFullColorIconsUsersChoice(const rendo::Ref<rendo::Application>&, bool value) {
    storeSwitch(kFullColorIconsKey, value);
    vqNotificationCenter::send("VqApplicationUseFullColorIconsInsteadOfGrey", value, nullptr);
}

bool fullColorToolbarIconsShouldUse(const rendo::Ref<rendo::Application>&) {
    if (!operatingSystemisAtLeastBigSur)
        return true;
    return storedSwitch(kFullColorIconsKey);
}

bool isDark(const rendo::Ref<rendo::RectControl>& control) {
    id view = objc::toId(required(control).Handle());
    // Kept for the run: the first control's view decides which selector every later one is asked.
    static SEL appearanceFunctionSelector = nullptr;
    if (!appearanceFunctionSelector) {
        appearanceFunctionSelector = NSSelectorFromString("effectiveAppearance");
        if (!objc::send<BOOL>(view, "respondsToSelector:"_sel, appearanceFunctionSelector))
            appearanceFunctionSelector = NSSelectorFromString("appearance");
    }
    return namesDarkAppearance(appearanceName(view, appearanceFunctionSelector));
}

void pinstripesForContentDraw(const rendo::Ref<rendo::Window>& window, const rendo::Ref<rendo::Graphics>& g,
                              std::int64_t offset) {
    rendo::Graphics& graphics = required(g);
    const bool dark = namesDarkAppearance(appearanceName(nativeWindow(window), appearanceFunctionSelector));
    graphics.setForeColor(dark ? kPinstripeDark : kPinstripeLight);
    graphics.setPenSize(2);
    const double height = graphics.Height();
    const double width = graphics.Width();
    for (std::int64_t y = offset % 4; y <= height; y += 4)
        graphics.DrawLine(0, static_cast<double>(y), width, static_cast<double>(y));
}

} // namespace KIVO
