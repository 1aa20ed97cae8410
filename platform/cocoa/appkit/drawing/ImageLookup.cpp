#include "platform/cocoa/appkit/drawing/ImageLookup.h"

#include "platform/cocoa/appkit/drawing/AppKitDrawing.h"
#include "platform/cocoa/appkit/drawing/DrawingRegistration.h"
#include "platform/cocoa/appkit/drawing/DrawnIcons.h"
#include "platform/cocoa/appkit/drawing/ImageObjects.h"
#include "platform/cocoa/appkit/drawing/NamedImages.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/objc/ObjC.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>

namespace cocoa::drawing {

namespace {

constexpr const char* kImageExtensions[] = { "png",  "tiff", "tif", "icns", "jpg",
                                             "jpeg", "gif",  "bmp", "svg",  "webp" };
constexpr const char* kApplicationIcon = "NSApplicationIcon";

struct Registry {
    std::mutex lock;
    std::map<std::string, Retained> images;
};

Registry& registry() {
    static Registry shared;
    return shared;
}

id registered(const std::string& name) {
    Registry& all = registry();
    std::lock_guard guard(all.lock);
    auto found = all.images.find(name);
    return found == all.images.end() ? nil : found->second.get();
}

id imageFromFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return nil;
    id image = objc::send<id>(objc::send<id>(reinterpret_cast<id>(objc_getClass("NSImage")), "alloc"_sel),
                              "initWithContentsOfFile:"_sel, makeNSString(path.string()));
    return objc_autorelease(image);
}

bool hasImageExtension(const std::filesystem::path& path) {
    const std::string extension = path.extension().string();
    for (const char* known : kImageExtensions)
        if (extension.size() > 1 && extension.substr(1) == known)
            return true;
    return false;
}

// The "@2x" file beside `path` draws the same image with twice the pixels.
void addDoubleResolution(id image, const std::filesystem::path& path) {
    std::filesystem::path twice = path;
    twice.replace_filename(path.stem().string() + "@2x" + path.extension().string());
    id bigger = imageFromFile(twice);
    if (!bigger)
        return;
    const NSSize size = objc::send<NSSize>(image, "size"_sel);
    id reps = objc::send<id>(bigger, "representations"_sel);
    for (NSUInteger i = 0, n = objc::send<NSUInteger>(reps, "count"_sel); i < n; ++i) {
        id rep = objc::send<id>(reps, "objectAtIndex:"_sel, i);
        objc::send<void>(rep, "setSize:"_sel, size);
        objc::send<void>(image, "addRepresentation:"_sel, rep);
    }
}

// A resource whose name ends in "Template" is a template image, as AppKit marks it.
id loadResource(const std::filesystem::path& path) {
    id image = imageFromFile(path);
    if (!image)
        return nil;
    addDoubleResolution(image, path);
    if (path.stem().string().ends_with("Template"))
        objc::send<void>(image, "setTemplate:"_sel, YES);
    return image;
}

std::string mainResourceFolder() {
    id bundle = objc::send<id>(reinterpret_cast<id>(objc_getClass("NSBundle")), "mainBundle"_sel);
    return cocoa::toStdString(objc::send<id>(bundle, "resourcePath"_sel));
}

id fromNamedImage(const NamedImage& named) {
    return newImage(named.size, { newIconImageRep(named.icon, named.size, named.isTemplate) },
                    named.isTemplate);
}

// The bundle's icon (CFBundleIconFile), else the desktop's icon of a program.
id applicationIcon() {
    id bundle = objc::send<id>(reinterpret_cast<id>(objc_getClass("NSBundle")), "mainBundle"_sel);
    const std::string iconFile = cocoa::toStdString(
        objc::send<id>(bundle, "objectForInfoDictionaryKey:"_sel, makeNSString("CFBundleIconFile")));
    if (id icon = iconFile.empty() ? nil : resourceImage(mainResourceFolder(), iconFile))
        return icon;
    if (auto theme = themeImage("application-x-executable"))
        return fromNamedImage(*theme);
    return fromNamedImage(NamedImage { drawnIcon(DrawnShape::Application, false), NSSize { 32, 32 }, false });
}

id lookUp(const std::string& name) {
    if (id image = resourceImage(mainResourceFolder(), name))
        return image;
    if (name == kApplicationIcon)
        return applicationIcon();
    if (auto named = appKitImageNamed(name))
        return fromNamedImage(*named);
    if (auto theme = themeImage(name))
        return fromNamedImage(*theme);
    return nil;
}

} // namespace

std::optional<std::filesystem::path> resourceImagePath(const std::string& resourceFolder,
                                                       const std::string& name) {
    if (resourceFolder.empty() || name.empty())
        return std::nullopt;
    std::error_code error;
    const std::filesystem::path base = std::filesystem::path(resourceFolder) / name;
    if (hasImageExtension(base))
        return std::filesystem::is_regular_file(base, error) ? std::optional(base) : std::nullopt;
    for (const char* extension : kImageExtensions) {
        std::filesystem::path candidate = base.string() + "." + extension;
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate;
    }
    return std::nullopt;
}

id resourceImage(const std::string& resourceFolder, const std::string& name) {
    const auto path = resourceImagePath(resourceFolder, name);
    return path ? loadResource(*path) : nil;
}

id imageNamed(const std::string& name) {
    if (name.empty())
        return nil;
    if (id image = registered(name))
        return image;
    id image = lookUp(name);
    if (image && registerImageName(image, "", name))
        setImageName(image, name);
    return image ? registered(name) : nil;
}

id symbolNamed(const std::string& name, const std::string& description) {
    auto symbol = symbolImage(name);
    if (!symbol)
        return nil;
    id image = fromNamedImage(*symbol);
    if (!description.empty())
        objc::send<void>(image, "setAccessibilityDescription:"_sel, makeNSString(description));
    return image;
}

bool registerImageName(id image, const std::string& oldName, const std::string& newName) {
    Registry& all = registry();
    std::lock_guard guard(all.lock);
    if (!newName.empty()) {
        auto holder = all.images.find(newName);
        if (holder != all.images.end() && holder->second.get() != image)
            return false;
    }
    if (!oldName.empty() && oldName != newName)
        all.images.erase(oldName);
    if (!newName.empty())
        all.images.emplace(newName, Retained(image));
    return true;
}

id systemImageAtPath(const std::string& path) {
    auto named = systemFileImage(path);
    return named ? fromNamedImage(*named) : nil;
}

namespace {

// A system bundle the platform stands in for has its images in a table, not in a folder.
id bundleImageForResource(id self, SEL, id name) {
    const std::string resource = cocoa::toStdString(name);
    if (auto system =
            systemResourceImage(cocoa::toStdString(objc::send<id>(self, "bundlePath"_sel)), resource))
        return fromNamedImage(*system);
    return resourceImage(cocoa::toStdString(objc::send<id>(self, "resourcePath"_sel)), resource);
}

} // namespace

void addBundleImageMethods() {
    objc::ClassBuilder::extend("NSBundle")
        .method("imageForResource:", &bundleImageForResource)
        .method("pathForImageResource:", [](id self, SEL, id name) {
            const auto path = resourceImagePath(cocoa::toStdString(objc::send<id>(self, "resourcePath"_sel)),
                                                cocoa::toStdString(name));
            return path ? makeNSString(path->string()) : nil;
        });
}

} // namespace cocoa::drawing

namespace cocoa {

id imageForClassicTypeCode(std::string_view code) {
    auto named = drawing::classicIconImage(code);
    return named ? drawing::fromNamedImage(*named) : nil;
}

} // namespace cocoa
