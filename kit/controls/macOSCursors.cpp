#include "kit/controls/macOSCursors.h"

#include "bridge/appkit/AppKitViews.h"
#include "platform/objc/ObjC.h"

namespace macOSCursors {

namespace {

struct CursorCache {
    bool filled { false };
    rendo::Ref<rendo::MouseCursor> cursor;
};

// The cache is marked before the build, so a build that raises is never tried again.
rendo::Ref<rendo::MouseCursor> cachedCursor(CursorCache& cache, const char* selector) {
    if (cache.filled)
        return cache.cursor;
    cache.filled = true;
    id cursorClass = reinterpret_cast<id>(NSClassFromString("NSCursor"));
    id cursor = objc::send<id>(cursorClass, "performSelector:"_sel, NSSelectorFromString(selector));
    cache.cursor = AppKit::rendoCursorFromNSCursor(cursor);
    return cache.cursor;
}

} // namespace

#define KIVO_SYSTEM_CURSOR(function, selector)                                                               \
    rendo::Ref<rendo::MouseCursor> function() {                                                              \
        static CursorCache cache;                                                                            \
        return cachedCursor(cache, selector);                                                                \
    }

KIVO_SYSTEM_CURSOR(arrowCursor, "arrowCursor")
KIVO_SYSTEM_CURSOR(contextualMenuCursor, "contextualMenuCursor")
KIVO_SYSTEM_CURSOR(operationNotAllowedCursor, "operationNotAllowedCursor")
KIVO_SYSTEM_CURSOR(crosshairCursor, "crosshairCursor")
KIVO_SYSTEM_CURSOR(resizeLeftRightCursor, "resizeLeftRightCursor")
KIVO_SYSTEM_CURSOR(resizeUpDownCursor, "resizeUpDownCursor")
KIVO_SYSTEM_CURSOR(resizeNorthWestSouthEastCursor, "_windowResizeNorthWestSouthEastCursor")
KIVO_SYSTEM_CURSOR(resizeNorthEastSouthWestCursor, "_windowResizeNorthEastSouthWestCursor")

#undef KIVO_SYSTEM_CURSOR

} // namespace macOSCursors
