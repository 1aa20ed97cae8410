#pragma once

#include "platform/cocoa/coregraphics/detail/GraphicsContext.h"

#include <QtDebug>

#include <type_traits>
#include <utility>

namespace cocoa::cg {

// A new context object owning `context`, owned by the caller.
CGContextRef newContext(std::unique_ptr<GraphicsContext> context);

// The context behind a reference; raises for an object of another kind.
GraphicsContext& contextOf(CGContextRef context, const char* function);

// Runs `action` on the context; a NULL context is refused with CoreGraphics' warning and the
// default result.
template <class F> auto withContext(CGContextRef context, const char* function, F action) {
    using Result = decltype(action(std::declval<GraphicsContext&>()));
    if (!context) {
        qWarning("%s: invalid context 0x0.", function);
        if constexpr (std::is_void_v<Result>)
            return;
        else
            return Result {};
    }
    return action(contextOf(context, function));
}

} // namespace cocoa::cg
