#pragma once

// VqControlAnimator: an animation scope. Code makes one (or takes the shared one from currentAnimator),
// registers the native views it is about to change, changes their frames, sizes and transparency as usual and
// drops its reference. When the last reference goes, the scope puts every changed view back to the values it
// had at registration and queues a record; 1 ms later one single-shot timer plays every queued record, each
// in an NSAnimationContext group of its own, by sending the end values to the views' animator proxies. When a
// record's group has finished, that record's completion handler runs.
//
// Whether animation is on (KIVO::animationUse) is asked when the scope starts (to open a group for the
// changes made in it) and when it ends (off: the views keep their new values, nothing is queued and no
// completion handler runs).
//
// Ownership: each registered view is retained once by its scope and released exactly once: after its
// animation has been set up, or when the scope ends without animating it.
//
// Registration options, low byte only; each bit forces a property to be animated:
// | bit | property | without the bit                          |
// |-----|----------|------------------------------------------|
// | 1   | frame    | animated only when the frame changed     |
// | 2   | alpha    | animated only when alphaValue changed    |
// | 4   | bounds   | never animated (bounds are not compared) |
//
// Main thread only.

#include "bridge/core/Geometry.h"
#include "platform/rendo/core/Delegate.h"
#include "platform/rendo/core/Object.h"
#include "platform/rendo/core/String.h"

#include <cstdint>
#include <map>
#include <memory>

namespace rendo {
class ContainerControl;
class RectControl;
} // namespace rendo

class VqControlAnimator : public rendo::Object {
public:
    using completionHandlerDelegate = rendo::Delegate<void()>;

    // What the scope keeps of one registered view.
    struct NSAnimateSettings {
        Foundation::NSRect startFrame {};
        Foundation::NSRect endFrame {};
        double startAlpha { 0 };
        double endAlpha { 0 };
        Foundation::NSRect startBounds {};
        Foundation::NSRect endBounds {};
        // Bit 1 frame, 2 alpha, 4 bounds.
        std::uint8_t animateFlags { 0 };
    };

    // Starts a scope: opens an animation group when animation is on, and applies the default curve and
    // duration to the current context.
    explicit VqControlAnimator(const rendo::String& identifier);
    // Ends the scope (see above). What the framework raises meanwhile goes to the unhandled-exception report,
    // as a destructor cannot hand it to the code that dropped the scope.
    ~VqControlAnimator() override;

    // The live shared scope, else a new one ("VqControlAnimator.currentAnimator.Get"). It lives as long as
    // some caller holds it, so code of one event shares one scope and one group.
    static rendo::Ref<VqControlAnimator> currentAnimator();

    // Records the view with its current frame, alpha and bounds; 0 does nothing. A view registered again
    // keeps its one retain and takes the values and options of the last registration.
    void registerView(std::int64_t handle, std::int64_t options);
    // The control's Handle; Nil does nothing.
    void registerView(const rendo::Ref<rendo::RectControl>& control, std::int64_t options);
    // The container's Handle; Nil or a handle of 0 does nothing.
    void registerView(const rendo::Ref<rendo::ContainerControl>& container, std::int64_t options);

    // Seconds. Stored ten times larger while Option (Alt) is held; applied to the current context when above
    // 0.
    double duration() const { return m_duration; }
    void setDuration(double seconds);
    // A Core Animation curve name, or "VqAnimationTimingEaseOutBack"; applied to the current context.
    const rendo::String& timingFunction() const { return m_timingFunction; }
    void setTimingFunction(const rendo::String& name);

    const rendo::String& identifier() const { return m_identifier; }
    void setIdentifier(const rendo::String& identifier) { m_identifier = identifier; }
    const rendo::String& debugInfo() const { return m_debugInfo; }
    void setDebugInfo(const rendo::String& info) { m_debugInfo = info; }
    const completionHandlerDelegate& completionHandler() const { return m_completionHandler; }
    void setCompletionHandler(completionHandlerDelegate handler) { m_completionHandler = std::move(handler); }

    // Whether an ended scope waits for the timer to play it: its views stand at their start values and
    // none animates yet.
    static bool hasQueuedAnimations();

    // When set, the skip, start and end lines go to the system log.
    static bool debugAnimations();
    static void setDebugAnimations(bool on);
    // Given to every new scope; the first scope made while it is empty sets it to "default".
    static const rendo::String& defaultTimingFunction();
    static void setDefaultTimingFunction(const rendo::String& name);
    static double defaultAnimationDuration();
    static void setDefaultAnimationDuration(double seconds);

    // The curve a timing-function name stands for (an autoreleased CAMediaTimingFunction).
    static id timingFunctionNamed(const rendo::String& name);

private:
    struct Record;
    struct Shared;
    static Shared& shared();

    void endScope();
    rendo::String shownIdentifier() const;
    static void startTimer();
    static void timerFired();
    static void playRecord(const rendo::Ref<Record>& record);
    static void animationCallBack(const rendo::Ref<Record>& record);

    rendo::String m_identifier;
    rendo::String m_debugInfo;
    completionHandlerDelegate m_completionHandler;
    double m_duration { 0.3 };
    rendo::String m_timingFunction;
    // Key order is the order views are visited; nothing depends on it beyond the items of a record.
    std::map<std::int64_t, NSAnimateSettings> m_localRegistry;
    bool m_createdGroup { false };
};
