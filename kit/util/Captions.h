#pragma once

// The kit's user-visible texts: each is looked up under "KIVO." and its own name in the application's
// localisations for the language given ("" for the user's), and falls back to its English text.
// Placeholders ("<appName>") are left for the caller to replace.

#include "platform/rendo/core/String.h"

namespace KIVO {

rendo::String kIOExceptionDialogExplainationIncorrectFilePermissions(const rendo::String& languageCode);

} // namespace KIVO
