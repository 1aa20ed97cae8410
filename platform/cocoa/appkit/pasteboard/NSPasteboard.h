#pragma once

// NSPasteboard and NSPasteboardItem over the desktop's data. The general pasteboard is the desktop
// clipboard, the same the framework's Clipboard reads and writes, so each side sees what the other
// wrote; its changeCount moves at every change of the clipboard, the program's own and those Qt
// reports of other programs. A drag's pasteboard (NSDraggingInfo's draggingPasteboard) holds a copy
// of the drop's formats, made when it is asked for, so it answers after the drop; it takes no
// writes and its count never moves.
//
// The Linux clipboard holds one set of data, so the items are one per URL of its "text/uri-list",
// in order ("public.file-url" for a "file:" URL, else "public.url"), the first also holding the
// other formats; without a list one item for whatever it holds, and none when it holds nothing. An
// item's types are its formats' identifiers: the framework Clipboard's formats read back to the
// identifiers it wrote them for, others their MIME type's ("dyn.mime." when undeclared). Bytes are
// read only when dataForType: asks, and an item made before the clipboard last changed answers
// nil. Main thread only.

#include "platform/objc/Types.h"

#include <memory>

class QMimeData;

namespace cocoa {

// What `name` answers: NSPasteboardNameGeneral and NSPasteboardNameDrag.
inline constexpr const char* kPasteboardNameGeneral = "Apple CFPasteboard general";
inline constexpr const char* kPasteboardNameDrag = "Apple CFPasteboard drag";

// A new autoreleased pasteboard over a copy of a drop's data; empty for none.
id makeDraggingPasteboard(const QMimeData* data);
// The drop's formats as bytes, read now: they answer after the drag's source has gone.
std::shared_ptr<QMimeData> copyOfDrop(const QMimeData* data);

} // namespace cocoa
