#pragma once

// What an object implements to be animated by VqAnimator: it is handed eased progress and the two
// values, computes and shows the value itself, and hears when each run has completed. A target
// compares the identifier with its own animation names and ignores others.

#include "platform/rendo/core/Object.h"
#include "platform/rendo/core/String.h"
#include "platform/rendo/core/Variant.h"

class VqAnimator;

class VqAnimatableObject {
public:
    virtual ~VqAnimatableObject() = default;

    // Once per tick while the animation runs; progress is eased, 0 to 1, and exactly 1 at the end of
    // each run.
    virtual void animationUpdate(const rendo::String& identifier, double progress,
                                 const rendo::Variant& startValue, const rendo::Variant& endValue,
                                 const rendo::Ref<VqAnimator>& animator) = 0;
    // At the end of every run, before a bounce exchanges the values.
    virtual void animationCompleted(const rendo::String& identifier,
                                    const rendo::Ref<VqAnimator>& animator) = 0;
};
