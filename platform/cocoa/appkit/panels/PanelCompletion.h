#pragma once

// The completion handler of a panel shown as a sheet or without blocking: kept (copied) while the
// panel is up, called exactly once with the response, then released. The panel itself is kept too,
// so that it outlives its caller's last reference until it is answered.

#include "platform/cocoa/foundation/Retained.h"
#include "platform/objc/Types.h"

namespace cocoa::appkit {

class PanelCompletion {
public:
    PanelCompletion(id panel, id handler);

    // Calls the handler with `response` the first time only. An exception it raises goes to the
    // AppKit exception reporter, as it escapes from Qt's event loop.
    void deliver(NSInteger response);

private:
    Retained m_panel;
    Retained m_handler;
};

} // namespace cocoa::appkit
