#pragma once

// Keeps the desktop from going idle (screen saver, display and system sleep) while an object of this
// class lives, through the session bus's org.freedesktop.ScreenSaver.Inhibit. Where the desktop
// offers no such service, or there is no session bus, it holds nothing and says so with isHeld().
//
// SuspendInhibitor keeps only the system from suspending, letting the screen blank: the desktop
// portal's Inhibit with the suspend flag (4), released by closing its request, else logind's "idle"
// inhibitor lock on the system bus, released by closing its descriptor.

#include <QDBusUnixFileDescriptor>
#include <QString>

#include <optional>

namespace cocoa::detail {

class IdleInhibitor {
public:
    IdleInhibitor(const QString& application, const QString& reason);
    ~IdleInhibitor();
    IdleInhibitor(const IdleInhibitor&) = delete;
    IdleInhibitor& operator=(const IdleInhibitor&) = delete;

    bool isHeld() const { return m_cookie.has_value(); }

private:
    std::optional<unsigned> m_cookie;
};

class SuspendInhibitor {
public:
    SuspendInhibitor(const QString& application, const QString& reason);
    ~SuspendInhibitor();
    SuspendInhibitor(const SuspendInhibitor&) = delete;
    SuspendInhibitor& operator=(const SuspendInhibitor&) = delete;

    bool isHeld() const { return !m_portalRequest.isEmpty() || m_logindLock.isValid(); }

private:
    bool inhibitThroughPortal(const QString& reason);
    void inhibitThroughLogind(const QString& application, const QString& reason);

    QString m_portalRequest;
    QDBusUnixFileDescriptor m_logindLock;
};

} // namespace cocoa::detail
