#include "platform/cocoa/appkit/views/DetachedWidgets.h"

#include "platform/cocoa/appkit/windows/WindowWidget.h"

#include <QApplication>
#include <QChildEvent>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace cocoa::appkit {

namespace {

class DetachedHolder;

// Every holder: a widget's parent is looked up here, not cast, as placing asks it of thousands.
std::vector<const QWidget*> s_holders;

class DetachedHolder final : public QWidget {
public:
    explicit DetachedHolder(QWidget* window)
        : QWidget(window) {
        hide();
        s_holders.push_back(this);
    }
    ~DetachedHolder() override { std::erase(s_holders, this); }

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

DetachedHolder* ensureHolderIn(QWidget* window) {
    DetachedHolder* holder = holderIn(window);
    return holder ? holder : new DetachedHolder(window);
}

} // namespace

void detachWidget(QWidget* widget) {
    QWidget* parent = widget->parentWidget();
    if (!parent || isWaiting(widget))
        return;
    QWidget* window = widget->window();
    if (!dynamic_cast<WindowWidget*>(window))
        return widget->setParent(nullptr);
    widget->setParent(ensureHolderIn(window));
}

bool holdOutOfSight(QWidget* widget, QWidget* host) {
    QWidget* window = host->window();
    if (!dynamic_cast<WindowWidget*>(window))
        return false;
    if (QWidget* focus = QApplication::focusWidget();
        focus && (focus == widget || widget->isAncestorOf(focus)))
        return false;
    if (!isWaiting(widget))
        widget->setParent(ensureHolderIn(window));
    return true;
}

bool isWaiting(const QWidget* widget) {
    const QWidget* parent = widget->parentWidget();
    return parent && std::ranges::find(s_holders, parent) != s_holders.end();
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
