// kivo-desktop-probe: one framework window on the display Qt is given, for the tests that look at
// it from outside, as the desktop does. It prints "shown WINDOW-ID" once the window is on screen, then
// one line per window event ("Minimize", "Maximize", "Restore", "CancelClose", "Close"), and ends
// when the window closes. Options: --title TEXT, --file PATH (the represented file),
// --refuse-close (the first CancelClose keeps the window open). A line "title TEXT" on standard
// input retitles the window and answers "titled"; a line "state" answers the native window's
// "state minimized=B zoomed=B fullscreen=B visible=B" (B is 0 or 1); "aspect W H" sets the content's
// aspect ratio (0 0 clears it) and answers "aspect set"; "minimum W H" and "size W H" set the
// window's minimum size and its size through the framework and answer "minimum set" and "size set".
// A line "monitor" adds a global event monitor of presses, releases and keys, answers "monitoring"
// (or "monitor nil" when there can be none) and then prints "global TYPE X Y" for each event it
// hears (TYPE is NSEvent's number, X and Y the screen point); "monitor moves" does the same for
// pointer moves and left-button drags; "unmonitor" removes it and answers "unmonitored". A line
// "popover EDGE" shows a transient popover, not animated, beside the window's button at that
// NSRectEdge and answers "popover ID X Y W H": the popup's X window id and the button's rectangle on
// the screen as Qt places its widget; "popover?" answers "popover shown" or "popover closed"; "grab
// PATH" saves what the popup's window shows on the X screen as a PNG image and answers "grabbed".

#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/foundation/NSGeometry.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/objc/Block.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/ui/Window.h"

#include <QApplication>
#include <QScreen>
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
constexpr NSUInteger kMonitoredMoves = (1 << 5) | (1 << 6);

// The global monitor the "monitor" command added, until "unmonitor".
id s_monitor = nil;

void monitorGlobally(NSUInteger mask) {
    id block = objc::makeBlock<void, id>([](id event) {
        const auto location = objc::send<NSPoint>(event, "locationInWindow"_sel);
        say("global " + std::to_string(objc::send<NSUInteger>(event, "type"_sel)) + " " +
            std::to_string(int(location.x)) + " " + std::to_string(int(location.y)));
    });
    s_monitor =
        objc_retain(objc::send<id>(reinterpret_cast<id>(objc_getClass("NSEvent")),
                                   "addGlobalMonitorForEventsMatchingMask:handler:"_sel, mask, block));
    objc_release(block);
    say(s_monitor ? "monitoring" : "monitor nil");
}

void stopMonitoring() {
    objc::send<void>(reinterpret_cast<id>(objc_getClass("NSEvent")), "removeMonitor:"_sel, s_monitor);
    objc_release(std::exchange(s_monitor, nil));
    say("unmonitored");
}

// The window's button, which popovers point at, and the last popover shown.
id s_button = nil;
id s_popover = nil;

void addButton(Window& window) {
    id content = objc::send<id>(objc::toId(window.Handle()), "contentView"_sel);
    s_button = objc::send<id>(objc::send<id>(reinterpret_cast<id>(objc_getClass("NSButton")), "alloc"_sel),
                              "initWithFrame:"_sel, NSMakeRect(160, 100, 80, 24));
    objc::send<void>(s_button, "setTitle:"_sel, cocoa::makeNSString("Show"));
    objc::send<void>(content, "addSubview:"_sel, s_button);
}

QWidget* popupWidget() {
    id view = objc::send<id>(objc::send<id>(s_popover, "contentViewController"_sel), "view"_sel);
    return cocoa::widgetOfView(view)->window();
}

void showPopover(NSInteger edge) {
    if (s_popover)
        objc::send<void>(s_popover, "close"_sel);
    objc_release(std::exchange(s_popover, nil));
    s_popover = objc::send<id>(objc::send<id>(reinterpret_cast<id>(objc_getClass("NSPopover")), "alloc"_sel),
                               "init"_sel);
    id controller = objc::send<id>(
        objc::send<id>(reinterpret_cast<id>(objc_getClass("NSViewController")), "alloc"_sel), "init"_sel);
    id view = objc::send<id>(objc::send<id>(reinterpret_cast<id>(objc_getClass("NSView")), "alloc"_sel),
                             "initWithFrame:"_sel, NSMakeRect(0, 0, 120, 60));
    objc::send<void>(controller, "setView:"_sel, view);
    objc_release(view);
    objc::send<void>(s_popover, "setContentViewController:"_sel, controller);
    objc_release(controller);
    objc::send<void>(s_popover, "setAnimates:"_sel, NO);
    objc::send<void>(s_popover, "setBehavior:"_sel, NSInteger(1));
    objc::send<void>(s_popover, "showRelativeToRect:ofView:preferredEdge:"_sel,
                     objc::send<NSRect>(s_button, "bounds"_sel), s_button, edge);
    QWidget* button = cocoa::widgetOfView(s_button);
    const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
    say("popover " + std::to_string(popupWidget()->winId()) + " " + std::to_string(onScreen.x()) + " " +
        std::to_string(onScreen.y()) + " " + std::to_string(onScreen.width()) + " " +
        std::to_string(onScreen.height()));
}

void grabPopup(const std::string& path) {
    QWidget* popup = popupWidget();
    popup->screen()->grabWindow(popup->winId()).save(QString::fromStdString(path));
    say("grabbed");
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
            monitorGlobally(kMonitoredEvents);
        } else if (line == "monitor moves") {
            monitorGlobally(kMonitoredMoves);
        } else if (line == "unmonitor") {
            stopMonitoring();
        } else if (NSInteger edge = 0; std::sscanf(line.c_str(), "popover %ld", &edge) == 1) {
            showPopover(edge);
        } else if (line == "popover?") {
            say(s_popover && objc::send<BOOL>(s_popover, "isShown"_sel) ? "popover shown" : "popover closed");
        } else if (line.starts_with("grab ")) {
            grabPopup(line.substr(5));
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
    addButton(*window);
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
