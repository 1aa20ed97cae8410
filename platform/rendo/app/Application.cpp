#include "platform/rendo/app/Application.h"

#include "platform/cocoa/appkit/events/DragSession.h"
#include "platform/objc/Exception.h"
#include "platform/rendo/app/AppleEvent.h"
#include "platform/rendo/app/ApplicationWatcher.h"
#include "platform/rendo/app/Bundle.h"
#include "platform/rendo/app/WindowBase.h"
#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/graphics/detail/CursorQt.h"
#include "platform/rendo/menus/MenuBar.h"
#include "platform/rendo/system/UnhandledException.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

namespace rendo {

namespace {

Ref<Application> s_instance;
UnhandledExceptionHandler s_previousHandler;
std::unique_ptr<ApplicationWatcher> s_watcher;

void endProcess(int status) {
    std::fflush(nullptr);
    // Not exit(): static destructors would run while the event loop and other threads still use them.
    std::_Exit(status);
}

Application::ExitHook s_exitHook = endProcess;

std::string report(std::exception_ptr error) {
    std::string text = "Unhandled exception: " + describeException(error);
    try {
        std::rethrow_exception(error);
    } catch (const RuntimeException& exception) {
        for (const auto& frame : exception.Stack())
            text += "\n    " + frame.str();
    } catch (...) {
    }
    return text;
}

auto isWindow(const WindowBase& window) {
    return [&window](const Ref<WindowBase>& entry) { return entry.get() == &window; };
}

[[noreturn]] void raiseOutOfBounds(std::int64_t index, std::int64_t count) {
    throw OutOfBoundsException("The window index " + std::to_string(index) + " is out of bounds (" +
                               std::to_string(count) + " windows are open).");
}

} // namespace

Application::Application() {
    try {
        m_version = VersionInfo::fromInfoPlist(Bundle::Main()->Info());
    } catch (const TypeMismatchException& error) {
        std::fprintf(stderr, "Application the bundle's version data is unreadable: %s\n",
                     error.Message().str().c_str());
    }
}

Application::~Application() {
    cocoa::cancelWhenNotDragging(this);
    if (m_overridingCursor && qGuiApp)
        QGuiApplication::restoreOverrideCursor();
}

// One override cursor of Qt's stack stands for the application's cursor while it is set; under a
// drag it follows once the drag ends.
void Application::setMouseCursor(Ref<rendo::MouseCursor> cursor) {
    m_mouseCursor = std::move(cursor);
    cocoa::whenNotDragging(this, [this] { applyMouseCursor(); });
}

void Application::applyMouseCursor() {
    if (!m_mouseCursor) {
        if (std::exchange(m_overridingCursor, false))
            QGuiApplication::restoreOverrideCursor();
        return;
    }
    const QCursor shape = detail::toQCursor(*m_mouseCursor, qGuiApp->devicePixelRatio());
    if (std::exchange(m_overridingCursor, true))
        QGuiApplication::changeOverrideCursor(shape);
    else
        QGuiApplication::setOverrideCursor(shape);
}

Ref<Application> Application::instance() {
    return s_instance;
}

void Application::registerInstance(const Ref<Application>& application) {
    if (application && !s_instance)
        s_previousHandler = setUnhandledExceptionHandler([](std::exception_ptr error) {
            if (auto current = Application::instance())
                current->handleUncaughtException(error);
        });
    else if (!application && s_instance)
        setUnhandledExceptionHandler(std::exchange(s_previousHandler, {}));
    s_instance = application;
    s_watcher.reset();
    if (application)
        s_watcher = ApplicationWatcher::make();
}

Ref<Application> App() {
    auto application = Application::instance();
    if (!application)
        throw NilObjectException("There is no application object.");
    return application;
}

Ref<FolderItem> Application::ExecutableFile() const {
    return New<FolderItem>(std::filesystem::read_symlink("/proc/self/exe").string());
}

void Application::AddMenuHandler(const String& itemName, std::function<bool()> handler) {
    m_menuHandlers.add(itemName, std::move(handler));
}

void Application::RemoveMenuHandler(const String& itemName) {
    m_menuHandlers.remove(itemName);
}

bool Application::hasMenuHandler(const String& itemName) const {
    return m_menuHandlers.has(itemName);
}

bool Application::handleMenuItem(const String& itemName) {
    return m_menuHandlers.run(itemName);
}

std::vector<std::shared_ptr<MenuCommandTarget>> Application::menuTargets() {
    std::vector<std::shared_ptr<MenuCommandTarget>> targets;
    if (!m_windows.empty())
        targets.push_back(m_windows.front());
    targets.push_back(std::shared_ptr<MenuCommandTarget>(shared_from_this(), this));
    return targets;
}

Ref<WindowBase> Application::Window(std::int64_t index) const {
    if (index < 0 || index >= WindowCount())
        raiseOutOfBounds(index, WindowCount());
    return m_windows[static_cast<std::size_t>(index)];
}

void Application::registerWindow(const Ref<WindowBase>& window) {
    if (!window)
        throw NilObjectException("A Nil window cannot be registered.");
    std::erase(m_windows, window);
    m_windows.insert(m_windows.begin(), window);
}

void Application::unregisterWindow(const WindowBase& window) {
    const bool wasListed = std::erase_if(m_windows, isWindow(window)) > 0;
    // After the window's close has finished, and not for the windows a quit closes.
    if (wasListed && m_windows.empty() && m_allowAutoQuit && !m_quitting)
        QTimer::singleShot(0, [weak = weak_from_this()] {
            runReportingExceptions([&] {
                auto self = std::static_pointer_cast<Application>(weak.lock());
                if (self && self->m_windows.empty() && self->m_allowAutoQuit)
                    self->Quit();
            });
        });
}

void Application::bringToFront(const WindowBase& window) {
    auto found = std::ranges::find_if(m_windows, isWindow(window));
    if (found == m_windows.end())
        throw InvalidArgumentException("The window to bring to the front is not registered.");
    std::rotate(m_windows.begin(), found, found + 1);
}

void Application::Quit() {
    if (m_quitting)
        return;
    m_quitting = true;
    auto self = shared_from_this();
    const bool cancelled =
        onCancelClose() || !std::ranges::all_of(std::vector(m_windows),
                                                [](const auto& window) { return window->closeForQuit(); });
    m_quitting = false;
    if (cancelled)
        return;
    onClose();
    QCoreApplication::exit(0);
}

void Application::deliverAppleEvent(const Ref<AppleEvent>& event) {
    if (!event)
        throw NilObjectException("A Nil Apple event cannot be delivered.");
    auto self = shared_from_this();
    if (onHandleAppleEvent(event, event->EventClass(), event->EventID()))
        return;
    if (event->EventID().bytes() != "odoc")
        return;
    if (auto files = event->DescListParam("----"))
        for (std::int64_t i = 1; i <= files->Count(); ++i)
            onOpenDocument(files->FolderItemItem(i));
}

void Application::launch(const std::vector<String>& files) {
    auto self = shared_from_this();
    runReportingExceptions([&] { onOpen(); });
    runReportingExceptions([&] {
        if (files.empty())
            onNewDocument();
        else
            deliverAppleEvent(AppleEvent::openDocuments(files));
    });
}

bool Application::raiseUnhandledException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (RuntimeException& exception) {
        return onUnhandledException(exception);
    } catch (const objc::Exception& exception) {
        ObjCException mapped(exception.name(), exception.reason());
        return onUnhandledException(mapped);
    } catch (const std::exception& exception) {
        RuntimeException mapped(exception.what());
        return onUnhandledException(mapped);
    } catch (...) {
        RuntimeException mapped("An exception of unknown type was thrown.");
        return onUnhandledException(mapped);
    }
}

void Application::handleUncaughtException(std::exception_ptr error) {
    auto self = shared_from_this();
    std::string text;
    try {
        if (raiseUnhandledException(error))
            return;
        text = report(error);
    } catch (...) {
        text = report(error) + "\nUnhandledException failed: " + describeException(std::current_exception());
    }
    std::fprintf(stderr, "%s\n", text.c_str());
    s_exitHook(EXIT_FAILURE);
}

Application::ExitHook Application::setExitHook(ExitHook hook) {
    return std::exchange(s_exitHook, hook ? std::move(hook) : ExitHook(endProcess));
}

} // namespace rendo
