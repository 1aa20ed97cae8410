#pragma once

// Stand-in classes are registered by loaders that run once, in order, the first time anything asks
// the runtime for a class or a protocol. A loader is declared at namespace scope next to the classes
// it registers, named after its file so that the library's files can be compiled together:
//
//     static objc::ClassLoader s_nsStringLoader { objc::LoadOrder::Foundation, &registerStringClasses };

namespace objc {

enum class LoadOrder : int {
    Root = 0,
    Runtime = 5,
    Foundation = 10,
    CoreGraphics = 20,
    AppKit = 30,
    AppKitSubclasses = 35, // AppKit classes built on the base classes, before the framework's own
    Framework = 40,
    Late = 50,
};

struct ClassLoader {
    ClassLoader(LoadOrder order, void (*load)());
};

// Runs every loader that has not run yet. Called by the class and protocol look-ups; a loader that
// looks classes up itself sees the classes of the loaders before it.
void loadClasses();

// Whether every loader has run (a benchmark of the first look-up checks that it is the first).
bool classesLoaded();

} // namespace objc
