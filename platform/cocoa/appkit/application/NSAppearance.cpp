// NSAppearance: one shared object per appearance name.

#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/cocoa/appkit/application/Appearance.h"
#include "platform/cocoa/appkit/detail/ApplicationState.h"
#include "platform/cocoa/appkit/detail/Registration.h"
#include "platform/cocoa/appkit/detail/ViewStorage.h"
#include "platform/cocoa/appkit/detail/WindowStorage.h"
#include "platform/cocoa/appkit/drawing/AppearancePalette.h"
#include "platform/cocoa/appkit/drawing/SystemColors.h"
#include "platform/cocoa/appkit/services/DesktopSettings.h"
#include "platform/cocoa/appkit/views/DrawingContext.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/appkit/views/ViewDrawing.h"
#include "platform/cocoa/appkit/views/ViewTree.h"
#include "platform/cocoa/appkit/views/ViewWidget.h"
#include "platform/cocoa/appkit/windows/WindowWidget.h"
#include "platform/cocoa/foundation/NSArray.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "platform/objc/ObjC.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include <map>
#include <string>

namespace cocoa::appkit {

namespace {

struct AppearanceIvars {
    std::string name;
};

objc::Ivars<AppearanceIvars> s_appearance;
cocoa::Retained s_currentAppearance;

constexpr const char* kNames[] = { NSAppearanceNameAqua, NSAppearanceNameDarkAqua,
                                   NSAppearanceNameVibrantLight, NSAppearanceNameVibrantDark };

std::map<std::string, cocoa::Retained>& sharedAppearances() {
    static std::map<std::string, cocoa::Retained> appearances;
    return appearances;
}

id makeAppearance(const char* name) {
    id appearance = objc::send<id>(
        objc::send<id>(reinterpret_cast<id>(objc_getClass("NSAppearance")), "alloc"_sel), "init"_sel);
    s_appearance(appearance).name = name;
    return appearance;
}

id currentAppearance(id, SEL) {
    if (id appearance = s_currentAppearance.get())
        return appearance;
    if (id view = cocoa::currentDrawingView())
        return objc::send<id>(view, "effectiveAppearance"_sel);
    return applicationAppearance();
}

// The name itself, else the first name of the same darkness; nil when none fits.
id bestMatch(id self, SEL, id names) {
    const std::string& own = s_appearance(self).name;
    const NSUInteger count = objc::send<NSUInteger>(names, "count"_sel);
    id sameDarkness = nil;
    for (NSUInteger index = 0; index < count; ++index) {
        id name = objc::send<id>(names, "objectAtIndex:"_sel, index);
        const std::string text = cocoa::toStdString(name);
        if (text == own)
            return name;
        id candidate = appearanceNamed(text);
        if (!sameDarkness && candidate && isDarkAppearance(candidate) == isDarkAppearance(self))
            sameDarkness = name;
    }
    return sameDarkness;
}

// Dark Aqua came with 10.14: an older system knows no such appearance.
id appearanceNamedBySystem(id, SEL, id name) {
    if (!name)
        return nil;
    const std::string text = cocoa::toStdString(name);
    const NSOperatingSystemVersion version = reportedOSVersion();
    const bool beforeMojave = version.majorVersion == 10 && version.minorVersion < 14;
    return beforeMojave && text == NSAppearanceNameDarkAqua ? nil : appearanceNamed(text);
}

// The desktop's stated preference first, as Qt's palette need not follow it; else the palette's
// darkness. A change the desktop announces reaches every window and the application as a theme
// change of Qt's.
bool desktopPrefersDark() {
    static bool following = false;
    if (!following) {
        following = true;
        services::setColorSchemeObserver([] {
            QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::ThemeChange));
        });
    }
    return services::prefersDarkColorScheme().value_or(drawing::isPaletteDark(QApplication::palette()));
}

} // namespace

id appearanceNamed(std::string_view name) {
    auto& appearances = sharedAppearances();
    if (appearances.empty())
        for (const char* known : kNames)
            appearances.emplace(known, cocoa::Retained::adopt(makeAppearance(known)));
    auto found = appearances.find(std::string(name));
    return found == appearances.end() ? nil : found->second.get();
}

