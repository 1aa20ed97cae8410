#pragma once

// What a text view's last readRTFDFromFile: changed in how the text shows so that the view shows it
// in about a second (words broken, paragraphs divided, fonts or tab stops past the bounds not
// shown), one sentence each, for the page that imported it to tell the user; writeRTFDToFile: saves
// the file's own text and formats all the same. Empty when the read changed nothing or failed.

#include "platform/objc/Types.h"

#include <string>
#include <vector>

namespace cocoa::appkit {

std::vector<std::string> rtfdReadChanges(id textView);

} // namespace cocoa::appkit
