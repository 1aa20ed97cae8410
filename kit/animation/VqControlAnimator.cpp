#include "kit/animation/VqControlAnimator.h"

#include "bridge/core/AppKitAccessors.h"
#include "bridge/core/FoundationText.h"
#include "bridge/graphics/CoreAnimation.h"
#include "kit/util/Bits.h"
#include "kit/util/InterfaceSettings.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/core/NumberText.h"
#include "platform/rendo/core/ObjCBlock.h"
#include "platform/rendo/core/TextFunctions.h"
#include "platform/rendo/system/Keyboard.h"
#include "platform/rendo/system/System.h"
#include "platform/rendo/system/Timer.h"
#include "platform/rendo/system/UnhandledException.h"
#include "platform/rendo/ui/ContainerControl.h"
#include "platform/rendo/ui/RectControl.h"

#include <algorithm>
#include <utility>
#include <vector>

using Foundation::NSRect;

namespace {

constexpr std::uint8_t kAnimateFrame = 1;
constexpr std::uint8_t kAnimateAlpha = 2;
constexpr std::uint8_t kAnimateBounds = 4;

bool animationIsOn() {
    return KIVO::animationUse(rendo::App());
}

id currentAnimationContext() {
    return objc::send<id>(AppKit::NSAnimationContextClass(), "currentContext"_sel);
}

bool sameRect(const NSRect& left, const NSRect& right) {
    return left.origin.x == right.origin.x && left.origin.y == right.origin.y &&
           left.size.width == right.size.width && left.size.height == right.size.height;
}

void retainView(std::int64_t handle) {
    objc::send<id>(objc::toId(handle), "retain"_sel);
}

void releaseView(std::int64_t handle) {
    objc::send<void>(objc::toId(handle), "release"_sel);
}

} // namespace

// One ended scope waiting to play or playing. Its group's completion block holds it, so its own handler runs
// when its own group has finished.
struct VqControlAnimator::Record : rendo::Object {
    double duration { 0 };
    rendo::String timingFunction;
    rendo::String identifier;
    std::vector<std::pair<std::int64_t, NSAnimateSettings>> items;
    completionHandlerDelegate completionHandler;

    void groupFinished() { animationCallBack(std::static_pointer_cast<Record>(shared_from_this())); }
};

struct VqControlAnimator::Shared {
    std::weak_ptr<VqControlAnimator> currentAnimator;
    bool debugAnimations { false };
    rendo::String defaultTimingFunction;
    double defaultAnimationDuration { 0.3 };
    // Oldest first.
    std::vector<rendo::Ref<Record>> queuedAnimations;
    std::vector<rendo::Ref<Record>> runningAnimations;
    rendo::Ref<rendo::Timer> animTimer;
};

VqControlAnimator::Shared& VqControlAnimator::shared() {
    static Shared state;
    return state;
}

VqControlAnimator::VqControlAnimator(const rendo::String& identifier) {
    if (animationIsOn()) {
        objc::send<void>(AppKit::NSAnimationContextClass(), "beginGrouping"_sel);
        m_createdGroup = true;
    }
    Shared& state = shared();
    if (state.defaultTimingFunction.IsEmpty())
        state.defaultTimingFunction = "default";
    setTimingFunction(state.defaultTimingFunction);
    setDuration(state.defaultAnimationDuration);
    m_identifier = identifier;
}

VqControlAnimator::~VqControlAnimator() {
    rendo::runReportingExceptions([this] { endScope(); });
    Shared& state = shared();
    if (state.currentAnimator.expired())
        state.currentAnimator.reset();
}

rendo::Ref<VqControlAnimator> VqControlAnimator::currentAnimator() {
    Shared& state = shared();
    if (rendo::Ref<VqControlAnimator> live = state.currentAnimator.lock()) {
        live->m_debugInfo = "sharedFromCurrentAnimator";
        return live;
    }
    auto scope = rendo::New<VqControlAnimator>("VqControlAnimator.currentAnimator.Get");
    state.currentAnimator = scope;
    scope->m_debugInfo = "createdFromCurrentAnimator";
    return scope;
}

