#include "kit/lists/VqListBoxFileIcons.h"

#include "bridge/appkit/AppKitImages.h"
#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationText.h"
#include "kit/util/FileProperties.h"
#include "kit/util/FileTypes.h"
#include "kit/util/Pictures.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/graphics/Graphics.h"

#include <map>
#include <memory>

namespace VqListBoxFileIcons {

namespace {

constexpr char kAliasBadge[] = "abdg";

// Made by the first call; entries are never removed or replaced.
std::unique_ptr<std::map<std::string, rendo::Ref<rendo::Picture>>> iconCache;

rendo::Ref<rendo::Picture> pictureOfIcon(id image, std::int64_t size) {
    return KIVO::rendoPictureFromNSImage(image, int(size), int(size), 1.0, true);
}

// The cached icon under the key, asking the workspace with `selector` and `argument` on a miss. The
// entry is stored only once its picture is made.
rendo::Ref<rendo::Picture> cachedIcon(const std::string& key, SEL selector, const rendo::String& argument,
                                      std::int64_t size) {
    if (auto found = iconCache->find(key); found != iconCache->end())
        return found->second;
    id image = objc::send<id>(AppKit::NSWorkspaceSharedWorkspace, selector, Foundation::NSString(argument));
    auto picture = pictureOfIcon(image, size);
    iconCache->emplace(key, picture);
    return picture;
}

// The icon, then the badge, each from its whole self onto the whole bitmap.
void drawIconAndBadge(rendo::Graphics& g, const rendo::Ref<rendo::Picture>& icon,
                      const rendo::Ref<rendo::Picture>& badge) {
    for (const auto& picture : { icon, badge })
        g.DrawPicture(picture, 0, 0, g.Width(), g.Height(), 0, 0, picture->Width(), picture->Height());
}

rendo::Ref<rendo::Picture> badgedIcon(const rendo::Ref<rendo::Picture>& icon, std::int64_t size) {
    const auto badge = pictureOfIcon(AppKit::NSImage_withClassicIcon(kAliasBadge), size);
    auto single = rendo::New<rendo::Picture>(int(size), int(size));
    drawIconAndBadge(*single->Graphics(), icon, badge);
    auto doubled = rendo::New<rendo::Picture>(int(size * 2), int(size * 2));
    const auto g = doubled->Graphics();
    g->setScaleX(2);
    g->setScaleY(2);
    drawIconAndBadge(*g, icon, badge);
    return rendo::New<rendo::Picture>(int(size), int(size), std::vector { single, doubled });
}

} // namespace

rendo::Ref<rendo::Picture> iconForFile(const rendo::Ref<rendo::FolderItem>& file, std::int64_t size) {
    if (!iconCache)
        iconCache = std::make_unique<std::map<std::string, rendo::Ref<rendo::Picture>>>();
    if (!file)
        throw rendo::NilObjectException("VqListBoxFileIcons.iconForFile: the file is Nil.");
    rendo::String type = KIVO::UTI(file);
    const bool alias = file->IsAlias();
    if (alias) {
        if (auto target = KIVO::resolvedAlias(file); target && target->Exists())
            type = KIVO::UTI(target);
    }
    const std::string prefix = std::to_string(size) + ":";
    rendo::Ref<rendo::Picture> icon;
    if (KIVO::UTTypeConformsTo(type, { "com.apple.bundle", "com.apple.application" }))
        icon = cachedIcon(prefix + file->NativePath().str(), "iconForFile:"_sel, file->NativePath(), size);
    else
        icon = cachedIcon(prefix + type.str(), "iconForFileType:"_sel, type, size);
    return icon && alias ? badgedIcon(icon, size) : icon;
}

std::vector<rendo::String> cacheKeysForTesting() {
    std::vector<rendo::String> keys;
    if (iconCache)
        for (const auto& entry : *iconCache)
            keys.emplace_back(entry.first);
    return keys;
}

void forgetCacheForTesting() {
    iconCache.reset();
}

} // namespace VqListBoxFileIcons
