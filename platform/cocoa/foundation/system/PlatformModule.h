#pragma once

// Parts of the platform kept in modules of their own because their libraries are large and a program
// seldom needs them (the movie player on Qt Multimedia, the HEIC and OpenEXR coders): a module is
// loaded at its first use, never at start, so a program that plays no movie and writes no such image
// neither maps nor relocates those libraries. A module sits beside the program or library that holds
// the platform (an application bundle's MacOS folder, the build folder), else in the build folder it
// was made in. Thread-safe.

#include <QString>

namespace cocoa {

// The entry point `symbol` of the module `name` ("kivo_cocoa_coders"), loading the module the first
// time; null with `error` set when the module, one of its libraries or the entry point is missing.
void* platformModuleEntry(const char* name, const char* symbol, QString& error);

template <class Function>
Function* platformModuleFunction(const char* name, const char* symbol, QString& error) {
    return reinterpret_cast<Function*>(platformModuleEntry(name, symbol, error));
}

} // namespace cocoa
