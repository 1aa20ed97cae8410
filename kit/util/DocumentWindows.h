#pragma once

// AppKit's window and document behaviour for the framework's windows: a document attached to a
// window, the window showing a file, the represented file, the height of the title bar and toolbar,
// showing a window after a hidden tick, whether the system has window tabs, resizing the content
// with the top edge fixed, and the subtitle. Each works on the window's native NSWindow. Main thread.

#include "platform/objc/ObjC.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/ui/Window.h"

namespace KIVO {

// Attaches the document to the window's controller (made when the window has none), makes the window
// restorable and gives it a fresh identifier. A nil document only does the last two.
void setNSDocument(const rendo::Ref<rendo::Window>& window, id document);
// The document of the window's controller; nil when there is none.
id NSDocument(const rendo::Ref<rendo::Window>& window);
// A new document (the caller owns it) whose file URL is the file's: a file reference URL for a file
// that exists, so the document follows it through moves and renames.
id NSDocumentCreateFromFolderItem(const rendo::Ref<rendo::FolderItem>& file);
// A new UUID in the canonical upper-case form.
rendo::String UUIDCreate();

// The front-most window whose document's file (or, without a document, represented file) has the
// file's path, byte for byte; Nil when none. Logs the path it looks for.
rendo::Ref<rendo::Window> findWindowForFile(const rendo::Ref<rendo::Application>& application,
                                            const rendo::Ref<rendo::FolderItem>& file);
// The window's represented file; Nil when it has none.
rendo::Ref<rendo::FolderItem> representedFolderitem(const rendo::Ref<rendo::Window>& window);

// The height of the title bar and toolbar of an NSWindow, in points (one operation, two names).
double NSWIndowChromeHeight(id nsWindow);
double NSWIndow_chromeHeight(id nsWindow);

// Hides the window and shows it again 1 ms later with its content redrawn; a window with child
// windows is only shown, at once, when hidden. A window closed in the meantime stays closed.
void showWhenReady(const rendo::Ref<rendo::Window>& window);
// The deferred half: shows the window and redraws its content.
void showWhenReadyCallback(const rendo::Ref<rendo::Window>& window);

// Whether the window class takes automatic window tabbing; asked once per run.
bool supportsTabbing(const rendo::Ref<rendo::Application>& application);

// Animates the window to a content of `width` × `height` points (0 or less keeps that side) with its
// top edge where it was; `display` says whether it redraws along the way.
void smoothResize(const rendo::Ref<rendo::Window>& window, double width, double height, bool display);

// The window's subtitle where the system has subtitles (macOS 11 on).
void setSubTitle(const rendo::Ref<rendo::Window>& window, const rendo::String& text);

// Tests: ask about tabbing again.
void resetSupportsTabbingForTesting();

} // namespace KIVO
