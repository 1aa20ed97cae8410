#include "platform/cocoa/appkit/application/FirstExposeQt.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <utility>

namespace cocoa::appkit {

namespace {

class AfterFirstExpose final : public QObject {
public:
    explicit AfterFirstExpose(std::function<void()> work)
        : QObject(QCoreApplication::instance())
        , m_work(std::move(work)) {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && watched->isWindowType()) {
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                m_work();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> m_work;
};

} // namespace

void callAfterFirstExpose(std::function<void()> work) {
    new AfterFirstExpose(std::move(work));
}

} // namespace cocoa::appkit
