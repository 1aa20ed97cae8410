// The animator proxies of NSView and NSWindow and the animations they run (ViewAnimations.h).

#include "platform/cocoa/appkit/AppKitHooks.h"
#include "platform/cocoa/appkit/animation/AnimationGroups.h"
#include "platform/cocoa/appkit/animation/ViewAnimations.h"
#include "platform/cocoa/appkit/detail/ViewStorage.h"
#include "platform/cocoa/appkit/detail/WindowStorage.h"
#include "platform/cocoa/foundation/NSGeometry.h"
#include "platform/cocoa/quartzcore/CAMediaTimingFunction.h"
#include "platform/objc/ObjC.h"

#include <QTimer>
#include <QVariantAnimation>

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace cocoa::appkit {

namespace {

// A frame or bounds as its four numbers; an alpha value in the first.
using AnimatedValue = std::array<double, 4>;
using AnimationKey = std::pair<id, AnimatedProperty>;

AnimatedValue valueOfRect(NSRect rect) {
    return { rect.origin.x, rect.origin.y, rect.size.width, rect.size.height };
}

NSRect rectOfValue(const AnimatedValue& value) {
    return NSMakeRect(value[0], value[1], value[2], value[3]);
}

AnimatedValue readAnimated(id view, AnimatedProperty property) {
    switch (property) {
    case AnimatedProperty::Frame:
        return valueOfRect(objc::send<NSRect>(view, "frame"_sel));
    case AnimatedProperty::Bounds:
        return valueOfRect(objc::send<NSRect>(view, "bounds"_sel));
    case AnimatedProperty::AlphaValue:
        break;
    }
    return { objc::send<double>(view, "alphaValue"_sel), 0, 0, 0 };
}

void writeAnimated(id view, AnimatedProperty property, const AnimatedValue& value) {
    switch (property) {
    case AnimatedProperty::Frame:
        return objc::send<void>(view, "setFrame:"_sel, rectOfValue(value));
    case AnimatedProperty::Bounds:
        return objc::send<void>(view, "setBounds:"_sel, rectOfValue(value));
    case AnimatedProperty::AlphaValue:
        return objc::send<void>(view, "setAlphaValue:"_sel, value[0]);
    }
}

std::uint64_t s_lastAnimationSerial = 0;

void stepViewAnimation(AnimationKey key, std::uint64_t serial, double time);
void finishViewAnimation(AnimationKey key, std::uint64_t serial);

// A clock of Qt's animation framework, lent to one animation at a time: its time runs from 0 to 1 over the
// animation's duration.
class AnimationClock final : public QVariantAnimation {
public:
    AnimationClock() {
        setStartValue(0.0);
        setEndValue(1.0);
        connect(this, &QVariantAnimation::valueChanged,
                [this](const QVariant& time) { stepViewAnimation(key, serial, time.toDouble()); });
        connect(this, &QAbstractAnimation::finished, [this] { finishViewAnimation(key, serial); });
    }

    AnimationKey key {};
    // Of the animation it is lent to; 0 when lent to none, which no animation has.
    std::uint64_t serial { 0 };
};

// Clocks are taken back and lent again, not deleted. An animation mostly ends inside its own clock's
// signal, where the clock cannot be deleted at once, and Qt's deferred deletion waits for an event loop:
// in a program that only processes events, the clocks of every animation would pile up in the event queue,
// making each later pass over it slower. A clock taken back is lent again on a later turn, once the signal
// it may be emitting has returned. Never destroyed, as the animations are not.
struct ClockPool {
    std::vector<AnimationClock*> lendable;
    std::vector<AnimationClock*> takenBack;
    bool restockPending { false };
};
ClockPool& s_clocks = *new ClockPool();
// Clocks kept beyond this many are deleted (later, as Qt defers it).
constexpr std::size_t kKeptClocks = 1000;

void restockClocks() {
    s_clocks.restockPending = false;
    for (AnimationClock* clock : std::exchange(s_clocks.takenBack, {})) {
        if (s_clocks.lendable.size() >= kKeptClocks) {
            clock->deleteLater();
            continue;
        }
        clock->setCurrentTime(0); // as a new one
        s_clocks.lendable.push_back(clock);
    }
}

AnimationClock* lendClock() {
    if (s_clocks.lendable.empty())
        return new AnimationClock();
    AnimationClock* clock = s_clocks.lendable.back();
    s_clocks.lendable.pop_back();
    return clock;
}

void takeBackClock(AnimationClock* clock) {
    clock->serial = 0;
    clock->stop();
    s_clocks.takenBack.push_back(clock);
    if (!std::exchange(s_clocks.restockPending, true))
        QTimer::singleShot(0, &restockClocks);
}

struct ViewAnimation {
    ViewAnimation(id animated, AnimatedValue start, AnimatedValue end, id curve,
                  std::shared_ptr<AnimationGroupProgress> inGroup)
        : view(animated)
        , from(start)
        , to(end)
        , timingFunction(curve)
        , group(std::move(inGroup))
        , serial(++s_lastAnimationSerial) {
        if (group)
            group->animationStarted();
    }
    ViewAnimation(const ViewAnimation&) = delete;
    ViewAnimation& operator=(const ViewAnimation&) = delete;

    cocoa::Retained view;
    AnimatedValue from;
    AnimatedValue to;
    cocoa::Retained timingFunction;
    std::shared_ptr<AnimationGroupProgress> group;
    // Tells this animation from a later one of the same key in its clock's signals.
    std::uint64_t serial;
    AnimationClock* clock { nullptr };

    ~ViewAnimation() {
        if (clock)
            takeBackClock(clock);
        if (group)
            group->animationEnded();
    }
};

// Main thread only, as views are. Never destroyed: animations still running at exit hold views,
// which must not be released after the runtime has gone.
std::map<AnimationKey, std::unique_ptr<ViewAnimation>>& s_viewAnimations =
    *new std::map<AnimationKey, std::unique_ptr<ViewAnimation>>();
// The animation whose own step is being written, so its setter does not stop it.
const AnimationKey* s_writingAnimation = nullptr;

ViewAnimation* animationOf(const AnimationKey& key, std::uint64_t serial) {
    auto found = s_viewAnimations.find(key);
    return found != s_viewAnimations.end() && found->second->serial == serial ? found->second.get() : nullptr;
}

void writeStep(const AnimationKey& key, const AnimatedValue& value) {
    const AnimationKey* outer = std::exchange(s_writingAnimation, &key);
    cocoa::runReporting([&] { writeAnimated(key.first, key.second, value); });
    s_writingAnimation = outer;
}

void stepViewAnimation(AnimationKey key, std::uint64_t serial, double time) {
    ViewAnimation* animation = animationOf(key, serial);
    if (!animation)
        return;
    const double progress = cocoa::evaluateTimingFunction(animation->timingFunction.get(), time);
    AnimatedValue value;
    for (std::size_t i = 0; i < value.size(); ++i)
        value[i] = animation->from[i] + (animation->to[i] - animation->from[i]) * progress;
    writeStep(key, value);
}

void finishViewAnimation(AnimationKey key, std::uint64_t serial) {
    ViewAnimation* animation = animationOf(key, serial);
    if (!animation)
        return;
    writeStep(key, animation->to);
    // The write may have ended it already (its setter started another animation of the key).
    if (animationOf(key, serial))
        s_viewAnimations.erase(key);
}

void startClock(const AnimationKey& key, ViewAnimation& animation, int milliseconds) {
    AnimationClock* clock = lendClock();
    animation.clock = clock;
    clock->key = key;
    clock->serial = animation.serial;
    clock->setDuration(milliseconds);
    clock->start();
}

void animateViewProperty(id view, AnimatedProperty property, const AnimatedValue& to) {
    if (!view)
        return;
    const AnimationKey key { view, property };
    s_viewAnimations.erase(key);
    const CurrentAnimationSettings settings = currentAnimationSettings();
    const double milliseconds = settings.duration * 1000;
    if (!(milliseconds >= 1)) {
        writeAnimated(view, property, to);
        return;
    }
    auto animation = std::make_unique<ViewAnimation>(view, readAnimated(view, property), to,
                                                     settings.timingFunction, settings.group);
    ViewAnimation& started = *animation;
    s_viewAnimations[key] = std::move(animation);
    startClock(key, started, static_cast<int>(std::lround(std::min(milliseconds, 2e9))));
}

// The proxy's view or window, not retained: it owns its proxy and clears this when it goes.
objc::Ivars<id> s_animatorView;

id animatedOf(id proxy) {
    return s_animatorView(proxy);
}

void animateAlpha(id self, SEL, double alpha) {
    animateViewProperty(animatedOf(self), AnimatedProperty::AlphaValue, { alpha, 0, 0, 0 });
}

void registerViewAnimatorClass() {
    // What both proxies share: the object they animate, and every other message passed on to it.
    objc::ClassBuilder("KivoAnimatorProxy", "NSObject")
        .storage(s_animatorView)
        .method("forwardingTargetForSelector:", [](id self, SEL, SEL) { return animatedOf(self); })
        .method("setAlphaValue:", &animateAlpha)
        .registerClass();
    objc::ClassBuilder("NSViewAnimatorProxy", "KivoAnimatorProxy")
        .method("setFrame:",
                [](id self, SEL, NSRect frame) {
                    animateViewProperty(animatedOf(self), AnimatedProperty::Frame, valueOfRect(frame));
                })
        .method("setBounds:",
                [](id self, SEL, NSRect bounds) {
                    animateViewProperty(animatedOf(self), AnimatedProperty::Bounds, valueOfRect(bounds));
                })
        .registerClass();
    // A window fades; its frame changes animate through setFrame:display:animate:.
    objc::ClassBuilder("NSWindowAnimatorProxy", "KivoAnimatorProxy").registerClass();
}

objc::ClassLoader s_viewAnimatorLoader { objc::LoadOrder::AppKit, &registerViewAnimatorClass };

id ensureAnimator(cocoa::Retained& animator, const char* proxyClass, id animated) {
    if (!animator) {
        animator = cocoa::Retained::adopt(
            objc::send<id>(objc::send<id>(objc_getClass(proxyClass), "alloc"_sel), "init"_sel));
        s_animatorView(animator.get()) = animated;
    }
    return animator.get();
}

id animatorOf(id view, SEL) {
    return ensureAnimator(ensureViewExtras(view).animator, "NSViewAnimatorProxy", view);
}

id windowAnimatorOf(id window, SEL) {
    return ensureAnimator(windowData(window).animator, "NSWindowAnimatorProxy", window);
}

} // namespace

void stopAnimationForDirectSet(id view, AnimatedProperty property) {
    if (s_viewAnimations.empty())
        return;
    const AnimationKey key { view, property };
    if (s_writingAnimation && *s_writingAnimation == key)
        return;
    s_viewAnimations.erase(key);
}

void finishAnimations(id view) {
    for (AnimatedProperty property :
         { AnimatedProperty::Frame, AnimatedProperty::AlphaValue, AnimatedProperty::Bounds })
        if (auto found = s_viewAnimations.find({ view, property }); found != s_viewAnimations.end())
            finishViewAnimation(found->first, found->second->serial);
}

bool retargetFrameAnimation(id view, NSRect (*change)(NSRect, const void*), const void* context) {
    const AnimationKey key { view, AnimatedProperty::Frame };
    auto found = s_viewAnimations.find(key);
    if (found == s_viewAnimations.end())
        return false;
    ViewAnimation& animation = *found->second;
    animation.from = valueOfRect(change(rectOfValue(animation.from), context));
    animation.to = valueOfRect(change(rectOfValue(animation.to), context));
    writeStep(key, valueOfRect(change(objc::send<NSRect>(view, "frame"_sel), context)));
    return true;
}

bool isAnimating(id view, AnimatedProperty property) {
    return s_viewAnimations.count({ view, property }) != 0;
}

void addViewAnimatorMethods(objc::ClassBuilder& builder) {
    builder.method("animator", &animatorOf);
}

void viewAnimatorGone(id view) {
    if (id animator = viewExtras(view).animator.get())
        s_animatorView(animator) = nil;
}

void addWindowAnimatorMethods(objc::ClassBuilder& builder) {
    builder.method("animator", &windowAnimatorOf);
}

void windowAnimatorGone(id window) {
    if (id animator = windowData(window).animator.get())
        s_animatorView(animator) = nil;
}

} // namespace cocoa::appkit
