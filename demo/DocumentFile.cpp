#include "demo/DocumentFile.h"

#include "app/restoration/VqWindowRestoration.h"
#include "bridge/support/FileNames.h"

namespace demo {

void showDocumentFile(rendo::Window& window, const rendo::Ref<rendo::FolderItem>& file) {
    window.setTitle(file->DisplayName());
    id url = KIVO::NSURL(file);
    objc::send<void>(reinterpret_cast<id>(static_cast<std::intptr_t>(window.Handle())),
                     "setRepresentedURL:"_sel, url);
    if (VqWindowRestoration::status() == VqWindowRestoration::restoring)
        return;
    id controller = objc::send<id>(reinterpret_cast<id>(NSClassFromString("NSDocumentController")),
                                   "sharedDocumentController"_sel);
    objc::send<void>(controller, "noteNewRecentDocumentURL:"_sel, url);
}

} // namespace demo
