#pragma once

// Finding images by name. `imageNamed:` looks, in order, at
//   1. the images registered under the name (setName:, and every image found before),
//   2. the main bundle's resources: the name as a file, or with an image extension, with a "@2x"
//      file beside it as a second representation,
//   3. AppKit's image names ("NSFolder"; "NSApplicationIcon" is the bundle's icon),
//   4. the desktop's icon theme, by freedesktop icon name ("folder", "edit-copy-symbolic"),
// and answers nil after that. What it finds is registered under the name, so the same name gives
// the same image. Thread-safe.

#include "platform/objc/Types.h"

#include <filesystem>
#include <optional>
#include <string>

namespace cocoa::drawing {

id imageNamed(const std::string& name);
// A new template image for an SF Symbol name; nil for a name without one.
id symbolNamed(const std::string& name, const std::string& description);
// Moves `image` from `oldName` to `newName` (empty: no name); false, changing nothing, when another
// image holds `newName`.
bool registerImageName(id image, const std::string& oldName, const std::string& newName);
// The image of a resource file of the folder, found as step 2 above; nil when there is none.
id resourceImage(const std::string& resourceFolder, const std::string& name);
std::optional<std::filesystem::path> resourceImagePath(const std::string& resourceFolder,
                                                       const std::string& name);
// A new image of a system file the platform stands in for (NamedImages.h, systemFileImage); nil for
// any other path.
id systemImageAtPath(const std::string& path);

} // namespace cocoa::drawing
