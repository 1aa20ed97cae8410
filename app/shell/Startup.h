#pragma once

// The program's entry: the framework's entry sequence (rendo::runApplication) with the application's
// early start-up, in this order: the document file types, a new App with the main menu bar installed
// as its MenuBar, its registration as the application, then its menu handlers by item name. The
// demo registers its classes (DemoClasses.h) before it calls this.

#include "platform/rendo/core/Object.h"

class App;

namespace app {

int runKIVO(int argc, char** argv);

// Early start-up's application instance: the file types made, an App with the bar installed.
// runKIVO's factory; tests call it to start the application as the program does.
rendo::Ref<class ::App> newAppInstance();

} // namespace app
