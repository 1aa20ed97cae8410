#include "platform/rendo/app/RunApplication.h"

#include "platform/cocoa/foundation/system/NSLog.h"
#include "platform/cocoa/foundation/system/PresentPages.h"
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
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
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

// The window's start fills a few megabytes of heap a page at a time, and on a virtual machine each of
// those first touches is dear (about 10 µs under nested paging). The heap grows now by a reserve that
// it keeps past its top, advised for huge pages: the start then takes its memory 2 MB at a time. The
// reserve's part below the first huge page's boundary stays on small pages, made present at once.
void growHeapInHugePages() {
#ifdef __GLIBC__
    constexpr std::size_t kReserve = 8 << 20;
    constexpr std::size_t kHugePage = 2 << 20;
    mallopt(M_TOP_PAD, kReserve);
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // The heap's free top is at most twice glibc's trim threshold (128 KB): a few blocks under the
    // mapping threshold outgrow it, and given back leave the reserve. Another allocator never grows
    // the heap, and the blocks come and go.
    std::array<void*, 8> blocks {};
    std::size_t taken = 0;
    while (taken < blocks.size() && reinterpret_cast<std::uintptr_t>(sbrk(0)) == before)
        blocks[taken++] = std::malloc(64 << 10);
    while (taken)
        std::free(blocks[--taken]);
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t start = (before + kHugePage - 1) & ~std::uintptr_t(kHugePage - 1);
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
    cocoa::makePagesPresent(reinterpret_cast<void*>(before), std::min(start, end) - before);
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

// The heap's policy belongs to the program: it is tuned only when runApplication is the program's
// entry and makes the Qt application itself. A program that made its own first and hosts the
// framework (as the tests do), or a library that links the framework without calling runApplication,
// keeps the heap it has; KIVO_SYSTEM_HEAP=1 keeps glibc's own for the demo as well.
void tuneHeapForLaunch() {
    const char* keep = std::getenv("KIVO_SYSTEM_HEAP");
    if (keep && std::string_view(keep) == "1")
        return;
    returnLargeBlocksWhenFreed();
    growHeapInHugePages();
}

} // namespace

int runApplication(int argc, char** argv, const ApplicationFactory& makeApplication,
                   const ApplicationOptions& options) {
    const bool isProgramEntry = !QCoreApplication::instance();
    if (isProgramEntry)
        tuneHeapForLaunch();
    const QtMessagesToLog messages;
    std::unique_ptr<QApplication> ownApplication;
    if (isProgramEntry)
        ownApplication = std::make_unique<QApplication>(argc, argv);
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
