#include "platform/cocoa/appkit/views/HostedWidget.h"

#include "platform/cocoa/appkit/AppKitHooks.h"
#include "platform/cocoa/appkit/detail/EventStorage.h"
#include "platform/cocoa/appkit/detail/ViewStorage.h"
#include "platform/cocoa/appkit/events/EventDispatch.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/appkit/views/ViewTree.h"
#include "platform/cocoa/appkit/views/ViewWidget.h"
#include "platform/cocoa/foundation/FoundationSupport.h"
#include "platform/objc/ObjC.h"

#include <QApplication>
#include <QChildEvent>
#include <QFocusEvent>
#include <QVBoxLayout>

namespace cocoa::appkit {

namespace {

int s_passing = 0;
int s_moving = 0;
int s_following = 0;

// Counts while it lives; the guards nest.
class Scope {
public:
    explicit Scope(int& count)
        : m_count(count) {
        ++m_count;
    }
    ~Scope() { --m_count; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    int& m_count;
};

// The view widget `widget` lies in: itself, or its nearest ancestor that is one.
ViewWidget* enclosingViewWidget(QWidget* widget) {
    for (; widget; widget = widget->parentWidget())
        if (auto* viewWidget = dynamic_cast<ViewWidget*>(widget))
            return viewWidget;
    return nullptr;
}

id viewOf(QWidget* widget) {
    ViewWidget* viewWidget = enclosingViewWidget(widget);
    return viewWidget ? viewWidget->view() : nil;
}

id windowOf(id view) {
    return view ? viewData(view).window : nil;
}

bool isInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return true;
    default:
        return false;
    }
}

// The window refused the view Qt focused: Qt's focus goes back to the first responder, once Qt has
// finished its own change.
void restoreQtFocus(id window) {
    cocoa::Retained kept(window);
    QMetaObject::invokeMethod(
        qApp,
        [kept] {
            id responder = objc::send<id>(kept.get(), "firstResponder"_sel);
            QWidget* widget = isView(responder) ? widgetOfView(responder) : widgetOfWindow(kept.get());
            MovingQtFocus moving;
            widget->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

void followFocusIn(QWidget* widget) {
    id view = viewOf(widget);
    id window = windowOf(view);
    if (s_moving || !window)
        return;
    Scope following(s_following);
    if (!objc::send<BOOL>(window, "makeFirstResponder:"_sel, view))
        restoreQtFocus(window);
}

// Focus that moves to another view is that view's news; focus that leaves the views takes the first
// responder with it. A window losing activation or a popup opening keeps it.
void followFocusOut(QWidget* widget, Qt::FocusReason reason) {
    if (s_moving || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    id view = viewOf(widget);
    id window = windowOf(view);
    if (!window || enclosingViewWidget(QApplication::focusWidget()) ||
        objc::send<id>(window, "firstResponder"_sel) != view)
        return;
    Scope following(s_following);
    objc::send<BOOL>(window, "makeFirstResponder:"_sel, nil);
}

bool sendToWindow(QWidget& receiver, QEvent& event) {
    if (s_passing)
        return false;
    auto input = std::make_shared<HostedInput>();
    input->receiver = &receiver;
    input->event.reset(event.clone());
    if (!dispatchInput(receiver, event, viewOf(&receiver), std::move(input)))
        return false;
    // Handled through the window: Qt must not hand it to the parents as well.
    event.accept();
    return true;
}

// Watches the hosted widget and every widget inside it, present and future.
class HostedWidgetFilter final : public QObject {
public:
    explicit HostedWidgetFilter(QWidget& widget)
        : QObject(&widget) {
        watch(widget);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto& widget = static_cast<QWidget&>(*watched);
        switch (event->type()) {
        case QEvent::ChildAdded:
            if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType())
                watch(static_cast<QWidget&>(*child));
            return false;
        case QEvent::FocusIn:
            runReporting([&] { followFocusIn(&widget); });
            return false;
        case QEvent::FocusOut:
            runReporting([&] { followFocusOut(&widget, static_cast<QFocusEvent*>(event)->reason()); });
            return false;
        default:
            return isInput(event->type()) && sendToWindow(widget, *event);
        }
    }

private:
    void watch(QWidget& widget) {
        widget.installEventFilter(this);
        for (QWidget* child : widget.findChildren<QWidget*>())
            child->installEventFilter(this);
    }
};

void hostIn(id view, QWidget& host, QWidget& widget) {
    ensureViewExtras(view).hostedWidget = &widget;
    if (!host.layout()) {
        auto* layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    host.layout()->addWidget(&widget);
    host.setFocusProxy(&widget);
    new HostedWidgetFilter(widget);
}

Class eventClass() {
    static Class cls = requireClass("NSEvent");
    return cls;
}

} // namespace

void makeHostedWidget(id view) {
    if (const auto& make = viewExtras(view).hostedWidgetMaker)
        hostIn(view, *viewData(view).widget, *make());
}

bool isPassingHostedInput() {
    return s_passing > 0;
}

MovingQtFocus::MovingQtFocus() {
    ++s_moving;
}

MovingQtFocus::~MovingQtFocus() {
    --s_moving;
}

bool isFollowingQtFocus() {
    return s_following > 0;
}

} // namespace cocoa::appkit

namespace cocoa {

void hostWidget(id view, QWidget* widget) {
    appkit::hostIn(view, *widgetOfView(view), *widget);
}

bool passToHostedWidget(id view, id event) {
    if (!event || !isKind(event, appkit::eventClass()))
        return false;
    const std::shared_ptr<appkit::HostedInput>& input = appkit::eventData(event).hostedInput;
    if (!input || input->passed || !input->receiver || appkit::viewOf(input->receiver) != view)
        return false;
    input->passed = true;
    appkit::Scope passing(appkit::s_passing);
    input->event->setAccepted(true);
    QCoreApplication::sendEvent(input->receiver, input->event.get());
    return input->event->isAccepted();
}

} // namespace cocoa
