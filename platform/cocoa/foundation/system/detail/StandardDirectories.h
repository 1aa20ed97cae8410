#pragma once

// The folders of NSSearchPathDirectory at their Linux places (the table in NSFileManager.h), read
// from the environment on every call so a changed $HOME or $XDG_… takes effect at once.

#include "platform/cocoa/foundation/system/NSFileManager.h"

#include <QString>

namespace cocoa::detail {

// $XDG_<variable>, else $HOME/<fallback>; a value that is not an absolute path counts as unset.
QString baseDirectory(const char* variable, const char* fallback);

// The user's folder of `directory`; a null QString when the user's domain has none.
QString userDirectory(NSSearchPathDirectory directory);

// A new private folder (mode 0700, made exclusively) on the file system of `destination`: beside
// it when its folder can be written, else in the temporary folder when that lies on the same file
// system. A null QString and errno when neither can be had.
QString makeReplacementDirectory(const QString& destination);

// The process's private temporary folder, made on first use and removed when the process exits.
QString temporaryDirectory();

QString homeDirectory();

} // namespace cocoa::detail
