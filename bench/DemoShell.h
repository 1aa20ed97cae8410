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
#include <filesystem>
#include <string>

namespace bench {

// A private home for the process, removed when the process ends.
class BenchHome {
public:
    BenchHome() {
        if (!mkdtemp(m_path.data()))
            m_path.clear();
    }
    ~BenchHome() {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path { "/tmp/kivo-demo-bench-XXXXXX" };
};

// Starts the shell once for the process; its settings and records go to a private home, not the
// user's.
inline void startDemoShell() {
    static const BenchHome home;
    static const bool started = [] {
        if (home.path().empty())
            return false;
        setenv("HOME", home.path().c_str(), 1);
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
