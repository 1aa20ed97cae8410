#pragma once

// Forwards the gesture, focus-ring, clipping, appearance and backing messages of the framework's
// canvas view class to the delegate registered for the view. `init` replaces the seven methods of
// RDOCanvasView once per process; from then on every canvas view runs them. A view with no live
// delegate ignores gestures and changes, has its whole bounds as focus-ring mask and clips to its
// bounds; nothing is logged then. Main thread only.

#include "bridge/hooks/RendoCanvasDelegate.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/core/Dictionary.h"
#include "platform/rendo/ui/Canvas.h"
#include "platform/rendo/ui/ContainerControl.h"

namespace RendoCanvasDelegates {

// The class "RDOCanvasView"; 0 until `init` has run.
extern Class RdoCanvasClass;
// From a view's Handle to a WeakRef of its delegate; Nil until `init` has run.
extern rendo::Ref<rendo::Dictionary> forwardingDictionary;

// Replaces the methods and creates `forwardingDictionary`, once per process.
void init();

// Stores a WeakRef of the delegate under the control's Handle, replacing an earlier delegate of the
// same view. NilObjectException before `init` or for a Nil control.
void registerDelegateForCanvas(const rendo::Ref<bridge::RendoCanvasDelegate>& delegate,
                               const rendo::Ref<rendo::Canvas>& canvas);
void registerDelegateForContainerControl(const rendo::Ref<bridge::RendoCanvasDelegate>& delegate,
                                         const rendo::Ref<rendo::ContainerControl>& container);

// Removes the control's entry; a Nil control is logged (it has been closed already).
// NilObjectException before `init`; KeyNotFoundException for a view that has no entry.
void unregisterCanvas(const rendo::Ref<rendo::Canvas>& canvas);
void unregisterContainerControl(const rendo::Ref<rendo::ContainerControl>& container);

} // namespace RendoCanvasDelegates
