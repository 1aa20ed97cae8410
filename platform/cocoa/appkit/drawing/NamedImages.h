#pragma once

// Where named images come from besides files: AppKit's image names ("NSFolder", the value of
// NSImageNameFolder), classic four-character type codes ("fldr"), SF Symbol names ("folder") and the
// desktop's icon theme. Each name maps to freedesktop icon names, tried in order in the current icon
// theme (Adwaita when the desktop names none), and to a shape drawn in code when the theme has none
// of them. Thread-safe.

#include "platform/cocoa/foundation/NSGeometry.h"

#include <QIcon>

#include <optional>
#include <string_view>

namespace cocoa::drawing {

struct NamedImage {
    QIcon icon;
    NSSize size;
    bool isTemplate = false;
};

std::optional<NamedImage> appKitImageNamed(std::string_view name);
// The code alone or between single quotes.
std::optional<NamedImage> classicIconImage(std::string_view code);
std::optional<NamedImage> symbolImage(std::string_view symbolName);
// An icon of the current theme by its freedesktop name.
std::optional<NamedImage> themeImage(std::string_view iconName);
bool isAppKitImageName(std::string_view name);

// The system bundles the platform stands in for have no folder: their images come from here.
// A system bundle's path ("/System/Library/CoreServices/CoreTypes.bundle",
// "/System/Library/Frameworks/SecurityInterface.framework") and the name of one of its image
// resources ("SidebarGenericFolder", with or without an image extension) give the image of the icon
// theme that shows the same thing, else a drawn one; nothing for a resource the table lacks.
std::optional<NamedImage> systemResourceImage(std::string_view bundlePath, std::string_view resource);
// The same for the paths of system image files and panes ("/System/Library/PreferencePanes/
// Trackpad.prefPane"); nothing for any other path.
std::optional<NamedImage> systemFileImage(std::string_view path);

} // namespace cocoa::drawing
