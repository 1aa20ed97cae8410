#pragma once

// Holding Command and Option (Control and Alt here) while the application starts offers to delete
// all of its preferences. The first step of the application's Open, before the kit's start-up
// (KitStartup.h), so a reset holds for the whole launch.
//
// Only with both keys held (Option is not asked unless Command is) the application-modal question
// is shown; on "Reset" the application's whole user-defaults domain goes, through
// "/usr/bin/defaults delete <bundle identifier>" (the platform's defaults tool). When that fails, one
// log line with the tool's output; the user sees nothing either way. In every case the user
// defaults are synchronised afterwards. Exceptions of the dialog and the shell go on to the caller.
// Main thread.

namespace KIVO {

void checkForHardReset();

} // namespace KIVO
