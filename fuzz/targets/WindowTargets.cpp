// The target for window frames saved in the user defaults ("NSWindow Frame <name>"), which a window
// with an autosave name takes back at every launch.

#include "fuzz/Targets.h"

#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/cocoa/appkit/windows/SavedFrame.h"
#include "platform/cocoa/foundation/NSGeometry.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/objc/ObjC.h"
#include "tests/support/ObjCTestHelpers.h"

#include <cmath>
#include <string>

namespace kivo::fuzz {

namespace {

using test::classNamed;

constexpr double kMinimumSide = 150;

bool isUsable(NSRect frame) {
    const double reach = 2 * cocoa::kFarthestSavedPoint;
    for (double value : { frame.origin.x, frame.origin.y, frame.size.width, frame.size.height })
        if (!std::isfinite(value) || std::abs(value) > reach)
            return false;
    return frame.size.width >= kMinimumSide && frame.size.height >= kMinimumSide;
}

} // namespace

// The first byte chooses whether the frame is forced on the window; the rest is the entry. A damaged
// entry moves nothing, and any other brings the window back at a usable size within reach.
void fuzzSavedFrame(Input input) {
    objc::AutoreleasePool pool;
    const bool force = !input.empty() && (input.front() & 1);
    const std::string entry =
        input.empty() ? std::string()
                      : std::string(reinterpret_cast<const char*>(input.data() + 1), input.size() - 1);
    // The defaults hold text: bytes that are not UTF-8 make no string, and there is nothing to read.
    id text = objc::send<id>(classNamed("NSString"), "stringWithUTF8String:"_sel, entry.c_str());
    if (!text)
        return;
    id defaults = objc::send<id>(classNamed("NSUserDefaults"), "standardUserDefaults"_sel);
    id key = cocoa::makeNSString("NSWindow Frame Fuzzed");
    objc::send<void>(defaults, "setObject:forKey:"_sel, text, key);
    id window =
        objc::send<id>(objc::send<id>(classNamed("NSWindow"), "alloc"_sel),
                       "initWithContentRect:styleMask:backing:defer:"_sel, NSMakeRect(100, 100, 400, 300),
                       NSUInteger(NSWindowStyleMaskTitled | NSWindowStyleMaskResizable), NSUInteger(2), NO);
    objc::send<void>(window, "setMinSize:"_sel, NSMakeSize(kMinimumSide, kMinimumSide));
    const NSRect before = objc::send<NSRect>(window, "frame"_sel);
    const BOOL taken =
        objc::send<BOOL>(window, "setFrameUsingName:force:"_sel, cocoa::makeNSString("Fuzzed"), BOOL(force));
    const NSRect after = objc::send<NSRect>(window, "frame"_sel);
    if (!taken && !NSEqualRects(before, after))
        fail("saved-frame", "a refused entry moved the window");
    if (taken && !isUsable(after))
        fail("saved-frame", "a saved frame brought back a window out of reach or too small");
    objc::send<void>(window, "close"_sel);
    objc_release(window);
    objc::send<void>(defaults, "removeObjectForKey:"_sel, key);
}

} // namespace kivo::fuzz
