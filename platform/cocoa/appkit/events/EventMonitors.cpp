// NSEvent's event monitors. See EventMonitors.h.
//
// Global monitors: on X11, XInput 2's raw events of the whole display (selected on the root window
// while a global monitor asks for them) report presses, releases, wheel turns and keys that happen
// outside the application's own windows, on the main thread; moves and drags are found by asking
// the server where the pointer is at a steady pace while a monitor wants them. Wayland does not hand
// one program another's input: there, and without a display or XInput 2.2,
// addGlobalMonitorForEventsMatchingMask:handler: answers nil, as AppKit does when it cannot monitor.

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
#include <QSocketNotifier>
#include <QTimer>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <algorithm>
#include <memory>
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

constexpr NSUInteger bit(NSUInteger type) {
    return NSUInteger(1) << type;
}

constexpr NSUInteger kPointerMoves = bit(NSEventTypeMouseMoved) | bit(NSEventTypeLeftMouseDragged) |
                                     bit(NSEventTypeRightMouseDragged) | bit(NSEventTypeOtherMouseDragged);
constexpr NSUInteger kButtons = bit(NSEventTypeLeftMouseDown) | bit(NSEventTypeLeftMouseUp) |
                                bit(NSEventTypeRightMouseDown) | bit(NSEventTypeRightMouseUp) |
                                bit(NSEventTypeOtherMouseDown) | bit(NSEventTypeOtherMouseUp) |
                                bit(NSEventTypeScrollWheel);
constexpr NSUInteger kKeys = bit(NSEventTypeKeyDown) | bit(NSEventTypeKeyUp);

// X11's wheel buttons: up, down, left, right.
constexpr std::uint32_t kFirstWheelButton = 4;
constexpr std::uint32_t kLastWheelButton = 7;

NSUInteger globalMasks() {
    NSUInteger mask = 0;
    for (const Retained& each : monitors())
        if (s_monitor(each.get()).global)
            mask |= s_monitor(each.get()).mask;
    return mask;
}

// How often the pointer's place is asked while a global monitor wants moves: about a frame.
constexpr int kPointerPollMilliseconds = 16;

// The raw events of XInput 2 that the monitors' masks need. Drags need the buttons, to tell a drag
// from a move.
std::uint32_t rawEventMask(NSUInteger mask) {
    std::uint32_t raw = 0;
    if (mask & (kButtons | kPointerMoves))
        raw |= XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE;
    if (mask & kKeys)
        raw |= XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE;
    return raw;
}

// The input of the whole X display through XInput 2's raw events, on a connection of the watch's
// own: X sends a client that selects them on the root window every device's motion, buttons and
// keys, whatever window has the pointer or the focus. They are read on the main thread, where Qt's
// loop notices the connection has data.
class GlobalInputWatch {
public:
    // Nil without X11 or without XInput 2.2 on the server.
    static GlobalInputWatch* ensure() {
        static GlobalInputWatch* watch = QGuiApplication::platformName() == "xcb" ? connect() : nullptr;
        return watch;
    }

    // Selects what the global monitors ask for now; nothing once none is left. The server has taken
    // the selection when this returns, so input after it is reported as the new selection says, and
    // none that came before a removal is reported later.
    void update() {
        const NSUInteger wanted = globalMasks();
        struct {
            xcb_input_event_mask_t head;
            std::uint32_t bits;
        } mask { { XCB_INPUT_DEVICE_ALL_MASTER, 1 }, rawEventMask(wanted) };
        xcb_input_xi_select_events(m_connection, m_root, 1, &mask.head);
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
        m_notifier->setEnabled(mask.bits != 0);
        if (!mask.bits)
            while (xcb_generic_event_t* stale = xcb_poll_for_event(m_connection))
                std::free(stale);
        followPointer(wanted & kPointerMoves);
    }

private:
    GlobalInputWatch(xcb_connection_t* connection, std::uint8_t opcode)
        : m_connection(connection)
        , m_root(xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root)
        , m_opcode(opcode)
        , m_notifier(new QSocketNotifier(xcb_get_file_descriptor(connection), QSocketNotifier::Read, qApp))
        , m_pointerTimer(new QTimer(qApp)) {
        m_notifier->setEnabled(false);
        QObject::connect(m_notifier, &QSocketNotifier::activated,
                         [this] { runReporting([this] { read(); }); });
        m_pointerTimer->setInterval(kPointerPollMilliseconds);
        QObject::connect(m_pointerTimer, &QTimer::timeout,
                         [this] { runReporting([this] { checkPointer(); }); });
    }

    // X sends no raw motion for a pointer moved to a place rather than by a distance (XTest, a warp,
    // some tablets), so the pointer's place is watched instead; a move starts from where it is now.
    void followPointer(bool follow) {
        if (follow == m_pointerTimer->isActive())
            return;
        m_lastPointer = pointer();
        if (follow)
            m_pointerTimer->start();
        else
            m_pointerTimer->stop();
    }

    // The query's round trip brings in the button events the server sent before it, which are applied
    // first: a move made with a button held reports a drag even where the press was not read yet.
    void checkPointer() {
        pointer();
        read();
        reportMove(pointer());
    }

    void reportMove(QPoint position) {
        if (position == m_lastPointer)
            return;
        m_lastPointer = position;
        if (!QApplication::topLevelAt(position))
            deliver(dragType(), position, 0);
    }

