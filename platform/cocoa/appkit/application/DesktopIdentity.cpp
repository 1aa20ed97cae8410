#include "platform/cocoa/appkit/application/DesktopIdentity.h"

#include "platform/cocoa/appkit/application/FirstExposeQt.h"
#include "platform/cocoa/appkit/services/IconImages.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/objc/ObjC.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace cocoa::appkit {

void introduceToDesktop() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    id bundle = objc::send<id>(reinterpret_cast<id>(objc_getClass("NSBundle")), "mainBundle"_sel);
    if (const QString identifier = toQString(objc::send<id>(bundle, "bundleIdentifier"_sel));
        !identifier.isEmpty())
        QGuiApplication::setDesktopFileName(identifier);
    const QString name =
        toQString(objc::send<id>(bundle, "objectForInfoDictionaryKey:"_sel, makeNSString("CFBundleName")));
    if (!name.isEmpty())
        QCoreApplication::setApplicationName(name);
    // Named images and symbols are looked up in this theme without going through the services, so
    // it is chosen here: left unchosen, they found no icon and fell back to their drawn shapes.
    services::useDesktopIconTheme();
    // Drawing the bundle's icon at every size a window manager asks for takes milliseconds the first
    // window need not wait for: Qt hands the icon to every window once it is set.
    callAfterFirstExpose([bundlePath = toQString(objc::send<id>(bundle, "bundlePath"_sel))] {
        QGuiApplication::setWindowIcon(services::windowIcon(services::bundleIcon(bundlePath)));
    });
}

namespace {

// Asks for all the atoms before waiting for the first answer: one round trip to the server.
template <std::size_t N>
std::array<xcb_atom_t, N> internAtoms(xcb_connection_t* connection, const std::array<const char*, N>& names) {
    std::array<xcb_intern_atom_cookie_t, N> cookies {};
    for (std::size_t i = 0; i < N; ++i)
        cookies[i] = xcb_intern_atom(connection, 0, std::strlen(names[i]), names[i]);
    std::array<xcb_atom_t, N> atoms {};
    for (std::size_t i = 0; i < N; ++i) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
        atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
    }
    return atoms;
}

} // namespace

void nameDesktopEntry(QWindow& window) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    const QByteArray entry = QGuiApplication::desktopFileName().toUtf8();
    // The offscreen platform answers for X11 without a connection to a server.
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || entry.isEmpty())
        return;
    const auto [text, gtkName, kdeName] =
        internAtoms<3>(connection, { "UTF8_STRING", "_GTK_APPLICATION_ID", "_KDE_NET_WM_DESKTOP_FILE" });
    for (const xcb_atom_t name : { gtkName, kdeName })
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()), name, text, 8,
                            std::uint32_t(entry.size()), entry.constData());
    xcb_flush(connection);
}

} // namespace cocoa::appkit
