// NSAnimationContext: the per-thread stack of animation groups. Each group carries its duration,
// timing function and completion handler; the handler runs when the group has ended and the
// animations started in it have ended (AnimationGroups.h).

#include "platform/cocoa/appkit/AppKitHooks.h"
#include "platform/cocoa/appkit/animation/AnimationGroups.h"
#include "platform/objc/ObjC.h"

#include <QTimer>

#include <vector>

namespace {

using cocoa::appkit::AnimationGroupProgress;

constexpr double kDefaultDuration = 0.25;

struct AnimationContext {
    double duration = kDefaultDuration;
    cocoa::Retained timingFunction;
    cocoa::Retained completionHandler;
    bool allowsImplicitAnimation = false;
    // Null for the context outside any group.
    std::shared_ptr<AnimationGroupProgress> progress;
};

objc::Ivars<AnimationContext> s_context;
Class s_class = nullptr;

// The thread's open groups, innermost last; the bottom one is the context outside any group.
std::vector<cocoa::Retained>& groups() {
    thread_local std::vector<cocoa::Retained> stack;
    if (stack.empty())
        stack.push_back(cocoa::Retained::adopt(objc_msgSend<id>(s_class, "new"_sel)));
    return stack;
}

void beginGrouping(id, SEL) {
    const AnimationContext& outer = s_context(groups().back().get());
    id group = objc_msgSend<id>(s_class, "new"_sel);
    s_context(group).duration = outer.duration;
    s_context(group).allowsImplicitAnimation = outer.allowsImplicitAnimation;
    s_context(group).progress = std::make_shared<AnimationGroupProgress>();
    groups().push_back(cocoa::Retained::adopt(group));
}

// An end without a matching begin is ignored, as AppKit does.
void endGrouping(id, SEL) {
    if (groups().size() < 2)
        return;
    cocoa::Retained group = groups().back();
    groups().pop_back();
    AnimationContext& context = s_context(group.get());
    context.progress->close(context.completionHandler);
}

void runGroup(id cls, SEL, id changes, id completion) {
    beginGrouping(cls, nullptr);
    id context = groups().back().get();
    if (completion)
        s_context(context).completionHandler = cocoa::Retained(completion);
    objc::invokeBlock<void>(changes, context);
    endGrouping(cls, nullptr);
}

void registerAnimationContext() {
    s_class =
        objc::ClassBuilder("NSAnimationContext", "NSObject")
            .storage(s_context)
            .classMethod("currentContext", [](id, SEL) { return groups().back().get(); })
            .classMethod("beginGrouping", &beginGrouping)
            .classMethod("endGrouping", &endGrouping)
            .classMethod("runAnimationGroup:completionHandler:", &runGroup)
            .classMethod("runAnimationGroup:",
                         [](id cls, SEL, id changes) { runGroup(cls, nullptr, changes, nil); })
            .method("duration", [](id self, SEL) { return s_context(self).duration; })
            .method("setDuration:", [](id self, SEL, double seconds) { s_context(self).duration = seconds; })
            .method("timingFunction", [](id self, SEL) { return s_context(self).timingFunction.get(); })
            .method(
                "setTimingFunction:",
                [](id self, SEL, id function) { s_context(self).timingFunction = cocoa::Retained(function); })
            .method("completionHandler", [](id self, SEL) { return s_context(self).completionHandler.get(); })
            .method(
                "setCompletionHandler:",
                [](id self, SEL, id block) { s_context(self).completionHandler = cocoa::Retained(block); })
            .method("allowsImplicitAnimation",
                    [](id self, SEL) { return BOOL(s_context(self).allowsImplicitAnimation); })
            .method("setAllowsImplicitAnimation:",
                    [](id self, SEL, BOOL allows) { s_context(self).allowsImplicitAnimation = allows; })
            .registerClass();
}

objc::ClassLoader s_nsAnimationContextLoader { objc::LoadOrder::AppKit, &registerAnimationContext };

} // namespace

namespace cocoa::appkit {

void AnimationGroupProgress::animationEnded() {
    --m_running;
    completeWhenDone();
}

void AnimationGroupProgress::close(cocoa::Retained completionHandler) {
    m_closed = true;
    m_completionHandler = std::move(completionHandler);
    completeWhenDone();
}

// Always on a later turn: an animation ends inside whatever setter took it over, and the handler must
// not run inside someone else's change.
void AnimationGroupProgress::completeWhenDone() {
    if (!m_closed || m_running > 0 || !m_completionHandler)
        return;
    QTimer::singleShot(0, [handler = std::move(m_completionHandler)] {
        cocoa::runReporting([&handler] { objc::invokeBlock<void>(handler.get()); });
    });
}

CurrentAnimationSettings currentAnimationSettings() {
    const AnimationContext& context =
        s_context(objc::send<id>(objc_getClass("NSAnimationContext"), "currentContext"_sel));
    return { context.duration, context.timingFunction.get(), context.progress };
}

} // namespace cocoa::appkit
