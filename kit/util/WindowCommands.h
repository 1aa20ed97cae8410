#pragma once

// The window the kit's window commands act on, and full screen. Main thread.

#include "platform/rendo/app/Application.h"
#include "platform/rendo/ui/Window.h"

namespace KIVO {

// The front-most document window (frame type Document) of the application's window list; palettes,
// floating windows, sheets and dialogs are passed over. Nil when there is none.
rendo::Ref<rendo::Window> firstDocumentWindow(const rendo::Ref<rendo::Application>& application);

// Whether the window's native window is in full screen. NilObjectException for Nil.
bool isFullScreen(const rendo::Ref<rendo::Window>& window);
// Asks AppKit to enter or leave full screen, unless the window's collection behaviour forbids full
// screen. NilObjectException for Nil.
void toggleFullScreen(const rendo::Ref<rendo::Window>& window);

} // namespace KIVO
