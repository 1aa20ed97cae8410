#pragma once

// AppKit's controls (NSControl.cpp): NSCell, NSControl and the standard controls built on it, and the
// segmented control and the scroller, which register with them so that it comes after NSControl.

#include "platform/objc/Types.h"

namespace cocoa::appkit {

// acceptsFirstResponder of a control a person works with the keyboard: only while it is enabled, as a
// disabled control is never a key view.
BOOL acceptsFocusWhenEnabled(id self, SEL);

void registerSegmentedControlClass();
void registerScrollerClass();
// NSButtonCell and NSButton (NSButton.cpp).
void registerButtonClasses();
// NSPopUpButton.cpp, after NSButton.
void registerPopUpButtonClass();
// NSSwitch.cpp and NSLevelIndicator.cpp.
void registerSwitchClass();
void registerLevelIndicatorClass();

} // namespace cocoa::appkit
