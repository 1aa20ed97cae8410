#pragma once

// Parts of the platform kept in modules of their own because their libraries are large and a program
// seldom needs them (the movie player on Qt Multimedia, the HEIC and OpenEXR coders): a module is
// loaded at its first use, never at start, so a program that plays no movie and writes no such image
// neither maps nor relocates those libraries. A module sits beside the program or library that holds
// the platform (an application bundle's MacOS folder, the build folder), else in the build folder it
// was made in. Thread-safe: each module loads under a lock of its own, so a module loading on a
// worker (movie playback, a third of a second) holds no other module's first use back.

#include <QString>

namespace cocoa {

// The entry point `symbol` of the module `name` ("kivo_cocoa_coders"), loading the module the first
// time; null with `error` set when the module, one of its libraries or the entry point is missing.
void* platformModuleEntry(const char* name, const char* symbol, QString& error);

template <class Function>
Function* platformModuleFunction(const char* name, const char* symbol, QString& error) {
    return reinterpret_cast<Function*>(platformModuleEntry(name, symbol, error));
}

// What opens a module's file, with dlopen's arguments: `dlopen` unless a test puts an opener of its
// own in place (one that holds a load back, to see what the program does meanwhile); null puts
// `dlopen` back. It runs on the loading thread, under that module's lock; a load under way when it
// is replaced goes on with the opener it began with.
using PlatformModuleOpener = void* (*)(const char* path, int flags);
void setPlatformModuleOpener(PlatformModuleOpener opener);

} // namespace cocoa