    static GlobalInputWatch* connect() {
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection)) {
            xcb_disconnect(connection);
            return nullptr;
        }
        const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_input_id);
        std::unique_ptr<xcb_input_xi_query_version_reply_t, decltype(&std::free)> version(
            xcb_input_xi_query_version_reply(connection, xcb_input_xi_query_version(connection, 2, 2),
                                             nullptr),
            &std::free);
        if (!extension || !extension->present || !version ||
            (version->major_version < 2 || (version->major_version == 2 && version->minor_version < 2))) {
            xcb_disconnect(connection);
            return nullptr;
        }
        return new GlobalInputWatch(connection, extension->major_opcode);
    }

    void read() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
            if ((event->response_type & 0x7f) == XCB_GE_GENERIC &&
                reinterpret_cast<xcb_ge_generic_event_t*>(event)->extension == m_opcode)
                handle(*reinterpret_cast<xcb_input_raw_button_press_event_t*>(event));
        }
    }

    // Raw button and key events share their first fields.
    void handle(const xcb_input_raw_button_press_event_t& raw) {
        switch (raw.event_type) {
        case XCB_INPUT_RAW_BUTTON_PRESS:
        case XCB_INPUT_RAW_BUTTON_RELEASE:
            return button(raw.detail, raw.event_type == XCB_INPUT_RAW_BUTTON_PRESS);
        case XCB_INPUT_RAW_KEY_PRESS:
        case XCB_INPUT_RAW_KEY_RELEASE:
            // Keys typed into the application reach its own windows.
            if (!QApplication::activeWindow())
                deliver(raw.event_type == XCB_INPUT_RAW_KEY_PRESS ? NSEventTypeKeyDown : NSEventTypeKeyUp,
                        pointer(), 0);
            return;
        default:
            return;
        }
    }

    NSUInteger dragType() const {
        if (m_buttons & (1u << 1))
            return NSEventTypeLeftMouseDragged;
        if (m_buttons & (1u << 3))
            return NSEventTypeRightMouseDragged;
        return m_buttons ? NSEventTypeOtherMouseDragged : NSEventTypeMouseMoved;
    }

    void button(std::uint32_t number, bool down) {
        if (number >= kFirstWheelButton && number <= kLastWheelButton) {
            if (down)
                deliverPointer(NSEventTypeScrollWheel, number);
            return;
        }
        // A move made while the button was held is a drag, even where the poll has not seen it before
        // the release. (A raw event has no place, so a press takes none.)
        if (!down && m_pointerTimer->isActive())
            reportMove(pointer());
        const std::uint32_t flag = number < 32 ? 1u << number : 0;
        m_buttons = down ? m_buttons | flag : m_buttons & ~flag;
        const NSUInteger type = number == 1   ? (down ? NSEventTypeLeftMouseDown : NSEventTypeLeftMouseUp)
                                : number == 3 ? (down ? NSEventTypeRightMouseDown : NSEventTypeRightMouseUp)
                                              : (down ? NSEventTypeOtherMouseDown : NSEventTypeOtherMouseUp);
        deliverPointer(type, number);
    }

    // Where the pointer is, in Qt's global coordinates.
    QPoint pointer() const {
        std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> reply(
            xcb_query_pointer_reply(m_connection, xcb_query_pointer(m_connection, m_root), nullptr),
            &std::free);
        return reply ? QPoint(reply->root_x, reply->root_y) : QPoint();
    }

    // Input over the application's own windows reaches them as their own events.
    void deliverPointer(NSUInteger type, std::uint32_t button) {
        const QPoint position = pointer();
        if (!QApplication::topLevelAt(position))
            deliver(type, position, button);
    }

    static void deliver(NSUInteger type, QPoint position, std::uint32_t button) {
        EventData data;
        data.type = type;
        data.locationInWindow = toScreenPoint(QPointF(position));
        data.timestamp = currentTimestamp();
        if (type == NSEventTypeScrollWheel) {
            // Up and left scroll the content towards its start: positive deltas, as AppKit gives them.
            data.scrollingDeltaY = button == 4 ? 1 : button == 5 ? -1 : 0;
            data.scrollingDeltaX = button == 6 ? 1 : button == 7 ? -1 : 0;
        } else if (button > 0) {
            // AppKit numbers the left button 0, the right 1 and the middle 2.
            data.buttonNumber = button == 1 ? 0 : button == 3 ? 1 : button == 2 ? 2 : NSInteger(button) - 5;
        }
        id event = makeEvent(data);
        const std::vector<Retained> listed = monitors();
        for (const Retained& monitor : listed) {
            const MonitorIvars& each = s_monitor(monitor.get());
            if (each.global && maskMatches(each.mask, type) && isListed(monitor.get()))
                objc::invokeBlock<void>(each.handler.get(), event);
        }
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_root;
    std::uint8_t m_opcode;
    QSocketNotifier* m_notifier;
    QTimer* m_pointerTimer;
    QPoint m_lastPointer;
    // The buttons held, by X11's number.
    std::uint32_t m_buttons { 0 };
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
    GlobalInputWatch* watch = GlobalInputWatch::ensure();
    if (!watch)
        return nil;
    id monitor = addMonitor(mask, handler, true);
    watch->update();
    return monitor;
}

void removeMonitor(id, SEL, id monitor) {
    auto& list = monitors();
    auto found =
        std::ranges::find_if(list, [monitor](const Retained& each) { return each.get() == monitor; });
    if (found == list.end())
        return;
    Retained removed = std::move(*found);
    list.erase(found);
    if (GlobalInputWatch* watch = s_monitor(removed.get()).global ? GlobalInputWatch::ensure() : nullptr)
        watch->update();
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
