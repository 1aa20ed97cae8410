#pragma once

// AppKit's controls (NSControl.cpp): NSCell, NSControl and the standard controls built on it, and the
// segmented control and the scroller, which register with them so that it comes after NSControl.

namespace cocoa::appkit {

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
