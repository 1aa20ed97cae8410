#pragma once

// What a text view's last readRTFDFromFile: changed in the text so that the view shows it in about a
// second (words broken, paragraphs divided, fonts or tab stops past the bounds left out), one
// sentence each, for the page that imported it to tell the user. Empty when the read changed nothing
// or failed.

#include "platform/objc/Types.h"

#include <string>
#include <vector>

namespace cocoa::appkit {

std::vector<std::string> rtfdReadChanges(id textView);

} // namespace cocoa::appkit
