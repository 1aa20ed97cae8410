#include "kit/util/WindowCommands.h"

#include "bridge/core/CooperativeYield.h"
#include "bridge/support/UtilSupport.h"
#include "kit/util/Bits.h"
#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/core/Exceptions.h"

namespace KIVO {

rendo::Ref<rendo::Window> firstDocumentWindow(const rendo::Ref<rendo::Application>&) {
    auto application = rendo::App();
    for (std::int64_t index = 0; index < application->WindowCount(); ++index) {
        bridge::yieldToOtherThreads();
        auto window = std::dynamic_pointer_cast<rendo::Window>(application->Window(index));
        if (window && window->Type() == rendo::FrameTypes::Document)
            return window;
    }
    return nullptr;
}

bool isFullScreen(const rendo::Ref<rendo::Window>& window) {
    return hasBitSet(objc::send<NSUInteger>(nativeWindow(window), "styleMask"_sel),
                     NSWindowStyleMaskFullScreen);
}

void toggleFullScreen(const rendo::Ref<rendo::Window>& window) {
    id native = nativeWindow(window);
    if (!hasBitSet(objc::send<NSUInteger>(native, "collectionBehavior"_sel),
                   NSWindowCollectionBehaviorFullScreenNone))
        objc::send<void>(native, "toggleFullScreen:"_sel, nil);
}

} // namespace KIVO
