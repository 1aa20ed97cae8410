#pragma once

// The kit's start-up, once per launch from the application's Open, after the preference reset
// (PreferenceReset.h) and before any menu, window or run-time hook of the kit exists. In order:
//
// | step | what                                                                                    |
// |------|-----------------------------------------------------------------------------------------|
// | 1, 2 | the OS-version flags (KitState.h) from the running system's version number              |
// | 3    | the Foundation and AppKit bridge modules (AppKit's reads the Mojave flag)               |
// | 4    | each pair into the user defaults: Nil removes its key, a Boolean or a String is stored, |
// |      | any other value is skipped; not synchronised                                            |
// | 5    | the launch line "- launched version: <version>" through NSLog                           |
// | 6    | pinstripesShouldDraw from the user default "drawPinStrips"                              |
// | 7    | appearanceFunctionSelector: "effectiveAppearance" where the application answers it,     |
// |      | else "appearance"                                                                       |
//
// An exception in any step ends the start-up with the earlier steps' effects kept; a Nil pair
// raises NilObjectException when its turn comes. Main thread only.

#include "platform/rendo/core/Pair.h"

#include <initializer_list>

namespace KIVO {

void initWithArguments(std::initializer_list<rendo::Ref<rendo::Pair>> pairs);

} // namespace KIVO
