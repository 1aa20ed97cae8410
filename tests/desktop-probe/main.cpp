// kivo-desktop-probe: one framework window on the display Qt is given, for the tests that look at
// it from outside, as the desktop does. It prints "shown WINDOW-ID" once the window is on screen, then
// one line per window event ("Minimize", "Maximize", "Restore", "CancelClose", "Close"), and ends
// when the window closes. Options: --title TEXT, --file PATH (the represented file),
// --refuse-close (the first CancelClose keeps the window open). A line "title TEXT" on standard
// input retitles the window and answers "titled"; a line "state" answers the native window's
// "state minimized=B zoomed=B fullscreen=B visible=B" (B is 0 or 1); "aspect W H" sets the content's
// aspect ratio (0 0 clears it) and answers "aspect set"; "minimum W H" and "size W H" set the
// window's minimum size and its size through the framework and answer "minimum set" and "size set". A
// line "monitor" adds a global
// event monitor of presses, releases and keys, answers "monitoring" (or "monitor nil" when there can
// be none) and then prints "global TYPE X Y" for each event it hears (TYPE is NSEvent's number, X and
// Y the screen point); "unmonitor" removes it and answers "unmonitored".

#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/foundation/NSGeometry.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/objc/Block.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/ui/Window.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>

namespace {

using namespace rendo;

struct ProbeOptions {
    std::string title;
    std::string file;
    bool refuseClose { false };
};

ProbeOptions parseOptions(int argc, char** argv) {
    ProbeOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--refuse-close")
            options.refuseClose = true;
        else if (argument == "--title" && i + 1 < argc)
            options.title = argv[++i];
        else if (argument == "--file" && i + 1 < argc)
            options.file = argv[++i];
    }
    return options;
}

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void reportEvents(Window& window, const ProbeOptions& options) {
    window.Minimize = [] { say("Minimize"); };
    window.Maximize = [] { say("Maximize"); };
    window.Restore = [] { say("Restore"); };
    window.CancelClose = [refuse = options.refuseClose](bool) mutable {
        say("CancelClose");
        return std::exchange(refuse, false);
    };
    window.Close = [] {
        say("Close");
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    };
}

std::string describeState(const Window& window) {
    id native = objc::toId(window.Handle());
    auto flag = [native](SEL selector) { return objc::send<BOOL>(native, selector) ? "1" : "0"; };
    return std::string("state minimized=") + flag("isMiniaturized"_sel) + " zoomed=" + flag("isZoomed"_sel) +
           " fullscreen=" + (window.FullScreen() ? "1" : "0") + " visible=" + flag("isVisible"_sel);
}

constexpr NSUInteger kMonitoredEvents = (1 << 1) | (1 << 2) | (1 << 10);

// The global monitor the "monitor" command added, until "unmonitor".
id s_monitor = nil;

void monitorGlobally() {
    id block = objc::makeBlock<void, id>([](id event) {
        const auto location = objc::send<NSPoint>(event, "locationInWindow"_sel);
        say("global " + std::to_string(objc::send<NSUInteger>(event, "type"_sel)) + " " +
            std::to_string(int(location.x)) + " " + std::to_string(int(location.y)));
    });
    s_monitor = objc_retain(objc::send<id>(reinterpret_cast<id>(objc_getClass("NSEvent")),
                                           "addGlobalMonitorForEventsMatchingMask:handler:"_sel,
                                           kMonitoredEvents, block));
    objc_release(block);
    say(s_monitor ? "monitoring" : "monitor nil");
}

void stopMonitoring() {
    objc::send<void>(reinterpret_cast<id>(objc_getClass("NSEvent")), "removeMonitor:"_sel, s_monitor);
    objc_release(std::exchange(s_monitor, nil));
    say("unmonitored");
}

// Commands arrive on standard input, one a line.
void followCommands(Window& window) {
    auto* notifier = new QSocketNotifier(0, QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, [&window, notifier] {
        std::string line;
        if (!std::getline(std::cin, line)) {
            notifier->setEnabled(false);
            return;
        }
        if (line.starts_with("title ")) {
            window.setTitle(line.substr(6));
            say("titled");
        } else if (line == "state") {
            say(describeState(window));
        } else if (double width = 0, height = 0;
                   std::sscanf(line.c_str(), "aspect %lf %lf", &width, &height) == 2) {
            objc::send<void>(objc::toId(window.Handle()), "setContentAspectRatio:"_sel,
                             NSMakeSize(width, height));
            say("aspect set");
        } else if (int width = 0, height = 0;
                   std::sscanf(line.c_str(), "minimum %d %d", &width, &height) == 2) {
            window.setMinimumWidth(width);
            window.setMinimumHeight(height);
            say("minimum set");
        } else if (std::sscanf(line.c_str(), "size %d %d", &width, &height) == 2) {
            window.setWidth(width);
            window.setHeight(height);
            say("size set");
        } else if (line == "monitor") {
            monitorGlobally();
        } else if (line == "unmonitor") {
            stopMonitoring();
        }
    });
}

// The window id is printed once the window system shows the window.
void announceWhenShown(QWidget* widget) {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [widget, timer] {
        if (!widget->windowHandle() || !widget->windowHandle()->isExposed())
            return;
        timer->stop();
        say("shown " + std::to_string(widget->winId()));
    });
    timer->start(10);
}

int runProbe(const ProbeOptions& options) {
    objc::AutoreleasePool pool;
    Application::registerInstance(New<Application>());
    auto window = New<Window>();
    window->setTitle(options.title);
    if (!options.file.empty()) {
        id url = objc::send<id>(reinterpret_cast<id>(objc_getClass("NSURL")), "fileURLWithPath:"_sel,
                                cocoa::makeNSString(options.file));
        objc::send<void>(objc::toId(window->Handle()), "setRepresentedURL:"_sel, url);
    }
    reportEvents(*window, options);
    followCommands(*window);
    window->Show();
    announceWhenShown(cocoa::widgetOfWindow(objc::toId(window->Handle())));
    const int status = QApplication::exec();
    Application::registerInstance(nullptr);
    return status;
}

} // namespace

int main(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    return runProbe(parseOptions(argc, argv));
}
