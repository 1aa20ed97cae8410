#pragma once

// Keeps the desktop from going idle (screen saver, display and system sleep) while an object of this
// class lives, through the session bus's org.freedesktop.ScreenSaver.Inhibit. Where the desktop
// offers no such service, or there is no session bus, it holds nothing and says so with isHeld().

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

} // namespace cocoa::detail
