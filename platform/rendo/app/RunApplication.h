#pragma once

// The program's entry sequence, from main() to the end of the event loop:
//
// 1. The runtime starts: the Qt application (unless one exists), an autorelease pool drained after
//    every turn of the event loop. (The runtime's exceptions already surface as ObjCException.) The
//    platform's defaults tool beside the program (kivo-defaults) stands in for "/usr/bin/defaults".
// 2. With singleInstance, a launch while the user's instance of the application runs hands the
//    documents of its command line to that instance and ends with status 0 (SingleInstance.h).
// 3. The program's initialisers run.
// 4. The main routine: the factory makes the application object (which reads its version data,
//    and installs its menu bar), the object is registered as the application, then
//    addMenuHandlers registers the menu handlers.
// 5. The event loop runs. In its first turn Open is raised; then, when the command line named
//    documents, an "odoc" Apple event with their paths goes to HandleAppleEvent (unhandled, each
//    is opened with OpenDocument), else NewDocument is raised.
// 6. When the loop ends (Quit), the program's finalisers run; the loop's status is answered.
//
// An exception in steps 3 and 4 is printed to standard error and answered as status 1; one escaping
// the program's code on the event loop goes to the application's UnhandledException.
//
// Documents on the command line are the arguments that do not start with "-" (all of them after
// "--"), taken relative to the current folder; with the current folder deleted, a relative one is
// reported on standard error as not found and left out.

#include "platform/rendo/core/Object.h"

#include <functional>

namespace rendo {

class Application;

struct ApplicationOptions {
    std::function<void()> initialise;
    std::function<void()> finalise;
    std::function<void(Application&)> addMenuHandlers;
    bool singleInstance { true };
};

using ApplicationFactory = std::function<Ref<Application>()>;

int runApplication(int argc, char** argv, const ApplicationFactory& makeApplication,
                   const ApplicationOptions& options = {});

} // namespace rendo
