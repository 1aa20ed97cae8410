#pragma once

// AppKit's workspace and desktop services (NSWorkspace, NSRunningApplication, NSSharingService,
// NSSharingServicePicker, NSHapticFeedbackManager, NSDocumentController, NSUserNotificationCenter)
// are runtime classes reached by message sends. They stand on the freedesktop services of the
// session bus (notifications, org.freedesktop.FileManager1, the settings portal), each optional,
// on the applications' desktop entries and on the icon theme. These hooks let tests put a private
// bus and a recorder of started programs in their place.

#include <functional>
#include <string>
#include <vector>

namespace cocoa {

// The D-Bus connection the services use, by the name it was opened with
// (QDBusConnection::connectToBus); an empty name returns to the session bus.
void setServicesBusForTesting(const std::string& connectionName);

// Starts a program: the command's first element is the program, the rest its arguments. Never a
// shell. Answers whether it started.
using ProgramStarter = std::function<bool(const std::vector<std::string>& command)>;
// Opens a URL with the desktop's handler for it. Answers whether that was done.
using URLOpener = std::function<bool(const std::string& url)>;

// Replace how programs are started and URLs opened; a null function restores the desktop's way.
void setProgramStarterForTesting(ProgramStarter starter);
void setURLOpenerForTesting(URLOpener opener);

} // namespace cocoa
