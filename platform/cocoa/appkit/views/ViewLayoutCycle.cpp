#include "platform/cocoa/appkit/views/ViewLayoutCycle.h"

#include "platform/cocoa/appkit/detail/ViewStorage.h"
#include "platform/cocoa/appkit/views/WidgetPlacement.h"
#include "platform/objc/ObjC.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace cocoa::appkit {

namespace {

// Each view once while its needsLayout stays YES: those noted since the last cycle, those of the
// cycle running, and those waiting for their window to show. A view that goes leaves nil behind.
std::vector<id> s_noted;
std::vector<id> s_running;
std::vector<id> s_waiting;

// A view hidden, or on a page not shown, is laid out when it shows, as it was drawn then: pages
// kept hidden do not lay out again at every change while they cannot be seen.
bool isShown(id view) {
    id window = viewData(view).window;
    return window && objc::send<BOOL>(window, "isVisible"_sel) &&
           !objc::send<BOOL>(view, "isHiddenOrHasHiddenAncestor"_sel);
}

} // namespace

void noteNeedsLayout(id view) {
    if (s_noted.empty())
        requestPlacement();
    s_noted.push_back(view);
}

void forgetNeedsLayout(id view) {
    for (std::vector<id>* list : { &s_noted, &s_running, &s_waiting })
        if (!list->empty())
            std::ranges::replace(*list, view, id(nil));
}

bool layoutsPending() {
    return !s_noted.empty();
}

bool layoutsWaiting() {
    return !s_waiting.empty();
}

bool runPendingLayouts() {
    if (!s_running.empty())
        return false;
    s_running = std::exchange(s_waiting, {});
    s_running.insert(s_running.end(), s_noted.begin(), s_noted.end());
    s_noted.clear();
    bool laidOut = false;
    for (std::size_t index = 0; index < s_running.size(); ++index) {
        id view = s_running[index];
        if (!view || !viewData(view).needsLayout)
            continue;
        if (isShown(view)) {
            // Cleared before, as the cycle does: a layout that overrides `layout` need not clear it.
            viewData(view).needsLayout = false;
            objc::send<void>(view, "layout"_sel);
            laidOut = true;
        } else
            s_waiting.push_back(view);
    }
    s_running.clear();
    return laidOut;
}

} // namespace cocoa::appkit
