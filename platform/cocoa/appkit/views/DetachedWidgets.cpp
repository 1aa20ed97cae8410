#include "platform/cocoa/appkit/views/DetachedWidgets.h"

#include "platform/cocoa/appkit/windows/WindowWidget.h"

#include <QChildEvent>
#include <QWidget>

namespace cocoa::appkit {

namespace {

class DetachedHolder final : public QWidget {
public:
    explicit DetachedHolder(QWidget* window)
        : QWidget(window) {
        hide();
    }

protected:
    // Once its window has gone, it lasts as long as something waits in it.
    void childEvent(QChildEvent* event) override {
        QWidget::childEvent(event);
        if (event->removed() && !parentWidget() && children().isEmpty())
            deleteLater();
    }
};

DetachedHolder* holderIn(QWidget* window) {
    for (QObject* child : window->children())
        if (auto* holder = dynamic_cast<DetachedHolder*>(child))
            return holder;
    return nullptr;
}

} // namespace

void detachWidget(QWidget* widget) {
    QWidget* parent = widget->parentWidget();
    if (!parent || dynamic_cast<DetachedHolder*>(parent))
        return;
    QWidget* window = widget->window();
    if (!dynamic_cast<WindowWidget*>(window))
        return widget->setParent(nullptr);
    DetachedHolder* holder = holderIn(window);
    widget->setParent(holder ? holder : new DetachedHolder(window));
}

void releaseDetachedWidgets(QWidget* windowWidget) {
    DetachedHolder* holder = holderIn(windowWidget);
    if (!holder)
        return;
    if (holder->children().isEmpty())
        return delete holder;
    holder->setParent(nullptr);
}

} // namespace cocoa::appkit
