#include "platform/cocoa/appkit/application/DesktopWatcher.h"

#include "platform/cocoa/appkit/AppKitHooks.h"
#include "platform/cocoa/appkit/application/Appearance.h"
#include "platform/cocoa/appkit/application/Notifications.h"
#include "platform/cocoa/appkit/detail/ApplicationState.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace cocoa::appkit {

namespace {

class Watcher final : public QObject {
public:
    explicit Watcher(QGuiApplication& application)
        : QObject(&application) {
        application.installEventFilter(this);
        connect(&application, &QGuiApplication::applicationStateChanged, this,
                [](Qt::ApplicationState state) { postActivation(state == Qt::ApplicationActive); });
        connect(&application, &QGuiApplication::screenAdded, this, [] { runReporting(&noteScreensChanged); });
        connect(&application, &QGuiApplication::screenRemoved, this,
                [] { runReporting(&noteScreensChanged); });
    }

    bool eventFilter(QObject* receiver, QEvent* event) override {
        const bool paletteChanged =
            event->type() == QEvent::ApplicationPaletteChange && receiver == QCoreApplication::instance();
        if (paletteChanged || event->type() == QEvent::ThemeChange)
            scheduleAppearanceChange();
        return false;
    }

private:
    static void postActivation(bool active) {
        runReporting([&] {
            postNotification(makeNotification(active ? "NSApplicationDidBecomeActiveNotification"
                                                     : "NSApplicationDidResignActiveNotification",
                                              sharedApplication()));
        });
    }

    // Qt tells every widget of a theme change; the views hear of it once.
    void scheduleAppearanceChange() {
        if (m_pending)
            return;
        m_pending = true;
        QTimer::singleShot(0, this, [this] {
            m_pending = false;
            runReporting(&broadcastAppearanceChange);
        });
    }

    bool m_pending { false };
};

} // namespace

void watchDesktop() {
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        new Watcher(*application);
}

} // namespace cocoa::appkit
