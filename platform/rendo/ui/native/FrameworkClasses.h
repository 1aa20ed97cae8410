#pragma once

// The framework's own Objective-C classes, registered as subclasses of AppKit's at
// LoadOrder::Framework (FrameworkClasses.cpp), and what their files share.

#include "platform/cocoa/foundation/NSGeometry.h"
#include "platform/rendo/core/Object.h"

#include <optional>

namespace objc {
class ClassBuilder;
}

namespace rendo {
class DragItem;
}

namespace rendo::native {

class ViewSink;

void registerFrameworkViewClasses();
void registerCanvasViewClass();
void addFrameworkDragMethods(objc::ClassBuilder& builder);
void registerFrameworkWindowClasses();
void registerToolbarDelegateClass();

// The drag over a framework view, and whether its DragEnter refused it.
struct FrameworkDrag {
    Ref<DragItem> item;
    bool refused { false };
};

// The sink a framework view is bound to (nullptr when none).
ViewSink* frameworkViewSink(id view);
// The drag over a framework view: begun (anew) when one enters, nullptr when none is; ending it takes
// it away. Kept apart from the views, as few of thousands of views ever have one.
FrameworkDrag& beginFrameworkViewDrag(id view);
FrameworkDrag* frameworkViewDrag(id view);
std::optional<FrameworkDrag> endFrameworkViewDrag(id view);
// Whether a canvas or content view lets vibrancy show through it (setAllowsVibrancy:).
bool frameworkViewAllowsVibrancy(id view);
void setFrameworkViewAllowsVibrancy(id view, bool allows);
// The framework's focus-ring mask: the view's bounds, filled opaque on the current drawing surface.
void fillBoundsMask(id view);
// Whether `event` is a press that opens a contextual menu (ContextualClick.h).
bool isContextualPress(id event);
// A point of the window in the view's framework coordinates: points from its top left, y downward.
NSPoint frameworkPoint(id view, NSPoint inWindow);

} // namespace rendo::native
