#pragma once

// What the kit's hosting canvases share (NSColorWell, VqDestructiveButton, NSSearchField,
// NSVisualEffectView, VqSidebar): each makes one AppKit view in its Open, inside its own view, where
// the view follows the canvas's size by its autoresizing mask and stays until the canvas's view
// goes. Native callbacks arrive at Objective-C classes made at run time, once per process, whose
// methods find the kit control through the class's shared NSObjectToRendoMap, which holds it weakly.
// Main thread only.

#include "bridge/core/Geometry.h"
#include "bridge/registry/NSObjectToRendoMap.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/ui/RectControl.h"

#include <cstdint>
#include <initializer_list>

namespace KIVO::hosted {

// A subclass of the AppKit or Foundation class `superclass`, made and registered at run time.
Class makeRuntimeClass(const char* superclass, const char* name);

// A new object of `cls` from alloc and initWithFrame:; the caller owns it (nil when init fails).
id makeView(Class cls, const Foundation::NSRect& frame);

// The control's view's bounds (the canvas's own view).
Foundation::NSRect boundsOf(const rendo::RectControl& control);

// The live kit control registered for `receiver`; Nil when the receiver has no entry or its control
// has gone. The map's look-up tries its last item first, so a run of callbacks from one control
// scans nothing.
template <class Control>
rendo::Ref<Control> controlFor(const rendo::Ref<bridge::NSObjectToRendoMap>& map, id receiver) {
    auto ref = map ? map->lookup(objc::toInteger(receiver)) : nullptr;
    return ref ? std::dynamic_pointer_cast<Control>(ref->Value()) : nullptr;
}

// Registers each receiver of callbacks with its own weak reference to `control`.
void registerReceivers(bridge::NSObjectToRendoMap& map, const rendo::Ref<rendo::Object>& control,
                       std::initializer_list<id> receivers);

// What an effect view shows, in AppKit's numbers.
struct EffectLook {
    std::int64_t material;
    std::int64_t state;
    std::int64_t blending;
};

// A new AppKit visual-effect view with that frame and look, following the canvas's size, behind
// every other subview of the canvas's view, which holds it; nil (and nothing inserted) when AppKit
// gives none.
id insertEffectView(const rendo::RectControl& canvas, const Foundation::NSRect& frame,
                    const EffectLook& look);

// Sends the hosted control setEnabled:, once it exists.
void setHostedEnabled(id hosted, bool enabled);

// Moves every subview of the canvas's view into the effect view, or back when `target` is the
// canvas's view: the effect view stays where it is and the others keep their front-to-back order
// and their place in the window.
void moveControls(id canvasView, id effectView, id target);

} // namespace KIVO::hosted
