#include "demo/mainwindow/sidebarIcons.h"

#include "bridge/appkit/AppKitImages.h"
#include "bridge/core/AppKitAccessors.h"
#include "bridge/core/AppKitShared.h"
#include "bridge/core/CooperativeYield.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "bridge/core/OSVersionFlags.h"
#include "kit/util/InterfaceSettings.h"
#include "kit/util/Pictures.h"
#include "platform/rendo/app/Application.h"

#include <array>
#include <string_view>

namespace demo {

namespace {

// Where a page's image comes from in one look.
enum class Source {
    named,             // AppKit's image of that name or constant
    classicIcon,       // the system icon of a four-character type code
    application,       // the icon of the application with that bundle identifier
    file,              // the image file at that path
    workspaceIcon,     // the file manager's icon of the item at that path
    coreTypes,         // a resource of the CoreTypes bundle, as it is
    coreTypesTemplate, // a resource of the CoreTypes bundle, made a template
    symbol,            // the symbol (name, description)
    symbolOrFallback,  // the symbol where the system has symbols, else the image named `fallback`
    currentCursor,     // the current cursor's image, taken now
    eyes,              // drawnEyesIcon
    asFullColour,      // the page's full-colour source
    asSystemLook,      // the symbol from macOS 11 on, else the template, whatever the choice
};

struct IconSource {
    Source source;
    std::string_view name {};
    std::string_view description {};
    std::string_view fallback {};
};

struct PageIcons {
    std::int64_t page;
    IconSource fullColour;
    IconSource symbol;
    IconSource templateImage;
};

constexpr IconSource named(std::string_view name) {
    return { Source::named, name };
}
constexpr IconSource symbol(std::string_view name, std::string_view description) {
    return { Source::symbol, name, description };
}
constexpr IconSource symbolOr(std::string_view name, std::string_view description,
                              std::string_view fallback) {
    return { Source::symbolOrFallback, name, description, fallback };
}

constexpr IconSource kFolderTemplate { Source::coreTypesTemplate, "SidebarGenericFolder" };
constexpr IconSource kFullColourAgain { Source::asFullColour };

// In sidebar order.
constexpr std::array<PageIcons, 24> kPageIcons { {
    { 0,
      named("NSImageNameApplicationIcon"),
      symbol("cloud.bolt.rain", "Wet"),
      { Source::coreTypesTemplate, "SidebarApplicationsFolder.icns" } },
    { 3, named("NSImageNameInfo"), symbol("info.circle", "info"),
      named("NSImageNameTouchBarGetInfoTemplate") },
    { 8, named("NSImageNamePreferencesGeneral"), symbol("switch.2", "gui"),
      named("NSImageNameTouchBarIconViewTemplate") },
    { 19, { Source::currentCursor }, symbol("cursorarrow", "Arrow"), kFullColourAgain },
    { 18, { Source::eyes }, symbolOr("eyes", "eyes", "NSImageNameQuickLookTemplate"), kFullColourAgain },
    { 15,
      { Source::classicIcon, "arng" },
      symbol("square.grid.2x2", "Grouped"),
      named("NSImageNameIconViewTemplate") },
    { 12,
      { Source::asSystemLook },
      symbol("pencil.tip.crop.circle", "Graphics"),
      named("NSImageNameTouchBarComposeTemplate") },
    { 20,
      { Source::workspaceIcon, "/System/Library/PreferencePanes/Trackpad.prefPane" },
      symbol("waveform", "shake"),
      kFullColourAgain },
    { 14,
      { Source::application, "com.apple.launchpad.launcher" },
      symbol("square.on.square.squareshape.controlhandles", "Grouped"),
      named("NSImageNameIconViewTemplate") },
    { 2, named("NSImageNameFontPanel"), symbol("textformat", "labels"),
      named("NSImageNameTouchBarTextCenterAlignTemplate") },
    { 1, named("NSImageNameFolder"), symbol("folder", "folder"), kFolderTemplate },
    { 10, named("NSImageNameCaution"), symbol("exclamationmark.triangle", "alert"),
      named("NSImageNameTouchBarNewMessageTemplate") },
    { 9,
      { Source::coreTypes, "Notifications" },
      symbol("bell", "Notifications"),
      named("NSImageNameStatusNone") },
    { 22,
      { Source::classicIcon, "gWin" },
      symbolOr("macwindow", "Toolbar", "NSImageNameFlowViewTemplate"),
      symbolOr("macwindow", "Toolbar", "NSImageNameFlowViewTemplate") },
    { 21,
      { Source::application, "com.apple.QuickTimePlayerX" },
      symbolOr("film", "move", "NSImageNameSlideshowTemplate"),
      symbolOr("film", "move", "NSImageNameSlideshowTemplate") },
    { 16,
      { Source::coreTypes, "SidebarPrefs" },
      symbol("sidebar.squares.left", "Sidebar"),
      named("NSImageNameSidebarTemplate") },
    { 4, named("NSImageNameFolder"), symbol("folder", "folder"), kFolderTemplate },
    { 5, named("NSImageNameFontPanel"), symbol("textbox", "textBox"),
      named("NSImageNameTouchBarTextBoxTemplate") },
    { 13,
      { Source::classicIcon, "gwin" },
      symbol("macwindow", "Toolbar"),
      named("NSImageNameSidebarTemplate") },
    { 23,
      { Source::file,
        "/System/Library/CoreServices/CoreTypes.bundle/Contents/Resources/HomeFolderIcon.icns" },
      symbolOr("heart.text.square", "Layers", "NSImageNameHomeTemplate"),
      symbolOr("heart.text.square", "Layers", "NSImageNameHomeTemplate") },
    { 6,
      named("NSImageNameComputer"),
      symbol("sleep", "sleep"),
      { Source::coreTypesTemplate, "SidebariMac" } },
    { 7,
      { Source::application, "com.apple.ScriptEditor2" },
      symbol("applescript", "applescript"),
      named("NSScriptTemplate") },
    { 17,
      { Source::file, "/System/Library/PrivateFrameworks/iLifeMediaBrowser.framework/Versions/A/Resources/"
                      "MBClipboardIcon.tiff" },
      symbol("doc.on.clipboard", "Clipboard"),
      named("doc.on.clipboardTemplate") },
    { 11,
      { Source::classicIcon, "docu" },
      symbol("doc.richtext", "document"),
      named("NSImageNameTouchBarFolderTemplate") },
} };

const PageIcons* pageIconsOf(std::int64_t page) {
    for (const auto& entry : kPageIcons)
        if (entry.page == page)
            return &entry;
    return nullptr;
}

const IconSource& sourceFor(const PageIcons& icons, SidebarIconLook look) {
    switch (look) {
    case SidebarIconLook::fullColour:
        return icons.fullColour;
    case SidebarIconLook::symbol:
        return icons.symbol;
    case SidebarIconLook::templateImage:
        return icons.templateImage;
    }
    return icons.fullColour;
}

rendo::String text(std::string_view value) {
    return rendo::String(std::string(value));
}

id coreTypesResource(id coreTypes, std::string_view name, bool makeTemplate) {
    id image = objc::send<id>(coreTypes, "imageForResource:"_sel, Foundation::NSString(text(name)));
    if (makeTemplate)
        objc::send<void>(image, "setTemplate:"_sel, BOOL(YES));
    return image;
}

id imageOf(const PageIcons& icons, SidebarIconLook look, id coreTypes);

id imageFrom(const IconSource& from, const PageIcons& icons, id coreTypes) {
    switch (from.source) {
    case Source::named:
        return AppKit::NSImageFromName(text(from.name));
    case Source::classicIcon:
        return AppKit::NSImageForClassicIcon(text(from.name));
    case Source::application:
        return AppKit::NSImageForBundleIdentifier(text(from.name));
    case Source::file:
        return AppKit::NSImage_withPath(text(from.name));
    case Source::workspaceIcon:
        return objc::send<id>(AppKit::NSWorkspaceSharedWorkspace, "iconForFile:"_sel,
                              Foundation::NSString(text(from.name)));
    case Source::coreTypes:
    case Source::coreTypesTemplate:
        return coreTypesResource(coreTypes, from.name, from.source == Source::coreTypesTemplate);
    case Source::symbol:
        return objc::send<id>(AppKit::NSImageClass, "imageWithSystemSymbolName:accessibilityDescription:"_sel,
                              Foundation::NSString(text(from.name)),
                              Foundation::NSString(text(from.description)));
    case Source::symbolOrFallback:
        return AppKit::NSImage_withSymbolNameAndFallBack(text(from.name), text(from.description),
                                                         text(from.fallback));
    case Source::currentCursor:
        return objc::send<id>(objc::send<id>(AppKit::NSCursorClass(), "currentCursor"_sel), "image"_sel);
    case Source::eyes:
        return drawnEyesIcon();
    case Source::asFullColour:
        return imageOf(icons, SidebarIconLook::fullColour, coreTypes);
    case Source::asSystemLook:
        return imageOf(icons,
                       KIVO::operatingSystemisAtLeastBigSur ? SidebarIconLook::symbol
                                                            : SidebarIconLook::templateImage,
                       coreTypes);
    }
    return nil;
}

id imageOf(const PageIcons& icons, SidebarIconLook look, id coreTypes) {
    return imageFrom(sourceFor(icons, look), icons, coreTypes);
}

id coreTypesBundle() {
    return objc::send<id>(Foundation::NSBundleClass(), "bundleWithPath:"_sel,
                          Foundation::NSString("/System/Library/CoreServices/CoreTypes.bundle"));
}

void markAccentColour(VqSourceList& list) {
    for (std::int64_t row = 0; row < list.ListCount(); ++row)
        list.rowAttributes(row)->iconColor = VqSourceListAttributes::iconColorValue::accentColor;
}

} // namespace

SidebarIconLook sidebarIconLook(bool fullColourChoice, bool bigSur) {
    if (fullColourChoice)
        return SidebarIconLook::fullColour;
    return bigSur ? SidebarIconLook::symbol : SidebarIconLook::templateImage;
}

id drawnEyesIcon() {
    auto picture = rendo::New<rendo::Picture>(32, 32);
    auto g = picture->Graphics();
    g->setForeColor(rendo::RGB(255, 255, 255));
    g->FillOval(0, 4, 16, 24);
    g->FillOval(16, 4, 16, 24);
    g->setForeColor(rendo::RGB(0, 0, 0));
    g->DrawOval(0, 4, 16, 24);
    g->DrawOval(16, 4, 16, 24);
    g->FillOval(4, 12, 8, 8);
    g->FillOval(20, 12, 8, 8);
    return objc::send<id>(KIVO::NSImage(picture), "autorelease"_sel);
}

void updateSidebarIcons(const rendo::Ref<VqSourceList>& list) {
    auto app = rendo::App();
    const bool accentMarking =
        KIVO::operatingSystemisAtLeastBigSur && !KIVO::fullColorToolbarIconsShouldUse(app);
    if (accentMarking)
        markAccentColour(*list);
    const SidebarIconLook look =
        sidebarIconLook(KIVO::fullColorIconsUsersChoice(app), KIVO::operatingSystemisAtLeastBigSur);
    id coreTypes = look == SidebarIconLook::symbol ? nil : coreTypesBundle();
    for (std::int64_t row = 0; row < list->ListCount(); ++row) {
        const rendo::Variant tag = list->RowTag(row);
        if (!tag.IsNull()) {
            if (const PageIcons* icons = pageIconsOf(tag.IntegerValue()))
                list->setNSImage(row, imageOf(*icons, look, coreTypes));
        }
        bridge::yieldToOtherThreads();
    }
}

} // namespace demo
