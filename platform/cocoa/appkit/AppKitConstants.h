#pragma once

// AppKit's numeric constants, with AppKit's values, as the stand-ins take and answer them.

#include "platform/objc/Types.h"

// Autoresizing masks (NSView)
inline constexpr NSUInteger NSViewNotSizable = 0;
inline constexpr NSUInteger NSViewMinXMargin = 1;
inline constexpr NSUInteger NSViewWidthSizable = 2;
inline constexpr NSUInteger NSViewMaxXMargin = 4;
inline constexpr NSUInteger NSViewMinYMargin = 8;
inline constexpr NSUInteger NSViewHeightSizable = 16;
inline constexpr NSUInteger NSViewMaxYMargin = 32;

// Ordering of views and windows
inline constexpr NSInteger NSWindowBelow = -1;
inline constexpr NSInteger NSWindowOut = 0;
inline constexpr NSInteger NSWindowAbove = 1;

// Rectangle edges (NSRectEdge)
inline constexpr NSInteger NSMinXEdge = 0;
inline constexpr NSInteger NSMinYEdge = 1;
inline constexpr NSInteger NSMaxXEdge = 2;
inline constexpr NSInteger NSMaxYEdge = 3;

// When a popover closes by itself (NSPopoverBehavior)
inline constexpr NSInteger NSPopoverBehaviorApplicationDefined = 0;
inline constexpr NSInteger NSPopoverBehaviorTransient = 1;
inline constexpr NSInteger NSPopoverBehaviorSemitransient = 2;

// Focus rings
inline constexpr NSUInteger NSFocusRingTypeDefault = 0;
inline constexpr NSUInteger NSFocusRingTypeNone = 1;
inline constexpr NSUInteger NSFocusRingTypeExterior = 2;

// Window style masks
inline constexpr NSUInteger NSWindowStyleMaskBorderless = 0;
inline constexpr NSUInteger NSWindowStyleMaskTitled = 1 << 0;
inline constexpr NSUInteger NSWindowStyleMaskClosable = 1 << 1;
inline constexpr NSUInteger NSWindowStyleMaskMiniaturizable = 1 << 2;
inline constexpr NSUInteger NSWindowStyleMaskResizable = 1 << 3;
inline constexpr NSUInteger NSWindowStyleMaskUtilityWindow = 1 << 4;
inline constexpr NSUInteger NSWindowStyleMaskUnifiedTitleAndToolbar = 1 << 12;
inline constexpr NSUInteger NSWindowStyleMaskHUDWindow = 1 << 13;
inline constexpr NSUInteger NSWindowStyleMaskFullScreen = 1 << 14;
inline constexpr NSUInteger NSWindowStyleMaskFullSizeContentView = 1 << 15;

// Window title, levels, behaviours
inline constexpr NSInteger NSWindowTitleVisible = 0;
inline constexpr NSInteger NSWindowTitleHidden = 1;
inline constexpr NSInteger NSNormalWindowLevel = 0;
inline constexpr NSInteger NSFloatingWindowLevel = 3;
inline constexpr NSInteger NSModalPanelWindowLevel = 8;
inline constexpr NSUInteger NSWindowCollectionBehaviorFullScreenPrimary = 1 << 7;
inline constexpr NSUInteger NSWindowCollectionBehaviorFullScreenAuxiliary = 1 << 8;
inline constexpr NSUInteger NSWindowCollectionBehaviorFullScreenNone = 1 << 9;
inline constexpr NSUInteger NSWindowOcclusionStateVisible = 1 << 1;
inline constexpr NSInteger NSWindowTabbingModeAutomatic = 0;
inline constexpr NSInteger NSWindowTabbingModePreferred = 1;
inline constexpr NSInteger NSWindowTabbingModeDisallowed = 2;
inline constexpr NSInteger NSWindowAnimationBehaviorDefault = 0;
inline constexpr NSInteger NSWindowToolbarStyleAutomatic = 0;

// Standard window buttons
inline constexpr NSInteger NSWindowCloseButton = 0;
inline constexpr NSInteger NSWindowMiniaturizeButton = 1;
inline constexpr NSInteger NSWindowZoomButton = 2;
inline constexpr NSInteger NSWindowDocumentIconButton = 4;

