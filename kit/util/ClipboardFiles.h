#pragma once

// Files on the clipboard and in drags, as file URLs ("public.file-url"). One file travels through
// the Clipboard object given (its URL, and its display name as UTF-8 and UTF-16 text); several
// through AppKit's general pasteboard, one item per file; dropped files through the drag's own
// pasteboard. Only "file:" URLs name files: a web link on the clipboard or in a drag gives none.
// Main thread, in menu and drag-and-drop handlers. A Nil clipboard, drag, file or array raises
// NilObjectException.

#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/graphics/Clipboard.h"
#include "platform/rendo/graphics/DragItem.h"
#include "platform/rendo/ui/Window.h"

#include <vector>

namespace KIVO {

// Whether the clipboard holds a file's URL.
bool folderitemAvailable(const rendo::Ref<rendo::Clipboard>& clipboard);
// The file whose URL the clipboard holds (aliases not followed); Nil when it holds none.
rendo::Ref<rendo::FolderItem> folderitem(const rendo::Ref<rendo::Clipboard>& clipboard);
// Adds the file's URL and display name to what the clipboard object wrote; clears nothing.
void setFolderitem(const rendo::Ref<rendo::Clipboard>& clipboard, const rendo::Ref<rendo::FolderItem>& file);

// Every file of the general pasteboard, in pasteboard order; `clipboard` itself is not read.
std::vector<rendo::Ref<rendo::FolderItem>> folderitems(const rendo::Ref<rendo::Clipboard>& clipboard);
// Replaces the general pasteboard's contents with the files' URLs; Nil entries are skipped.
void setFolderitems(const rendo::Ref<rendo::Clipboard>& clipboard,
                    const std::vector<rendo::Ref<rendo::FolderItem>>& files);
// Every file the drag carries, in order, aliases followed when asked.
std::vector<rendo::Ref<rendo::FolderItem>> folderitems(const rendo::Ref<rendo::DragItem>& drag,
                                                       bool followAlias);

// The window whose file well drags a file out, held for the length of that drag; Nil otherwise.
extern rendo::Ref<rendo::Window> dragHelper;

} // namespace KIVO
