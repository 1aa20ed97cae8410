#pragma once

// NSSharingService and NSSharingServicePicker are runtime classes (NSSharingService.cpp,
// NSSharingServicePicker.cpp). On Linux a way to share files is an application that opens them:
// the services for some items are the installed applications whose desktop entries take every
// item's type (a file's MIME type, or x-scheme-handler/<scheme> for another URL); performing one
// starts the application on the items, from an argument vector. Services made with
// initWithTitle:image:alternateImage:handler: run their block instead.

#include "platform/objc/Types.h"

#include <QIcon>
#include <QString>

namespace cocoa::services {

// An autoreleased array of the services for `items` (NSURLs; other items have none).
id sharingServicesForItems(id items);
// The icon a picker shows for a service; null when it has none.
QIcon sharingServiceIcon(id service);

} // namespace cocoa::services
