#include "bridge/core/AppKitShared.h"

#include "bridge/core/OSVersionFlags.h"

namespace AppKit {

Class NSGraphicsContextClass = nullptr;
Class NSColorSpaceClass = nullptr;
Class NSColorClass = nullptr;
Class NSViewClass = nullptr;
Class NSImageClass = nullptr;
id NSWorkspaceSharedWorkspace = nil;
id NSWorkspace_sharedWorkspace = nil;
id NSApplicationSharedApplication = nil;
id NSApplication_sharedApplication = nil;
id NSColor_seperatorColorToUse = nil;

void init() {
    NSGraphicsContextClass = NSClassFromString("NSGraphicsContext");
    NSColorSpaceClass = NSClassFromString("NSColorSpace");
    NSColorClass = NSClassFromString("NSColor");
    NSViewClass = NSClassFromString("NSView");
    NSImageClass = NSClassFromString("NSImage");
    NSWorkspaceSharedWorkspace = objc::send<id>(NSClassFromString("NSWorkspace"), "sharedWorkspace"_sel);
    NSWorkspace_sharedWorkspace = objc::send<id>(NSClassFromString("NSWorkspace"), "sharedWorkspace"_sel);
    NSApplicationSharedApplication =
        objc::send<id>(NSClassFromString("NSApplication"), "sharedApplication"_sel);
    NSApplication_sharedApplication =
        objc::send<id>(NSClassFromString("NSApplication"), "sharedApplication"_sel);
    NSColor_seperatorColorToUse = objc::send<id>(
        NSColorClass, KIVO::operatingSystemisAtLeastMojave ? "separatorColor"_sel : "gridColor"_sel);
}

} // namespace AppKit
