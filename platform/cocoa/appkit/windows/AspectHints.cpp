#include "platform/cocoa/appkit/windows/AspectHints.h"

#include "platform/cocoa/appkit/detail/WindowStorage.h"
#include "platform/cocoa/appkit/windows/WindowChrome.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <numeric>
#include <optional>

namespace cocoa::appkit {

namespace {

// WM_SIZE_HINTS: eighteen 32-bit fields, of which these.
constexpr std::size_t kHintFields = 18;
constexpr std::size_t kFlags = 0;
constexpr std::size_t kMinAspect = 11;
constexpr std::size_t kMaxAspect = 13;
constexpr std::size_t kBaseSize = 15;
constexpr std::uint32_t kAspectFlag = 1u << 7;
constexpr std::uint32_t kBaseSizeFlag = 1u << 8;

using Hints = std::array<std::uint32_t, kHintFields>;

// What a window's hints should say of its shape: its ratio as two integers and its chrome's height.
struct Aspect {
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t chrome;
};

xcb_connection_t* x11Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The X windows whose ratio is kept, by their id.
std::map<xcb_window_t, Aspect>& keptAspects() {
    static std::map<xcb_window_t, Aspect> aspects;
    return aspects;
}

Hints readHints(xcb_connection_t* connection, xcb_window_t window) {
    Hints hints {};
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, window, XCB_ATOM_WM_NORMAL_HINTS,
                                                XCB_ATOM_WM_SIZE_HINTS, 0, kHintFields),
                               nullptr);
    if (reply && reply->format == 32) {
        const auto* fields = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        const int count = std::min<int>(xcb_get_property_value_length(reply) / 4, int(kHintFields));
        std::copy(fields, fields + count, hints.begin());
    }
    std::free(reply);
    return hints;
}

bool carries(const Hints& hints, const Aspect& aspect) {
    return (hints[kFlags] & kAspectFlag) && (hints[kFlags] & kBaseSizeFlag) &&
           hints[kMinAspect] == aspect.width && hints[kMinAspect + 1] == aspect.height &&
           hints[kMaxAspect] == aspect.width && hints[kMaxAspect + 1] == aspect.height &&
           hints[kBaseSize] == 0 && hints[kBaseSize + 1] == aspect.chrome;
}

// Writes the aspect into the hints Qt wrote, keeping its other fields; nullopt clears it.
void writeHints(xcb_connection_t* connection, xcb_window_t window, const std::optional<Aspect>& aspect) {
    Hints hints = readHints(connection, window);
    if (aspect) {
        if (carries(hints, *aspect))
            return;
        hints[kFlags] |= kAspectFlag | kBaseSizeFlag;
        hints[kMinAspect] = hints[kMaxAspect] = aspect->width;
        hints[kMinAspect + 1] = hints[kMaxAspect + 1] = aspect->height;
        hints[kBaseSize] = 0;
        hints[kBaseSize + 1] = aspect->chrome;
    } else {
        if (!(hints[kFlags] & kAspectFlag))
            return;
        hints[kFlags] &= ~kAspectFlag;
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS,
                        XCB_ATOM_WM_SIZE_HINTS, 32, kHintFields, hints.data());
    xcb_flush(connection);
}

// Writes the kept aspect again after Qt rewrote a window's hints, and forgets a window destroyed.
class HintsWatch final : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {
        case XCB_PROPERTY_NOTIFY: {
            const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
            const auto kept = keptAspects().find(notify->window);
            if (notify->atom == XCB_ATOM_WM_NORMAL_HINTS && kept != keptAspects().end())
                writeHints(x11Connection(), notify->window, kept->second);
            return false;
        }
        case XCB_DESTROY_NOTIFY:
            keptAspects().erase(static_cast<const xcb_destroy_notify_event_t*>(message)->window);
            return false;
        default:
            return false;
        }
    }
};

void watchHints() {
    static HintsWatch* watch = [] {
        auto* made = new HintsWatch;
        QCoreApplication::instance()->installNativeEventFilter(made);
        return made;
    }();
    (void)watch;
}

// The ratio as two whole numbers in lowest terms, to a thousandth.
std::optional<Aspect> aspectOf(id window) {
    const WindowIvars& data = windowData(window);
    const NSSize ratio = data.contentAspectRatio;
    if (ratio.width <= 0 || ratio.height <= 0)
        return std::nullopt;
    const double scale = 1000 / std::max(ratio.width, ratio.height);
    auto width = std::uint32_t(std::max(1.0, std::round(ratio.width * scale)));
    auto height = std::uint32_t(std::max(1.0, std::round(ratio.height * scale)));
    const std::uint32_t divisor = std::gcd(width, height);
    const NSRect content = contentRectForFrame(data.frame, data.styleMask, chromeHeight(window));
    return Aspect { width / divisor, height / divisor,
                    std::uint32_t(std::max(0.0, data.frame.size.height - content.size.height)) };
}

} // namespace

void sendQueuedWindowRequests() {
    if (xcb_connection_t* connection = x11Connection())
        xcb_flush(connection);
}

void applyAspectHints(id window, QWindow& native) {
    xcb_connection_t* connection = x11Connection();
    if (!connection || !native.handle())
        return;
    const auto id = xcb_window_t(native.winId());
    const std::optional<Aspect> aspect = aspectOf(window);
    if (aspect) {
        watchHints();
        keptAspects()[id] = *aspect;
    } else if (keptAspects().erase(id) == 0) {
        // Qt never writes an aspect: hints nobody gave one carry none to clear, and reading them
        // would wait for the server.
        return;
    }
    writeHints(connection, id, aspect);
}

} // namespace cocoa::appkit
