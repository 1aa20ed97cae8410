#pragma once

// NSPasteboard and NSPasteboardItem over the desktop's data. The general pasteboard is the desktop
// clipboard, the same the framework's Clipboard reads and writes, so each side sees what the other
// wrote; a drag's pasteboard (NSDraggingInfo's draggingPasteboard) reads what the drop carries and
// takes no writes. The Linux clipboard holds one set of data, so the items are one per URL of its
// "text/uri-list", in order, or else one item for whatever it holds. An item answers
// stringForType: "public.file-url" with its URL only when that is a "file:" URL, "public.url" with
// any URL, and "public.utf8-plain-text" with the text of the data. Main thread only.

#include "platform/objc/Types.h"

class QMimeData;

namespace cocoa {

// A new autoreleased pasteboard over a drop's data, valid while the data lives; empty afterwards.
id makeDraggingPasteboard(const QMimeData* data);

} // namespace cocoa
