// NSScreen: one object per screen of cocoa::screens(), made again when the screens change.

#include "platform/cocoa/appkit/detail/Registration.h"
#include "platform/cocoa/appkit/windows/Screens.h"
#include "platform/cocoa/foundation/NSArray.h"
#include "platform/cocoa/foundation/NSDictionary.h"
#include "platform/cocoa/foundation/NSNumber.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/NSValue.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/objc/ObjC.h"

#include <vector>

namespace cocoa::appkit {

namespace {

struct ScreenIvars {
    ScreenInfo info;
};

objc::Ivars<ScreenIvars> s_screen;

struct ScreenCache {
    std::vector<ScreenInfo> infos;
    std::vector<cocoa::Retained> objects;
};

const std::vector<cocoa::Retained>& screenObjects() {
    static ScreenCache cache;
    std::vector<ScreenInfo> current = screens();
    if (current == cache.infos)
        return cache.objects;
    cache.objects.clear();
    for (const ScreenInfo& info : current) {
        id screen = objc::send<id>(
            objc::send<id>(reinterpret_cast<id>(objc_getClass("NSScreen")), "alloc"_sel), "init"_sel);
        s_screen(screen).info = info;
        cache.objects.push_back(cocoa::Retained::adopt(screen));
    }
    cache.infos = std::move(current);
    return cache.objects;
}

id allScreens(id, SEL) {
    std::vector<id> objects;
    for (const auto& screen : screenObjects())
        objects.push_back(screen.get());
    return cocoa::makeNSArray(objects);
}

id mainScreen(id, SEL) {
    id application =
        objc::send<id>(reinterpret_cast<id>(objc_getClass("NSApplication")), "sharedApplication"_sel);
    if (id screen = objc::send<id>(objc::send<id>(application, "keyWindow"_sel), "screen"_sel))
        return screen;
    return screenObjects().front().get();
}

id deviceDescription(id self, SEL) {
    const ScreenInfo& info = s_screen(self).info;
    const double dpi = 72 * info.scale;
    return cocoa::makeNSDictionary({
        { cocoa::makeNSString("NSScreenNumber"), cocoa::makeNSNumber(info.number) },
        { cocoa::makeNSString("NSDeviceSize"),
          cocoa::makeNSValue(NSMakeSize(info.geometry.width(), info.geometry.height())) },
        { cocoa::makeNSString("NSDeviceResolution"), cocoa::makeNSValue(NSMakeSize(dpi, dpi)) },
        { cocoa::makeNSString("NSDeviceIsScreen"), cocoa::makeNSString("YES") },
    });
}

} // namespace

id screenObject(std::size_t index) {
    const auto& objects = screenObjects();
    return index < objects.size() ? objects[index].get() : objects.front().get();
}

void registerScreenClass() {
    objc::ClassBuilder("NSScreen", "NSObject")
        .storage(s_screen)
        .classMethod("screens", &allScreens)
        .classMethod("mainScreen", &mainScreen)
        .classMethod("deepestScreen", &mainScreen)
        .method("frame", [](id self, SEL) { return toScreenRect(s_screen(self).info.geometry); })
        .method("visibleFrame", [](id self, SEL) { return toScreenRect(s_screen(self).info.available); })
        .method("backingScaleFactor", [](id self, SEL) { return s_screen(self).info.scale; })
        .method("deviceDescription", &deviceDescription)
        .method("localizedName", [](id self, SEL) { return cocoa::makeNSString(s_screen(self).info.name); })
        .registerClass();
}

} // namespace cocoa::appkit
