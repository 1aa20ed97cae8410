#pragma once

// What the framework's window learns of its NSWindow in C++, apart from the delegate messages: the
// delegate's methods may be replaced at run time, so the framework's own bookkeeping (its events,
// the application's window order) cannot depend on them.

#include "platform/objc/Types.h"

namespace cocoa {

enum class WindowChange {
    BecameKey,
    ResignedKey,
    BecameMain,
    ResignedMain,
    Moved,
    // Sizes set by code, or the end of a live resize.
    Resized,
    // Each size change while the user resizes.
    LiveResizing,
    Miniaturized,
    Deminiaturized,
    Zoomed,
    Unzoomed,
    EnteredFullScreen,
    ExitedFullScreen,
    ChangedScreen,
    ChangedOcclusion,
    // The pointer came into the window or left it: its whole frame, title bar included, counts, so
    // moving between the content and the title bar is no crossing.
    PointerEntered,
    PointerExited,
    WillClose,
};

class WindowClient {
public:
    virtual void windowChanged(WindowChange change) = 0;

protected:
    ~WindowClient() = default;
};

// The client stays attached until it detaches itself (nullptr) or the window goes.
void setWindowClient(id window, WindowClient* client);

} // namespace cocoa
