#include "platform/rendo/app/ApplicationWatcher.h"

#include "platform/rendo/app/Application.h"
#include "platform/rendo/system/UnhandledException.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>

namespace rendo {

namespace {

class QtApplicationWatcher final : public QObject, public ApplicationWatcher {
public:
    explicit QtApplicationWatcher(QGuiApplication& application)
        : m_active(application.applicationState() == Qt::ApplicationActive) {
        application.installEventFilter(this);
        connect(&application, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) { stateChanged(state); });
    }

    bool eventFilter(QObject* receiver, QEvent* event) override {
        const bool paletteChanged =
            event->type() == QEvent::ApplicationPaletteChange && receiver == QCoreApplication::instance();
        if (paletteChanged || event->type() == QEvent::ThemeChange)
            scheduleAppearanceChanged();
        return false;
    }

private:
    // Qt tells every window of a theme change; the application hears of it once.
    void scheduleAppearanceChanged() {
        if (m_appearancePending)
            return;
        m_appearancePending = true;
        QTimer::singleShot(0, this, [this] {
            m_appearancePending = false;
            tellApplication(News::AppearanceChanged);
        });
    }

    void stateChanged(Qt::ApplicationState state) {
        const bool active = state == Qt::ApplicationActive;
        if (active == m_active)
            return;
        m_active = active;
        tellApplication(active ? News::Activated : News::Deactivated);
    }

    bool m_active;
    bool m_appearancePending { false };
};

} // namespace

void ApplicationWatcher::tellApplication(News news) {
    auto application = Application::instance();
    if (!application)
        return;
    runReportingExceptions([&] {
        switch (news) {
        case News::Activated:
            return application->onActivate();
        case News::Deactivated:
            return application->onDeactivate();
        case News::AppearanceChanged:
            return application->onAppearanceChanged();
        }
    });
}

std::unique_ptr<ApplicationWatcher> ApplicationWatcher::make() {
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!application)
        return nullptr;
    return std::make_unique<QtApplicationWatcher>(*application);
}

} // namespace rendo
