#pragma once

// NSRunningApplication is a runtime class (NSRunningApplication.cpp). The current application is
// described by its main bundle (name, identifier, bundle URL of a <Name>.app); another process of
// the user counts as an application when its executable is the program of an installed desktop
// entry, which then gives its name, identifier and icon. Other applications cannot be activated,
// hidden or asked for their windows on Linux: those messages answer NO.

#include "platform/objc/Types.h"

#include <sys/types.h>

namespace cocoa::services {

// Autoreleased or shared; nil for a process of another user or one that is gone.
id currentApplication();
id applicationWithProcess(pid_t pid);
// The current application first, then the user's other processes that are applications.
id runningApplications();

} // namespace cocoa::services
