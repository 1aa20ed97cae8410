#include "platform/cocoa/appkit/windows/WindowChrome.h"

#include "platform/cocoa/appkit/AppKitConstants.h"

#include <algorithm>

namespace cocoa {

namespace {

double coveredHeight(NSUInteger styleMask, double chrome) {
    return styleMask & NSWindowStyleMaskFullSizeContentView ? 0 : chrome;
}

} // namespace

double titlebarHeight(NSUInteger styleMask, bool hasToolbar) {
    if (!(styleMask & NSWindowStyleMaskTitled) || (styleMask & NSWindowStyleMaskFullScreen))
        return 0;
    if (styleMask & NSWindowStyleMaskUtilityWindow)
        return kUtilityTitlebarHeight;
    return hasToolbar ? kUnifiedToolbarHeight : kTitlebarHeight;
}

NSRect contentRectForFrame(NSRect frame, NSUInteger styleMask, double chrome) {
    frame.size.height = std::max(0.0, frame.size.height - coveredHeight(styleMask, chrome));
    return frame;
}

NSRect frameRectForContent(NSRect content, NSUInteger styleMask, double chrome) {
    content.size.height += coveredHeight(styleMask, chrome);
    return content;
}

NSRect contentLayoutRect(NSSize frameSize, double chrome) {
    return NSMakeRect(0, 0, frameSize.width, std::max(0.0, frameSize.height - chrome));
}

} // namespace cocoa