void VqControlAnimator::registerView(std::int64_t handle, std::int64_t options) {
    if (!handle)
        return;
    id view = objc::toId(handle);
    NSAnimateSettings settings;
    settings.startFrame = objc::send<NSRect>(view, "frame"_sel);
    settings.startAlpha = objc::send<double>(view, "alphaValue"_sel);
    settings.startBounds = objc::send<NSRect>(view, "bounds"_sel);
    settings.animateFlags = static_cast<std::uint8_t>(options & 0xFF);
    if (!m_localRegistry.contains(handle))
        retainView(handle);
    m_localRegistry[handle] = settings;
}

void VqControlAnimator::registerView(const rendo::Ref<rendo::RectControl>& control, std::int64_t options) {
    if (control)
        registerView(control->Handle(), options);
}

void VqControlAnimator::registerView(const rendo::Ref<rendo::ContainerControl>& container,
                                     std::int64_t options) {
    if (container)
        registerView(container->Handle(), options);
}

void VqControlAnimator::setDuration(double seconds) {
    m_duration = rendo::Keyboard::AsyncOptionKey() ? seconds * 10 : seconds;
    if (m_duration > 0)
        objc::send<void>(currentAnimationContext(), "setDuration:"_sel, m_duration);
}

void VqControlAnimator::setTimingFunction(const rendo::String& name) {
    m_timingFunction = name;
    objc::send<void>(currentAnimationContext(), "setTimingFunction:"_sel, timingFunctionNamed(name));
}

id VqControlAnimator::timingFunctionNamed(const rendo::String& name) {
    Class functions = CoreAnimation::CAMediaTimingFunctionClass();
    if (name == "VqAnimationTimingEaseOutBack")
        return objc::send<id>(functions, "functionWithControlPoints::::"_sel, 0.34f, 1.56f, 0.64f, 1.0f);
    return objc::send<id>(functions, "functionWithName:"_sel, Foundation::NSString(name));
}

bool VqControlAnimator::hasQueuedAnimations() {
    return !shared().queuedAnimations.empty();
}

bool VqControlAnimator::debugAnimations() {
    return shared().debugAnimations;
}

void VqControlAnimator::setDebugAnimations(bool on) {
    shared().debugAnimations = on;
}

const rendo::String& VqControlAnimator::defaultTimingFunction() {
    return shared().defaultTimingFunction;
}

void VqControlAnimator::setDefaultTimingFunction(const rendo::String& name) {
    shared().defaultTimingFunction = name;
}

double VqControlAnimator::defaultAnimationDuration() {
    return shared().defaultAnimationDuration;
}

void VqControlAnimator::setDefaultAnimationDuration(double seconds) {
    shared().defaultAnimationDuration = seconds;
}

rendo::String VqControlAnimator::shownIdentifier() const {
    if (rendo::Trim(m_identifier).IsEmpty())
        return "no-id: " + rendo::Str(rendo::Ticks());
    return m_identifier;
}

// Puts every changed view back to its start values, so that playback moves it from there to where the caller
// put it.
void VqControlAnimator::endScope() {
    if (m_createdGroup)
        objc::send<void>(AppKit::NSAnimationContextClass(), "endGrouping"_sel);
    std::map<std::int64_t, NSAnimateSettings> registry = std::exchange(m_localRegistry, {});
    if (!animationIsOn()) {
        for (const auto& entry : registry)
            releaseView(entry.first);
        return;
    }
    if (registry.empty())
        return;
    auto record = rendo::New<Record>();
    for (auto& [handle, settings] : registry) {
        id view = objc::toId(handle);
        settings.endFrame = objc::send<NSRect>(view, "frame"_sel);
        settings.endAlpha = objc::send<double>(view, "alphaValue"_sel);
        settings.endBounds = objc::send<NSRect>(view, "bounds"_sel);
        if (!sameRect(settings.startFrame, settings.endFrame) || (settings.animateFlags & kAnimateFrame)) {
            settings.animateFlags =
                static_cast<std::uint8_t>(KIVO::setBit(settings.animateFlags, kAnimateFrame, true));
            objc::send<void>(view, "setFrame:"_sel, settings.startFrame);
        }
        if (settings.startAlpha != settings.endAlpha || (settings.animateFlags & kAnimateAlpha)) {
            settings.animateFlags =
                static_cast<std::uint8_t>(KIVO::setBit(settings.animateFlags, kAnimateAlpha, true));
            objc::send<void>(view, "setAlphaValue:"_sel, settings.startAlpha);
        }
        if (settings.animateFlags & kAnimateBounds)
            objc::send<void>(view, "setBounds:"_sel, settings.startBounds);
        if (settings.animateFlags)
            record->items.emplace_back(handle, settings);
        else
            releaseView(handle);
    }
    if (record->items.empty()) {
        if (debugAnimations())
            rendo::System::DebugLog("VqControlAnimator.skip \"" + shownIdentifier() +
                                    "\" animation as no items changed");
        return;
    }
    record->duration = m_duration;
    record->timingFunction = m_timingFunction;
    record->identifier = shownIdentifier();
    record->completionHandler = m_completionHandler;
    shared().queuedAnimations.push_back(record);
    startTimer();
}

