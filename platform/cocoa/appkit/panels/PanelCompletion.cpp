#include "platform/cocoa/appkit/panels/PanelCompletion.h"

#include "platform/cocoa/appkit/AppKitHooks.h"
#include "platform/objc/ObjC.h"

#include <utility>

namespace cocoa::appkit {

PanelCompletion::PanelCompletion(id panel, id handler)
    : m_panel(panel)
    , m_handler(Retained::copyOf(handler)) {}

void PanelCompletion::deliver(NSInteger response) {
    // Taken out first: a handler that raises, or that ends the panel again, finds nothing to call.
    Retained handler = std::exchange(m_handler, Retained {});
    Retained panel = std::exchange(m_panel, Retained {});
    runReporting([&] { objc::invokeBlock<void>(handler.get(), response); });
}

} // namespace cocoa::appkit
