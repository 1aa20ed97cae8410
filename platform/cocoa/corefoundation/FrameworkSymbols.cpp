#include "platform/cocoa/corefoundation/FrameworkSymbols.h"

#include "platform/cocoa/appkit/drawing/AppKitDrawing.h"
#include "platform/cocoa/corefoundation/CFBase.h"

#include <mutex>

namespace cocoa::cf {

namespace {

const Framework kFrameworks[] = {
    { "AppKit", "com.apple.AppKit" },
    { "Cocoa", "com.apple.Cocoa" },
    { "Foundation", "com.apple.Foundation" },
    { "CoreFoundation", "com.apple.CoreFoundation" },
    { "CoreGraphics", "com.apple.CoreGraphics" },
    { "CoreServices", "com.apple.CoreServices" },
    { "ImageIO", "com.apple.ImageIO" },
    { "QuartzCore", "com.apple.QuartzCore" },
    { "Metal", "com.apple.Metal" },
    { "Security", "com.apple.security" },
    { "SystemConfiguration", "com.apple.SystemConfiguration" },
    { "AVFoundation", "com.apple.avfoundation" },
    { "AVKit", "com.apple.AVKit" },
    { "Quartz", "com.apple.quartzframework" },
    { "UniformTypeIdentifiers", "com.apple.UniformTypeIdentifiers" },
    { "SecurityInterface", "com.apple.securityinterface" },
};

enum class Owner { AppKit, Foundation };

// The string constants AppKit's drawing classes do not hold (appKitDataSymbol has those).
struct Symbol {
    const char* name;
    Owner owner;
    const char* text;
    // The NSString of a text symbol, made on first request; its address is what callers read.
    id object;
};

constexpr Symbol text(const char* name, Owner owner, const char* value) {
    return { name, owner, value, nil };
}
// Notification, appearance and pasteboard names whose value is their own name.
constexpr Symbol ownName(const char* name, Owner owner) {
    return { name, owner, name, nil };
}

Symbol s_symbols[] = {
    ownName("NSAppearanceNameAqua", Owner::AppKit),
    ownName("NSAppearanceNameDarkAqua", Owner::AppKit),
    ownName("NSAppearanceNameVibrantLight", Owner::AppKit),
    ownName("NSAppearanceNameVibrantDark", Owner::AppKit),
    text("NSPasteboardTypeString", Owner::AppKit, "public.utf8-plain-text"),
    text("NSPasteboardTypeURL", Owner::AppKit, "public.url"),
    text("NSPasteboardTypeFileURL", Owner::AppKit, "public.file-url"),
    text("NSPasteboardTypePNG", Owner::AppKit, "public.png"),
    text("NSPasteboardTypeTIFF", Owner::AppKit, "public.tiff"),
    text("NSPasteboardTypeRTF", Owner::AppKit, "public.rtf"),
    text("NSPasteboardTypeHTML", Owner::AppKit, "public.html"),
    text("NSPasteboardTypePDF", Owner::AppKit, "com.adobe.pdf"),
    text("NSPasteboardTypeColor", Owner::AppKit, "com.apple.cocoa.pasteboard.color"),
    ownName("NSFilenamesPboardType", Owner::AppKit),
    ownName("NSWorkspaceAccessibilityDisplayOptionsDidChangeNotification", Owner::AppKit),
    ownName("NSApplicationDidBecomeActiveNotification", Owner::AppKit),
    ownName("NSApplicationDidResignActiveNotification", Owner::AppKit),
    ownName("NSApplicationDidChangeScreenParametersNotification", Owner::AppKit),
    ownName("NSWindowDidBecomeMainNotification", Owner::AppKit),
    ownName("NSWindowDidResignMainNotification", Owner::AppKit),
    ownName("NSCurrentLocaleDidChangeNotification", Owner::Foundation),
    ownName("NSProcessInfoThermalStateDidChangeNotification", Owner::Foundation),
    ownName("NSProcessInfoPowerStateDidChangeNotification", Owner::Foundation),
    ownName("NSUserDefaultsDidChangeNotification", Owner::Foundation),
    text("NSUserNotificationDefaultSoundName", Owner::Foundation, "DefaultSoundName"),
};

bool exports(const Framework& framework, Owner owner) {
    std::string_view name = framework.name;
    if (name == "Cocoa")
        return true;
    return name == (owner == Owner::AppKit ? "AppKit" : "Foundation");
}

const void* addressOf(Symbol& symbol) {
    static std::mutex lock;
    std::lock_guard guard(lock);
    if (!symbol.object)
        symbol.object = constantString(symbol.text);
    return &symbol.object;
}

} // namespace

const Framework* systemFramework(std::string_view name) {
    for (const Framework& framework : kFrameworks)
        if (name == framework.name)
            return &framework;
    return nullptr;
}

// Bundles of the system outside the frameworks folder that the platform stands in for: their images
// (AppKit's NamedImages) and nothing else.
const Framework kCoreTypes { "CoreTypes", "com.apple.CoreTypes" };

const Framework* systemFrameworkAt(std::string_view path) {
    if (path == "/System/Library/CoreServices/CoreTypes.bundle")
        return &kCoreTypes;
    constexpr std::string_view folder = "/System/Library/Frameworks/";
    constexpr std::string_view suffix = ".framework";
    if (!path.starts_with(folder) || !path.ends_with(suffix))
        return nullptr;
    std::string_view name = path.substr(folder.size(), path.size() - folder.size() - suffix.size());
    return name.find('/') == std::string_view::npos ? systemFramework(name) : nullptr;
}

const void* dataPointer(const Framework& framework, std::string_view name) {
    if (exports(framework, Owner::AppKit))
        if (const void* drawing = appKitDataSymbol(name))
            return drawing;
    for (Symbol& symbol : s_symbols)
        if (name == symbol.name && exports(framework, symbol.owner))
            return addressOf(symbol);
    return nullptr;
}

} // namespace cocoa::cf
