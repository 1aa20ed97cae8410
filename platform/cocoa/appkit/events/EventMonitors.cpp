// NSEvent's event monitors. See EventMonitors.h.
//
// Global monitors: Linux desktops do not hand one program another's input. On X11 the pointer can
// still be asked for wherever it is, so while a global monitor exists the platform samples it every
// 16 ms (the pointer's root position and button state) and reports moves, presses, drags and
// releases that happen outside the application's own windows. On Wayland and without a display
// nothing outside the application can be seen, and addGlobalMonitorForEventsMatchingMask:handler:
// answers nil, as AppKit does when it cannot monitor.

#include "platform/cocoa/appkit/events/EventMonitors.h"

#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/cocoa/appkit/AppKitHooks.h"
#include "platform/cocoa/appkit/detail/EventStorage.h"
#include "platform/cocoa/appkit/windows/Screens.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/objc/Block.h"
#include "platform/objc/Loader.h"
#include "platform/objc/ObjC.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>

#include <xcb/xcb.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace cocoa::appkit {

namespace {

struct MonitorIvars {
    NSUInteger mask { 0 };
    Retained handler;
    bool global { false };
};

objc::Ivars<MonitorIvars> s_monitor;

// The monitors in the order they were added; each is retained here until removeMonitor:.
std::vector<Retained>& monitors() {
    static auto* list = new std::vector<Retained>;
    return *list;
}

bool isListed(id monitor) {
    return std::ranges::any_of(monitors(), [monitor](const Retained& each) { return each.get() == monitor; });
}

bool maskMatches(NSUInteger mask, NSUInteger type) {
    return type < 64 && (mask & (NSUInteger(1) << type));
}

// The pointer as X11 reports it, wherever it is.
struct PointerState {
    QPoint position;
    std::uint16_t buttons { 0 };
};

class GlobalPointerWatch {
public:
    static GlobalPointerWatch* ensure() {
        static GlobalPointerWatch* watch =
            QGuiApplication::platformName() == "xcb" ? new GlobalPointerWatch : nullptr;
        if (watch && !watch->m_timer.isActive())
            watch->m_timer.start();
        return watch;
    }

    void stopWhenUnused() {
        if (std::ranges::none_of(monitors(),
                                 [](const Retained& each) { return s_monitor(each.get()).global; }))
            m_timer.stop();
    }

private:
    GlobalPointerWatch() {
        m_timer.setInterval(16);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { runReporting([this] { sample(); }); });
    }

    std::optional<PointerState> query() const {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11)
            return std::nullopt;
        xcb_connection_t* connection = x11->connection();
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        xcb_query_pointer_reply_t* reply =
            xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr);
        if (!reply)
            return std::nullopt;
        PointerState state { QPoint(reply->root_x, reply->root_y),
                             std::uint16_t(reply->mask & (XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_3)) };
        std::free(reply);
        return state;
    }

    void sample() {
        std::optional<PointerState> now = query();
        if (!now)
            return;
        const PointerState before = m_last.value_or(*now);
        m_last = now;
        if (QApplication::topLevelAt(now->position))
            return; // the application's own window: its own events report it
        for (NSUInteger type : changes(before, *now))
            deliverGlobal(type, *now);
    }

    static std::vector<NSUInteger> changes(const PointerState& before, const PointerState& now) {
        std::vector<NSUInteger> types;
        auto button = [&](std::uint16_t mask, NSUInteger down, NSUInteger up) {
            if ((now.buttons & mask) && !(before.buttons & mask))
                types.push_back(down);
            else if (!(now.buttons & mask) && (before.buttons & mask))
                types.push_back(up);
        };
        button(XCB_BUTTON_MASK_1, NSEventTypeLeftMouseDown, NSEventTypeLeftMouseUp);
        button(XCB_BUTTON_MASK_3, NSEventTypeRightMouseDown, NSEventTypeRightMouseUp);
        if (now.position != before.position)
            types.push_back(now.buttons & XCB_BUTTON_MASK_1   ? NSEventTypeLeftMouseDragged
                            : now.buttons & XCB_BUTTON_MASK_3 ? NSEventTypeRightMouseDragged
                                                              : NSEventTypeMouseMoved);
        return types;
    }

    static void deliverGlobal(NSUInteger type, const PointerState& state) {
        EventData data;
        data.type = type;
        data.locationInWindow = toScreenPoint(QPointF(state.position));
        data.timestamp = currentTimestamp();
        id event = makeEvent(data);
        const std::vector<Retained> listed = monitors();
        for (const Retained& monitor : listed) {
            const MonitorIvars& each = s_monitor(monitor.get());
            if (each.global && maskMatches(each.mask, type) && isListed(monitor.get()))
                objc::invokeBlock<void>(each.handler.get(), event);
        }
    }

    QTimer m_timer;
    std::optional<PointerState> m_last;
};

id addMonitor(NSUInteger mask, id handler, bool global) {
    id monitor = objc::send<id>(
        objc::send<id>(reinterpret_cast<id>(objc_getClass("_NSEventMonitor")), "alloc"_sel), "init"_sel);
    MonitorIvars& data = s_monitor(monitor);
    data.mask = mask;
    data.handler = Retained::copyOf(handler);
    data.global = global;
    monitors().push_back(Retained::adopt(monitor));
    return monitor;
}

id addLocalMonitor(id, SEL, NSUInteger mask, id handler) {
    return handler ? addMonitor(mask, handler, false) : nil;
}

id addGlobalMonitor(id, SEL, NSUInteger mask, id handler) {
    if (!handler)
        return nil;
    GlobalPointerWatch* watch = GlobalPointerWatch::ensure();
    if (!watch)
        return nil;
    return addMonitor(mask, handler, true);
}

void removeMonitor(id, SEL, id monitor) {
    auto& list = monitors();
    auto found =
        std::ranges::find_if(list, [monitor](const Retained& each) { return each.get() == monitor; });
    if (found == list.end())
        return;
    Retained removed = std::move(*found);
    list.erase(found);
    if (GlobalPointerWatch* watch = s_monitor(removed.get()).global ? GlobalPointerWatch::ensure() : nullptr)
        watch->stopWhenUnused();
}

void registerMonitorClass() {
    objc::ClassBuilder("_NSEventMonitor", "NSObject").storage(s_monitor).registerClass();
}

objc::ClassLoader s_eventMonitorLoader { objc::LoadOrder::AppKit, &registerMonitorClass };

} // namespace

id applyLocalMonitors(id event) {
    if (monitors().empty())
        return event;
    const std::vector<Retained> listed = monitors();
    Retained current(event);
    for (const Retained& monitor : listed) {
        const MonitorIvars& each = s_monitor(monitor.get());
        if (each.global || !isListed(monitor.get()) ||
            !maskMatches(each.mask, objc::send<NSUInteger>(current.get(), "type"_sel)))
            continue;
        current = Retained(objc::invokeBlock<id>(each.handler.get(), current.get()));
        if (!current)
            return nil;
    }
    return objc_autorelease(objc_retain(current.get()));
}

void addEventMonitorMethods(objc::ClassBuilder& builder) {
    builder.classMethod("addLocalMonitorForEventsMatchingMask:handler:", &addLocalMonitor)
        .classMethod("addGlobalMonitorForEventsMatchingMask:handler:", &addGlobalMonitor)
        .classMethod("removeMonitor:", &removeMonitor);
}

} // namespace cocoa::appkit
