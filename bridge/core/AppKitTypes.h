#pragma once

// The AppKit values the whole system passes around, with AppKit's own numbers, so they go to and
// come from AppKit unchanged; the scroller styles Hybrid and Automatic are the kit's own.

#include "platform/rendo/core/Delegate.h"

#include <cstdint>

namespace AppKit {

// The button an alert or panel was closed with.
enum class NSModalResponse : std::int64_t {
    FirstButton = 1000,  // the alert's action button
    SecondButton = 1001, // cancel
    ThirdButton = 1002,  // alternate action
};

enum class NSScrollerStyleValue : std::int64_t {
    Legacy = 0,  // beside the content, track drawn
    Overlay = 1, // over the content, no track
    Hybrid = 2,  // beside the content, no track
    // Overlay while the system prefers overlay scrollers, else Legacy; follows the system's changes.
    Automatic = 3,
};

// 14, 16, 19 and 20 are not used.
enum class NSVisualEffectMaterialValue : std::int64_t {
    appearanceBased = 0,
    light = 1,
    dark = 2,
    titlebar = 3,
    selection = 4,
    menu = 5,
    popover = 6,
    sidebar = 7,
    mediumLight = 8,
    ultraDark = 9,
    header = 10,
    sheet = 11,
    windowBackground = 12,
    HUDWindow = 13,
    fullscreenUI = 15,
    toolTip = 17,
    contentBackground = 18,
    underWindowBackground = 21,
    underPageBackground = 22,
};

enum class NSVisualEffectViewBlendingModeValue : std::int64_t {
    behindWindow = 0,
    withinWindow = 1,
};

enum class NSVisualEffectViewStateValue : std::int64_t {
    followsWindowActiveState = 0,
    active = 1,
    inactive = 2,
};

enum class NSControlSizeValue : std::int64_t {
    regular = 0,
    small = 1,
    mini = 2,
    large = 3,
};

enum class NSCompositingOperation : std::int64_t {
    clear = 0,
    copy = 1,
    sourceOver = 2,
    sourceIn = 3,
    sourceOut = 4,
    sourceAtop = 5,
};

enum class NSHapticFeedbackPattern : std::int64_t {
    generic = 0,
    alignment = 1,
    levelChange = 2,
};

enum class NSHapticFeedbackPerformanceTime : std::uint64_t {
    defaultTime = 0,
    now = 1,
    drawCompleted = 2,
};

// Receives the response of an alert shown as a sheet (NSAlert_beginSheetModalForWindow).
using NSAlert_completionHandler = rendo::Delegate<void(NSModalResponse)>;

} // namespace AppKit

// What answers for a kit scroller: whether its track is drawn and which style it shows. Scrollers
// whose style is Automatic are sent styleSet(Automatic) again when the system's preference changes.
class NSScrollerDelegate {
public:
    virtual ~NSScrollerDelegate() = default;
    // False leaves the scroller's knob slot undrawn.
    virtual bool shouldDrawTrack() = 0;
    virtual AppKit::NSScrollerStyleValue styleGet() = 0;
    virtual void styleSet(AppKit::NSScrollerStyleValue style) = 0;
};
