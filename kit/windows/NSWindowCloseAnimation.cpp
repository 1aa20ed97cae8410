#include "kit/windows/NSWindowCloseAnimation.h"

#include "bridge/core/AppKitAccessors.h"
#include "bridge/core/FoundationText.h"
#include "bridge/graphics/CoreAnimation.h"
#include "kit/util/InterfaceSettings.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/core/ObjCBlock.h"
#include "platform/rendo/ui/Window.h"

namespace KIVO {

namespace {

constexpr double kFadeSeconds = 0.3;

} // namespace

bool NSWindowCloseAnimation::shouldAnimate() const {
    rendo::Ref<rendo::Window> window = TrueWindow();
    if (!window || !window->Visible() || animated)
        return false;
    return KIVO::animationUse(rendo::App());
}

void NSWindowCloseAnimation::animate() {
    Class contexts = AppKit::NSAnimationContextClass();
    objc::send<void>(contexts, "beginGrouping"_sel);
    id context = objc::send<id>(contexts, "currentContext"_sel);
    objc::send<void>(context, "setDuration:"_sel, kFadeSeconds);
    objc::send<void>(context, "setTimingFunction:"_sel,
                     objc::send<id>(CoreAnimation::CAMediaTimingFunctionClass(), "functionWithName:"_sel,
                                    Foundation::NSString("default")));
    auto self = std::static_pointer_cast<NSWindowCloseAnimation>(shared_from_this());
    auto completion = rendo::New<rendo::ObjCBlock>(
        rendo::Delegate<void()>::WeakBind(self, &NSWindowCloseAnimation::animatinoComplete));
    objc::send<void>(context, "setCompletionHandler:"_sel, completion->Handle());
    if (rendo::Ref<rendo::Window> window = TrueWindow())
        objc::send<void>(objc::send<id>(objc::toId(window->Handle()), "animator"_sel), "setAlphaValue:"_sel,
                         0.0);
    objc::send<void>(contexts, "endGrouping"_sel);
}

bool NSWindowCloseAnimation::cancelClose(bool appQuitting) {
    if (appQuitting || !shouldAnimate())
        return false;
    animate();
    return true;
}

void NSWindowCloseAnimation::animatinoComplete() {
    rendo::Ref<rendo::Window> window = TrueWindow();
    if (!window)
        return;
    animated = true;
    window->close();
    if (window->isClosed())
        return;
    // A later check refused the close: the window stays, so it must be seen again and may fade the
    // next time.
    animated = false;
    objc::send<void>(objc::toId(window->Handle()), "setAlphaValue:"_sel, 1.0);
}

} // namespace KIVO
