#pragma once

// The demo's application as the program starts it, for benchmarks of its windows.

#include "app/shell/App.h"
#include "app/shell/Startup.h"
#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/hooks/RendoCanvasDelegates.h"
#include "demo/DemoRegistration.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/rendo/app/Application.h"

#include <cstdlib>
#include <string>

namespace bench {

// Starts the shell once for the process; its settings and records go to a private home, not the
// user's.
inline void startDemoShell() {
    static const bool started = [] {
        std::string home = "/tmp/kivo-demo-bench-XXXXXX";
        if (!mkdtemp(home.data()))
            return false;
        setenv("HOME", home.c_str(), 1);
        for (const char* variable :
             { "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME" })
            unsetenv(variable);
        objc::AutoreleasePool pool;
        Foundation::init();
        AppKit::init();
        RendoCanvasDelegates::init();
        demo::registerWithShell();
        // Kept to the process's end and never released: released at exit, it would take its windows'
        // widgets down after the QApplication has gone.
        auto* application = new rendo::Ref<class App>(app::newAppInstance());
        rendo::Application::registerInstance(*application);
        return true;
    }();
    if (!started)
        std::abort();
}

} // namespace bench