void VqControlAnimator::startTimer() {
    Shared& state = shared();
    if (state.animTimer)
        return;
    state.animTimer = rendo::New<rendo::Timer>();
    state.animTimer->setPeriod(1);
    state.animTimer->setRunMode(rendo::Timer::RunModes::Single);
    rendo::AddHandler(state.animTimer->Action, [] { timerFired(); });
}

// Each record leaves the queue before it plays, so one that fails half-way is never played twice. Records
// queued while these play (a scope ended by a view's change) play in this pass too.
void VqControlAnimator::timerFired() {
    Shared& state = shared();
    rendo::Ref<rendo::Timer> timer = std::move(state.animTimer);
    rendo::RemoveHandler(timer->Action);
    timer->setRunMode(rendo::Timer::RunModes::Off);
    while (!state.queuedAnimations.empty()) {
        rendo::Ref<Record> record = state.queuedAnimations.front();
        state.queuedAnimations.erase(state.queuedAnimations.begin());
        playRecord(record);
    }
}

void VqControlAnimator::playRecord(const rendo::Ref<Record>& record) {
    Class contexts = AppKit::NSAnimationContextClass();
    objc::send<void>(contexts, "beginGrouping"_sel);
    id context = objc::send<id>(contexts, "currentContext"_sel);
    objc::send<void>(context, "setDuration:"_sel, record->duration);
    auto completion =
        rendo::New<rendo::ObjCBlock>(completionHandlerDelegate::Bind(record, &Record::groupFinished));
    objc::send<void>(context, "setCompletionHandler:"_sel, completion->Handle());
    objc::send<void>(context, "setTimingFunction:"_sel, timingFunctionNamed(record->timingFunction));
    for (const auto& [handle, settings] : record->items) {
        id view = objc::toId(handle);
        objc::send<void>(objc::send<id>(view, "layer"_sel), "removeAllAnimations"_sel);
        if (settings.animateFlags & kAnimateFrame)
            objc::send<void>(objc::send<id>(view, "animator"_sel), "setFrame:"_sel, settings.endFrame);
        if (settings.animateFlags & kAnimateAlpha)
            objc::send<void>(objc::send<id>(view, "animator"_sel), "setAlphaValue:"_sel, settings.endAlpha);
        if (settings.animateFlags & kAnimateBounds)
            objc::send<void>(objc::send<id>(view, "animator"_sel), "setBounds:"_sel, settings.endBounds);
        releaseView(handle);
    }
    shared().runningAnimations.push_back(record);
    if (debugAnimations())
        rendo::System::DebugLog("VqControlAnimator.start \"" + record->identifier + "\" " +
                                record->timingFunction + " " + rendo::Str(record->items.size()) + " items");
    objc::send<void>(contexts, "endGrouping"_sel);
}

void VqControlAnimator::animationCallBack(const rendo::Ref<Record>& record) {
    auto& running = shared().runningAnimations;
    auto found = std::find(running.begin(), running.end(), record);
    if (found == running.end())
        return;
    running.erase(found);
    if (debugAnimations())
        rendo::System::DebugLog("VqControlAnimator.ended \"" + record->identifier + "\".");
    if (record->completionHandler)
        record->completionHandler();
}
