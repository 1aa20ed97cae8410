#pragma once

// Changes of the system that Foundation posts on the default notification centre, on the main thread,
// each source started the first time its name is observed there (any thread):
//
// | name                                             | object           | source |
// |--------------------------------------------------|------------------|------------------------------------|
// | "NSProcessInfoThermalStateDidChangeNotification" | the process info | thermalState, polled every 2 s | |
// "NSProcessInfoPowerStateDidChangeNotification"   | the process info | the power-profiles service's       |
// |                                                  |                  | ActiveProfile (PropertiesChanged) |
// | "NSCurrentLocaleDidChangeNotification"           | nil              | Qt's locale change |
//
// Each is posted only when the answer it stands for changed. A source the system lacks (no thermal
// zones, no power-profiles service) stays silent.

#include "platform/objc/ObjC.h"

#include <filesystem>

namespace cocoa {

// Where thermalState reads the thermal zones; tests point it at a folder of their own.
std::filesystem::path thermalFolder();
void setThermalFolderForTesting(std::filesystem::path folder);
// Tests: stops the sources started so far; the next observation starts each again, reading its
// answer then (and the power profile on the system bus named then).
void stopSystemChangesForTesting();

namespace detail {

// Called by the default centre for every observation added with a name.
void systemChangeObserved(id name);

} // namespace detail

} // namespace cocoa