id applicationAppearance() {
    id application =
        objc::send<id>(reinterpret_cast<id>(objc_getClass("NSApplication")), "sharedApplication"_sel);
    if (id appearance = objc::send<id>(application, "appearance"_sel))
        return appearance;
    return appearanceNamed(desktopPrefersDark() ? NSAppearanceNameDarkAqua : NSAppearanceNameAqua);
}

bool isDarkAppearance(id appearance) {
    if (!appearance)
        return false;
    const std::string& name = s_appearance(appearance).name;
    return name == NSAppearanceNameDarkAqua || name == NSAppearanceNameVibrantDark;
}

namespace {

// The widgets of the views under `view` that have an appearance of their own.
void refreshViewPalettes(id view) {
    if (id own = viewExtras(view).appearance.get())
        applyAppearancePalette(viewData(view).widget, own);
    for (id subview : eachSubview(view))
        refreshViewPalettes(subview);
}

} // namespace

void broadcastAppearanceChange() {
    for (id window : std::vector(allWindows())) {
        id frameView = windowData(window).frameView.get();
        applyAppearancePalette(windowData(window).widget, windowPaletteAppearance(window));
        refreshViewPalettes(frameView);
        sendToTree(frameView, "viewDidChangeEffectiveAppearance"_sel);
        invalidateTree(frameView);
    }
}

// Every role counts as set, so a view's palette holds even where the desktop's matches its parent's.
void applyAppearancePalette(QWidget* widget, id appearance) {
    if (!widget)
        return;
    if (!appearance) {
        widget->setPalette(QPalette());
        return;
    }
    QPalette palette = drawing::appearancePalette(isDarkAppearance(appearance));
    palette.setResolveMask(~QPalette::ResolveMask(0));
    widget->setPalette(palette);
}

void applyPanelAppearance(QWidget* panel, const QWidget* owner) {
    id window = owner ? windowOfWidget(owner->window()) : nil;
    applyAppearancePalette(panel, window ? windowPaletteAppearance(window) : applicationAppearance());
}

// Every role counts as set in the widgets inside too: Qt's pop-up list fills the roles its own palette
// leaves unset from the application's menu palette, and a palette a child inherits sets none.
id applyMenuAppearance(QWidget* menu, id owner) {
    id appearance = owner ? objc::send<id>(owner, "effectiveAppearance"_sel) : applicationAppearance();
    QPalette palette = drawing::menuPalette(isDarkAppearance(appearance));
    palette.setResolveMask(~QPalette::ResolveMask(0));
    menu->setPalette(palette);
    for (QWidget* inside : menu->findChildren<QWidget*>())
        inside->setPalette(palette);
    return appearance;
}

// A HUD window is dark whatever the application's appearance, as AppKit's are.
id windowPaletteAppearance(id window) {
    if (id own = windowData(window).appearance.get())
        return own;
    if (windowData(window).styleMask & NSWindowStyleMaskHUDWindow)
        return appearanceNamed("NSAppearanceNameVibrantDark");
    if (id source = windowData(window).appearanceSource)
        return windowPaletteAppearance(source);
    return applicationAppearance();
}

void registerAppearanceClass() {
    objc::ClassBuilder("NSAppearance", "NSObject")
        .storage(s_appearance)
        .classMethod("appearanceNamed:", &appearanceNamedBySystem)
        .classMethod("currentAppearance", &currentAppearance)
        .classMethod("currentDrawingAppearance", &currentAppearance)
        .classMethod("setCurrentAppearance:",
                     [](id, SEL, id appearance) { s_currentAppearance = cocoa::Retained(appearance); })
        .method("name", [](id self, SEL) { return cocoa::makeNSString(s_appearance(self).name); })
        .method("allowsVibrancy",
                [](id self, SEL) -> BOOL {
                    return s_appearance(self).name.starts_with("NSAppearanceNameVibrant");
                })
        .method("bestMatchFromAppearancesWithNames:", &bestMatch)
        .registerClass();
}

} // namespace cocoa::appkit
