#pragma once

// The application-wide interface settings: whether the interface animates, whether icons are drawn
// in full colour, whether a control shows a dark appearance, and the pinstripe background.
//
// The two switches live in the application's user defaults, so every read sees a change at once and
// they persist across launches. Each setter announces its switch through the notification centre on
// every assignment, changed or not; listeners run after the setter returned, with the defaults
// already holding the new value:
//
//   animationDisabledForApplication: "animationDisabledForThisApplication", False when absent,
//     announced as "VqApplication.applicationAnimation.changed"
//   fullColorIconsUsersChoice: "KIVO.fullColorIconsUse", False when absent,
//     announced as "VqApplicationUseFullColorIconsInsteadOfGrey"
//
// Setting the animation switch to False removes its key, so the default (animation on) applies
// again; the icon choice stores False. Both notifications carry the assigned Boolean and a Nil
// sender. The operations take the application object as the framework's extensions do, but never
// read it. Main thread only.

#include "platform/rendo/app/Application.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/ui/RectControl.h"
#include "platform/rendo/ui/Window.h"

#include <cstdint>

namespace KIVO {

// True when the interface may animate: the system's reduce-motion option is off and the application's
// own switch does not turn animation off. The switch is not read while the option is on.
bool animationUse(const rendo::Ref<rendo::Application>& application);
// The system's reduce-motion option; off on a system whose workspace does not know it.
bool animationDisabledSystemWise(const rendo::Ref<rendo::Application>& application);

bool animationDisabledForApplication(const rendo::Ref<rendo::Application>& application);
void setAnimationDisabledForApplication(const rendo::Ref<rendo::Application>& application, bool value);

bool fullColorIconsUsersChoice(const rendo::Ref<rendo::Application>& application);
void setFullColorIconsUsersChoice(const rendo::Ref<rendo::Application>& application, bool value);

// Toolbar icons are in full colour before macOS 11, always; from 11 on as the user chose.
bool fullColorToolbarIconsShouldUse(const rendo::Ref<rendo::Application>& application);

// Whether the control's native view has a dark appearance (its name holds "Dark"). The first call
// fixes, for the run, whether views are asked for "effectiveAppearance" or, where the first control's
// view does not answer it, "appearance". A control without a native view is not dark;
// NilObjectException for Nil.
bool isDark(const rendo::Ref<rendo::RectControl>& control);

// Paints the pinstripes over the whole of `g`, a graphics of the window's Paint: lines 2 points thick
// every 4 points from offset mod 4 down to the graphics' height included, nearly clear white, still
// fainter in a dark appearance. The window's appearance is asked with appearanceFunctionSelector
// (KitState.h). NilObjectException for a Nil window or graphics.
void pinstripesForContentDraw(const rendo::Ref<rendo::Window>& window, const rendo::Ref<rendo::Graphics>& g,
                              std::int64_t offset);

} // namespace KIVO
