// The cell's image, made on the icon generator's worker.

#include "demo/pages/flexdemo/splashScreenIconButton.h"

#include "bridge/appkit/AppKitImages.h"
#include "kit/util/appkit/FileIcons.h"
#include "platform/rendo/system/System.h"

// The options fix the thumbnails' pixel limit at the first image file's iconSize for the whole run;
// which image of a file is thumbnailed follows iconSize as it is at each call.
rendo::Ref<bridge::NSImage> splashScreenIconButton::collectIcon() const {
    const rendo::Ref<rendo::FolderItem> file = m_file;
    if (!file) {
        rendo::System::DebugLog("splashScreenIconButton.collectIcon \"" + m_caption + "\" No file!");
        return nullptr;
    }
    id image = nil;
    if (KIVO::isImageFile(*file)) {
        static const id optionsDic = objc_retain(KIVO::thumbnailOptions(iconSize.width));
        image = KIVO::thumbnailOf(*file, iconSize, optionsDic);
    }
    if (image == nil)
        image = KIVO::workspaceIconOf(*file);
    if (image == nil)
        image = AppKit::NSImageForClassicIcon("unfs");
    return rendo::New<bridge::NSImage>(image, true);
}
