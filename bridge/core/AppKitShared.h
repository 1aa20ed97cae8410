#pragma once

// AppKit classes and singletons that code all over the system reads directly. They hold 0 until
// `init` runs at the kit's start-up, and keep their values for the process; the module retains none
// of them. A class the platform lacks stays 0, and messages to it answer nil, 0 or NO.

#include "platform/objc/ObjC.h"

namespace AppKit {

extern Class NSGraphicsContextClass;
extern Class NSColorSpaceClass;
extern Class NSColorClass;
extern Class NSViewClass;
extern Class NSImageClass;
// Each singleton under the two names the system reads it by.
extern id NSWorkspaceSharedWorkspace;
extern id NSWorkspace_sharedWorkspace;
extern id NSApplicationSharedApplication;
extern id NSApplication_sharedApplication;
// The colour of separator lines on the running system, chosen once by `init`.
extern id NSColor_seperatorColorToUse;

// Fills the properties above. Reads KIVO::operatingSystemisAtLeastMojave, so the kit's start-up sets
// the OS-version flags first.
void init();

} // namespace AppKit
