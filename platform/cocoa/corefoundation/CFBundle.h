#pragma once

// CFBundle: a bundle folder, or one of the system frameworks the platform stands in for. Those have
// no folder on Linux; CFBundleCreate still answers them at their macOS place,
// "/System/Library/Frameworks/<Name>.framework", so code that reads a framework's constants by name
// finds them (FrameworkSymbols.h lists what each exports). Any other folder that exists is opened as
// an NSBundle; a path that does not exist gives NULL, as on macOS.

#include "platform/cocoa/corefoundation/CFBase.h"

struct CFBundle;
using CFBundleRef = CFBundle*;

// Owned by the caller; NULL when `bundleURL` is not a file URL of a bundle or system framework.
CFBundleRef CFBundleCreate(CFAllocatorRef allocator, CFURLRef bundleURL);
// The application's bundle (NSBundle's main bundle); not owned.
CFBundleRef CFBundleGetMainBundle();
// Not owned; NULL when the bundle has none.
CFStringRef CFBundleGetIdentifier(CFBundleRef bundle);
// Owned by the caller.
CFURLRef CFBundleCopyBundleURL(CFBundleRef bundle);
// The Info.plist value (localised where the bundle localises it); not owned.
CFTypeRef CFBundleGetValueForInfoDictionaryKey(CFBundleRef bundle, CFStringRef key);
// The address of a data symbol the bundle exports: a system framework's constants. Bundle folders
// have no code the platform loads, so they export nothing and answer NULL.
void* CFBundleGetDataPointerForName(CFBundleRef bundle, CFStringRef symbolName);