// Modal responses and full-screen presentation options
inline constexpr NSInteger NSModalResponseStop = 1000;
inline constexpr NSUInteger NSApplicationPresentationAutoHideDock = 1 << 0;
inline constexpr NSUInteger NSApplicationPresentationAutoHideMenuBar = 1 << 2;
inline constexpr NSUInteger NSApplicationPresentationFullScreen = 1 << 10;

// Event types
inline constexpr NSUInteger NSEventTypeLeftMouseDown = 1;
inline constexpr NSUInteger NSEventTypeLeftMouseUp = 2;
inline constexpr NSUInteger NSEventTypeRightMouseDown = 3;
inline constexpr NSUInteger NSEventTypeRightMouseUp = 4;
inline constexpr NSUInteger NSEventTypeMouseMoved = 5;
inline constexpr NSUInteger NSEventTypeLeftMouseDragged = 6;
inline constexpr NSUInteger NSEventTypeRightMouseDragged = 7;
inline constexpr NSUInteger NSEventTypeMouseEntered = 8;
inline constexpr NSUInteger NSEventTypeMouseExited = 9;
inline constexpr NSUInteger NSEventTypeKeyDown = 10;
inline constexpr NSUInteger NSEventTypeKeyUp = 11;
inline constexpr NSUInteger NSEventTypeFlagsChanged = 12;
inline constexpr NSUInteger NSEventTypeRotate = 18;
inline constexpr NSUInteger NSEventTypeScrollWheel = 22;
inline constexpr NSUInteger NSEventTypeOtherMouseDown = 25;
inline constexpr NSUInteger NSEventTypeOtherMouseUp = 26;
inline constexpr NSUInteger NSEventTypeOtherMouseDragged = 27;
inline constexpr NSUInteger NSEventTypeMagnify = 30;
inline constexpr NSUInteger NSEventTypeSmartMagnify = 32;

// Event masks: one bit per event type
constexpr NSUInteger NSEventMaskFromType(NSUInteger type) {
    return NSUInteger(1) << type;
}
inline constexpr NSUInteger NSEventMaskScrollWheel = NSUInteger(1) << NSEventTypeScrollWheel;
inline constexpr NSUInteger NSEventMaskAny = ~NSUInteger(0);

// Modifier flags
inline constexpr NSUInteger NSEventModifierFlagCapsLock = 1 << 16;
inline constexpr NSUInteger NSEventModifierFlagShift = 1 << 17;
inline constexpr NSUInteger NSEventModifierFlagControl = 1 << 18;
inline constexpr NSUInteger NSEventModifierFlagOption = 1 << 19;
inline constexpr NSUInteger NSEventModifierFlagCommand = 1 << 20;
inline constexpr NSUInteger NSEventModifierFlagNumericPad = 1 << 21;
inline constexpr NSUInteger NSEventModifierFlagDeviceIndependentFlagsMask = 0xffff0000UL;

// Gesture and scroll phases
inline constexpr NSUInteger NSEventPhaseNone = 0;
inline constexpr NSUInteger NSEventPhaseBegan = 1 << 0;
inline constexpr NSUInteger NSEventPhaseStationary = 1 << 1;
inline constexpr NSUInteger NSEventPhaseChanged = 1 << 2;
inline constexpr NSUInteger NSEventPhaseEnded = 1 << 3;
inline constexpr NSUInteger NSEventPhaseCancelled = 1 << 4;

// Event subtypes: a scroll with gesture phases comes from a touch device.
inline constexpr short NSEventSubtypeMouseEvent = 0;
inline constexpr short NSEventSubtypeTabletPoint = 1;

// Appearance names
inline constexpr const char* NSAppearanceNameAqua = "NSAppearanceNameAqua";
inline constexpr const char* NSAppearanceNameDarkAqua = "NSAppearanceNameDarkAqua";
inline constexpr const char* NSAppearanceNameVibrantLight = "NSAppearanceNameVibrantLight";
inline constexpr const char* NSAppearanceNameVibrantDark = "NSAppearanceNameVibrantDark";
