#include "platform/cocoa/appkit/events/DragSession.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>

#include <map>
#include <utility>

namespace cocoa {

namespace {

int s_drags = 0;
bool s_overWindows = false;

// Qt hands a drag from window to window and from view to view, and passes a refused one on to the
// views behind; only the window's own leave or drop ends it for the application.
class WindowDragWatcher final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool ends = event->type() == QEvent::DragLeave || event->type() == QEvent::Drop;
        if (ends && s_overWindows && watched->isWindowType()) {
            s_overWindows = false;
            endDragging();
        }
        return false;
    }
};

void watchWindowDrags() {
    static QPointer<WindowDragWatcher> s_watcher;
    if (!s_watcher && QCoreApplication::instance()) {
        s_watcher = new WindowDragWatcher(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(s_watcher);
    }
}

std::map<const void*, std::function<void()>>& waiting() {
    static std::map<const void*, std::function<void()>> s_waiting;
    return s_waiting;
}

} // namespace

bool isDragging() {
    return s_drags > 0;
}

void beginDragging() {
    ++s_drags;
}

void endDragging() {
    if (s_drags == 0 || --s_drags > 0)
        return;
    auto requests = std::exchange(waiting(), {});
    for (auto& [key, apply] : requests)
        apply();
}

void beginDragOverWindows() {
    if (s_overWindows)
        return;
    watchWindowDrags();
    s_overWindows = true;
    beginDragging();
}

void whenNotDragging(const void* key, std::function<void()> apply) {
    if (isDragging())
        waiting()[key] = std::move(apply);
    else
        apply();
}

void cancelWhenNotDragging(const void* key) {
    waiting().erase(key);
}

} // namespace cocoa
