#include "demo/pages/appearance/VqCanvasThemeAware.h"

#include "bridge/appkit/AppKitViews.h"
#include "bridge/hooks/RendoCanvasDelegates.h"
#include "kit/util/KitState.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/core/TextFunctions.h"

namespace {

// The selector the kit's start-up chose; before it ran, the one every supported system answers.
SEL appearanceSelector() {
    return KIVO::appearanceFunctionSelector ? KIVO::appearanceFunctionSelector : "effectiveAppearance"_sel;
}

} // namespace

void VqCanvasThemeAware::onOpen() {
    auto self = std::static_pointer_cast<VqCanvasThemeAware>(shared_from_this());
    RendoCanvasDelegates::registerDelegateForCanvas(self, self);
    Canvas::onOpen();
    viewDidChangeEffectiveAppearance(Handle());
}

void VqCanvasThemeAware::onClose() {
    RendoCanvasDelegates::unregisterCanvas(std::static_pointer_cast<rendo::Canvas>(shared_from_this()));
    Canvas::onClose();
}

// Without an appearance the canvas is neither dark nor vibrant. The view's own vibrancy is asked
// only under an appearance that allows it.
void VqCanvasThemeAware::viewDidChangeEffectiveAppearance(std::int64_t) {
    id appearance = objc::send<id>(objc::toId(Handle()), "performSelector:"_sel, appearanceSelector());
    auto self = std::static_pointer_cast<rendo::RectControl>(shared_from_this());
    mThemeIsVibrant =
        appearance && objc::send<BOOL>(appearance, "allowsVibrancy"_sel) && AppKit::allowsVibrancy(self);
    const rendo::String name = appearance ? cocoa::toStdString(objc::send<id>(appearance, "name"_sel)) : "";
    mThemeIsDark = rendo::InStr(name, "Dark") > 0;
    onAppearanceChanged();
    Invalidate(false);
}
