#pragma once

// What a text view's last readRTFDFromFile: changed in how the text shows so that the view shows it
// in about a second (words broken, paragraphs divided, fonts or tab stops past the bounds not
// shown), one sentence each, for the page that imported it to tell the user; writeRTFDToFile: saves
// the file's own text and formats all the same. Empty when the read changed nothing or failed.

#include "platform/objc/Types.h"

#include <functional>
#include <string>
#include <vector>

namespace cocoa::appkit {

std::vector<std::string> rtfdReadChanges(id textView);

// For tests: the steps of a package save at which a test may stop or interfere with it, each with the
// name of the folder beside the package concerned: its building folder made (empty), the new package
// swapped in (the old one now under the building name), a killed save's leftover proven and locked,
// before it is removed.
enum class SaveStep { FolderMade, Swapped, LeftoverFound };
using SaveStepHook = std::function<void(SaveStep, const std::string& name)>;
void setSaveStepHookForTesting(SaveStepHook hook);

} // namespace cocoa::appkit
