#pragma once

// The process's private temporary folder, shared by Foundation's temporaryDirectory and the
// framework's SpecialFolder.Temporary. It is made on first use in $TMPDIR (when that is an absolute
// path), else in /tmp, exclusively and with mode 0700 (mkdtemp), so no other user can have planted
// it; it is removed with its contents when the process that made it exits, never by a forked child.

#include <filesystem>

namespace cocoa {

struct ProcessTemporaryFolder {
    // Empty when no folder could be made.
    std::filesystem::path path;
    // Why not: errno of the first place tried, and that place.
    int error = 0;
    std::filesystem::path firstPlace;
};

// Thread-safe; the folder is made once.
const ProcessTemporaryFolder& processTemporaryFolder();

} // namespace cocoa
