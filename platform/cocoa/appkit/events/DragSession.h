#pragma once

// Whether a drag runs: one the application started, or one over its windows. While it does, the
// pointer shows the drag's own cursor (on X11 and Wayland the drag source's, which shows a refusal
// when the window answers NSDragOperationNone), and Qt's drag may change the top of the application's
// override-cursor stack. So cursor changes the application asks for meanwhile wait until the drag ends
// instead of pushing onto that stack under the drag. Main thread only.

#include <functional>

namespace cocoa {

bool isDragging();
// Marks a drag from its start to its end; drags may nest (one started over another's window).
void beginDragging();
void endDragging();

// A drag entered one of the application's windows; it runs until it leaves them or drops.
void beginDragOverWindows();

struct DraggingScope {
    DraggingScope() { beginDragging(); }
    ~DraggingScope() { endDragging(); }
    DraggingScope(const DraggingScope&) = delete;
    DraggingScope& operator=(const DraggingScope&) = delete;
};

// Runs `apply` now, or when the last running drag ends; a later request under the same `key`
// replaces one still waiting.
void whenNotDragging(const void* key, std::function<void()> apply);
// Forgets a waiting request (its owner goes).
void cancelWhenNotDragging(const void* key);

} // namespace cocoa
