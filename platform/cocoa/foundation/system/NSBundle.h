#pragma once

// NSBundle is a runtime class (NSBundle.cpp). A bundle is a folder laid out as a Mac application
//
//     <Name>.app/Contents/Info.plist
//     <Name>.app/Contents/MacOS/<executable>
//     <Name>.app/Contents/Resources/<lang>.lproj/<table>.strings
//
// or flat (Info.plist and the resources in the folder itself). The main bundle is the <Name>.app
// the running program lies in; for a program in no bundle, the folder named by the environment
// variable KIVO_BUNDLE (read only then, so it cannot redirect an installed application), else the
// program's own folder.

#include <filesystem>

namespace cocoa {

// Makes `folder` the main bundle (tests); an empty path returns to finding it as above.
void setMainBundleForTesting(const std::filesystem::path& folder);
// Tests: the next look-up of any folder makes a new bundle, not loaded; the bundles made so far
// stay alive for whoever holds them.
void forgetBundlesForTesting();

} // namespace cocoa
