#include "platform/rendo/app/RunApplication.h"

#include "platform/cocoa/appkit/application/FirstExposeQt.h"
#include "platform/cocoa/foundation/system/LaunchHeap.h"
#include "platform/cocoa/foundation/system/NSLog.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/objc/LoopPoolsQt.h"
#include "platform/rendo/app/AppleEvent.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/app/ApplicationStyle.h"
#include "platform/rendo/app/Bundle.h"
#include "platform/rendo/app/SingleInstance.h"
#include "platform/rendo/system/MainThread.h"
#include "platform/rendo/system/Shell.h"
#include "platform/rendo/system/UnhandledException.h"

#include <QApplication>
#include <QTimer>

#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <string_view>

namespace rendo {

namespace {

// A relative path names nothing once the current folder has been deleted: such a document is reported
// as not found and left out, rather than ending the launch.
std::vector<String> documentArguments(int argc, char** argv) {
    std::vector<String> files;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i] ? argv[i] : "";
        if (argument.empty())
            continue;
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && argument.front() == '-')
            continue;
        std::error_code error;
        const auto path = std::filesystem::absolute(argument, error);
        if (error) {
            std::fprintf(stderr, "%s: the document \"%.*s\" was not found: %s\n", argv[0],
                         static_cast<int>(argument.size()), argument.data(), error.message().c_str());
            continue;
        }
        files.emplace_back(path.lexically_normal().string());
    }
    return files;
}

int failed(std::exception_ptr error) {
    std::fprintf(stderr, "Unhandled exception: %s\n", describeException(error).c_str());
    std::fflush(stderr);
    Application::registerInstance(nullptr);
    return 1;
}

std::unique_ptr<SingleInstance> makeSingleInstance() {
    return std::make_unique<SingleInstance>(SingleInstance::socketPathFor(Bundle::Main()->identity()),
                                            [](const Ref<AppleEvent>& event) {
                                                if (auto application = Application::instance())
                                                    application->deliverAppleEvent(event);
                                            });
}

// The platform's tools, which the program's bundle carries beside it, stand in for the macOS
// programs of the same use that Linux lacks.
void registerPlatformTools() {
    std::error_code error;
    const auto folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    const auto defaults = folder / "kivo-defaults";
    if (!error && std::filesystem::exists(defaults, error))
        Shell::registerSubstitute("/usr/bin/defaults", defaults);
}

// glibc raises the size from which it maps blocks of their own to the largest block freed so far, and
// its heap then keeps the space of freed images and buffers up to that size, resident but unused.
// Held at glibc's starting size, large blocks go back to the system when freed.
void returnLargeBlocksWhenFreed() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

QtMessageHandler s_terminalHandler = nullptr;

// Qt and the libraries it loads (the media back end, the platform plug-in) print their debug lines and
// warnings on standard error: while the program runs they join its own log, which reaches the terminal
// only when asked. Critical and fatal messages still go to the terminal as well.
void logQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const std::string line = qFormatLogMessage(type, context, message).toStdString();
    if (type != QtCriticalMsg && type != QtFatalMsg)
        cocoa::writeLogLine(line);
    else if (s_terminalHandler)
        s_terminalHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

class QtMessagesToLog {
public:
    QtMessagesToLog() { s_terminalHandler = qInstallMessageHandler(&logQtMessage); }
    ~QtMessagesToLog() { qInstallMessageHandler(s_terminalHandler); }
    QtMessagesToLog(const QtMessagesToLog&) = delete;
    QtMessagesToLog& operator=(const QtMessagesToLog&) = delete;
};

} // namespace

int runApplication(int argc, char** argv, const ApplicationFactory& makeApplication,
                   const ApplicationOptions& options) {
    const bool isProgramEntry = !QCoreApplication::instance();
    if (isProgramEntry) {
        cocoa::reserveLaunchHeap(cocoa::kLaunchHeap);
        returnLargeBlocksWhenFreed();
    }
    const QtMessagesToLog messages;
    std::unique_ptr<QApplication> ownApplication;
    if (isProgramEntry) {
        ownApplication = std::make_unique<QApplication>(argc, argv);
        // The launch's heap is kept until its first window has painted.
        cocoa::appkit::callAfterFirstExpose(&cocoa::releaseLaunchHeap);
    }
    useApplicationStyle();
    // A Mac application stays open without windows until it is told to quit.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        gui->setQuitOnLastWindowClosed(false);
    objc::AutoreleasePool pool;
    // What the start-up autoreleases goes with the main loop's first turn.
    objc::loopBegins(objc::currentLoopLevel() + 1);
    const objc::LoopPoolDrainer drainer;
    registerPlatformTools();

    // Qt has taken its own arguments out of argv by now.
    const auto files = documentArguments(argc, argv);
    std::unique_ptr<SingleInstance> instance;
    if (options.singleInstance) {
        instance = makeSingleInstance();
        if (!instance->claim(files))
            return 0;
    }

    Ref<Application> application;
    try {
        if (options.initialise)
            options.initialise();
        application = makeApplication();
        if (!application)
            throw NilObjectException("The application factory made no application object.");
        Application::registerInstance(application);
        if (options.addMenuHandlers)
            options.addMenuHandlers(*application);
    } catch (...) {
        return failed(std::current_exception());
    }

    QTimer::singleShot(0, QCoreApplication::instance(), [&] { application->launch(files); });
    int status = QCoreApplication::exec();
    try {
        if (options.finalise)
            options.finalise();
    } catch (...) {
        status = failed(std::current_exception());
    }
    // A call deferred just before the quit would otherwise outlive the application object, and what
    // it holds (a window) would build or free widgets without one.
    finishMainThreadWork();
    Application::registerInstance(nullptr);
    return status;
}

} // namespace rendo
