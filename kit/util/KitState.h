#pragma once

// Module state of the kit that its start-up (KitStartup.h) sets once per launch and everything reads
// directly. Each starts at its type's zero value; nothing before the start-up relies on it.

#include "bridge/core/OSVersionFlags.h"
#include "platform/objc/Types.h"

namespace KIVO {

// Whether windows paint the pinstripe background (the user default "drawPinStrips"); windows that
// offer the choice change it later.
extern bool pinstripesShouldDraw;
// What a window or view is sent, through performSelector:, for its appearance object:
// "effectiveAppearance" where the application answers it, else "appearance"; nil before start-up.
extern SEL appearanceFunctionSelector;

} // namespace KIVO
