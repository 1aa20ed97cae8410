#pragma once

// What the demo's document windows do when they are given their file: the window's title becomes the
// file's display name, the file its represented file, and the file joins Recent Items, except while
// window restoration reopens documents at launch (they are in Recent Items already).

#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/ui/Window.h"

namespace demo {

void showDocumentFile(rendo::Window& window, const rendo::Ref<rendo::FolderItem>& file);

} // namespace demo
