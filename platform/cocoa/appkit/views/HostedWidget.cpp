#include "platform/cocoa/appkit/views/HostedWidget.h"

#include "platform/cocoa/appkit/AppKitHooks.h"
#include "platform/cocoa/appkit/application/Appearance.h"
#include "platform/cocoa/appkit/detail/EventStorage.h"
#include "platform/cocoa/appkit/detail/ViewStorage.h"
#include "platform/cocoa/appkit/events/EventDispatch.h"
#include "platform/cocoa/appkit/views/AncestorDrawing.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/appkit/views/ViewTree.h"
#include "platform/cocoa/appkit/views/ViewWidget.h"
#include "platform/cocoa/foundation/FoundationSupport.h"
#include "platform/objc/ObjC.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QChildEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QVBoxLayout>

#include <utility>

namespace cocoa::appkit {

namespace {

int s_widgetMoves = 0;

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

bool isTab(const QEvent& event) {
    if (event.type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent&>(event).key();
    return key == Qt::Key_Tab || key == Qt::Key_Backtab;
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
            widget->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

// Qt moved its focus into a hosted widget on its own (a widget hidden, its own focus chain): the
// first responder decides. When makeFirstResponder: itself moved Qt's focus, the view is the first
// responder already and the request changes nothing.
void followFocusIn(QWidget* widget) {
    id view = viewOf(widget);
    id window = windowOf(view);
    if (window && !objc::send<BOOL>(window, "makeFirstResponder:"_sel, view))
        restoreQtFocus(window);
}

// Focus that moves to another view is that view's news; focus that leaves the views takes the first
// responder with it. A window losing activation or a popup opening keeps it.
void followFocusOut(QWidget* widget, Qt::FocusReason reason) {
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || s_widgetMoves > 0)
        return;
    id view = viewOf(widget);
    id window = windowOf(view);
    if (!window || enclosingViewWidget(QApplication::focusWidget()) ||
        objc::send<id>(window, "firstResponder"_sel) != view)
        return;
    objc::send<BOOL>(window, "makeFirstResponder:"_sel, nil);
}

} // namespace

WidgetMove::WidgetMove() {
    ++s_widgetMoves;
}

WidgetMove::~WidgetMove() {
    --s_widgetMoves;
}

// The one way input reaches a hosted widget. Qt's input on the widget or a widget inside it is held
// back and sent to the window as an NSEvent that carries a copy (HostedInput); the view that the
// window picks hands the copy back through hand(), to the widget Qt first delivered it to. The
// widget's own handling of the copy stays within the hosted widgets: what they leave untaken stops
// at the view's widget, since the view goes on along the responder chain itself.
class HostedInputAdapter final : public QObject {
public:
    HostedInputAdapter(QWidget& host, QWidget& widget)
        : QObject(&widget)
        , m_host(&host) {
        watch(widget);
        host.installEventFilter(this);
    }

    // Whether the widgets took `event`.
    bool hand(QWidget& receiver, QEvent& event) {
        Handing handing { &event, false };
        std::swap(handing, m_handing);
        event.setAccepted(true);
        QPointer<HostedInputAdapter> self(this);
        QCoreApplication::sendEvent(&receiver, &event);
        if (!self)
            return event.isAccepted();
        std::swap(handing, m_handing);
        return event.isAccepted() && !handing.reachedHost;
    }

    // Tab being handed, which the window moves the focus by: the widgets see no more of it.
    bool leaveTabUntaken() {
        if (!m_handing.event || !isTab(*m_handing.event))
            return false;
        m_handing.reachedHost = true;
        return true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_host)
            return isInput(event->type()) && m_handing.event && stopAtHost(*event);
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
        case QEvent::Show:
            // A menu of the hosted widget's own (a field's edit menu) is a window of its own, which Qt
            // gives the desktop's palette: it opens in the appearance of the view it opens on.
            if (auto* menu = qobject_cast<QMenu*>(&widget); menu && menu->isWindow())
                runReporting([&] { applyMenuAppearance(menu, viewOf(menu)); });
            return false;
        default:
            // While it hands an event, Qt's passing it up (as copies, for a press) stays with the
            // widgets.
            return isInput(event->type()) && !m_handing.event && sendToWindow(widget, *event);
        }
    }

private:
    // The copy being handed, and whether Qt passed it (or, for a press, its own copy of it) up to
    // the view's widget because no hosted widget took it.
    struct Handing {
        QEvent* event;
        bool reachedHost;
    };

    void watch(QWidget& widget) {
        watchOne(widget);
        for (QWidget* child : widget.findChildren<QWidget*>())
            watchOne(*child);
    }
    // The wheel moves no focus, as on the platform the kit stands in for: a pop-up or spin box that
    // Qt lets take it by the wheel keeps only the focus it takes by Tab and clicks.
    void watchOne(QWidget& widget) {
        widget.installEventFilter(this);
        if ((widget.focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
            widget.setFocusPolicy(Qt::StrongFocus);
    }

    // Accepted here, Qt passes it on no further; hand() then answers untaken.
    bool stopAtHost(QEvent& event) {
        m_handing.reachedHost = true;
        event.accept();
        return true;
    }

    bool sendToWindow(QWidget& receiver, QEvent& event) {
        auto input = std::make_shared<HostedInput>();
        input->receiver = &receiver;
        input->adapter = this;
        input->event.reset(event.clone());
        if (!dispatchInput(receiver, event, viewOf(&receiver), std::move(input)))
            return false;
        // Handled through the window: Qt must not hand it to the parents as well.
        event.accept();
        return true;
    }

    QPointer<QWidget> m_host;
    Handing m_handing { nullptr, false };
};

namespace {

// The layout that keeps a hosted widget filling its view's widget, inside the margins a bezel
// leaves. A box layout asks the widget's size hints at each placement, and a label's shape its text
// several times over (a wrapping one at three widths); a shown widget that grows both ways, without
// alignment or a maximum short of the room, takes all of it from the box layout, so it is placed
// there without asking them. Any other widget is placed by the box layout itself.
class HostLayout final : public QVBoxLayout {
public:
    using QVBoxLayout::QVBoxLayout;

    void setGeometry(const QRect& rect) override {
        const QRect room = rect.marginsRemoved(contentsMargins());
        QWidget* filling = fillingWidget(room);
        if (!filling) {
            QVBoxLayout::setGeometry(rect);
            return;
        }
        QLayout::setGeometry(rect);
        filling->setGeometry(room);
    }

private:
    QWidget* fillingWidget(const QRect& room) const {
        QLayoutItem* item = count() == 1 && !alignment() ? itemAt(0) : nullptr;
        QWidget* widget = item && !item->alignment() ? item->widget() : nullptr;
        if (!widget || widget->isHidden() || widget->isWindow())
            return nullptr;
        const QSizePolicy policy = widget->sizePolicy();
        const bool grows = (policy.horizontalPolicy() & QSizePolicy::GrowFlag) &&
                           (policy.verticalPolicy() & QSizePolicy::GrowFlag);
        const QSize most = widget->maximumSize();
        return grows && most.width() >= room.width() && most.height() >= room.height() ? widget : nullptr;
    }
};

void hostIn(id view, QWidget& host, QWidget& widget) {
    giveSubviewsOwnWidgets(view);
    ensureViewExtras(view).hostedWidget = &widget;
    if (!host.layout()) {
        auto* layout = new HostLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    host.layout()->addWidget(&widget);
    host.setFocusProxy(&widget);
    new HostedInputAdapter(host, widget);
}

// Only what scrolls uses the wheel itself (a text editor, a list): a pop-up, slider or spin box under
// the pointer leaves the turn to the scroll view that holds it, which scrolls the page, and a
// disabled widget takes none, so it goes on to what holds it too.
bool takesWheel(const QWidget& receiver) {
    if (!receiver.isEnabled())
        return false;
    for (const QWidget* widget = &receiver; widget && !dynamic_cast<const ViewWidget*>(widget);
         widget = widget->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(widget))
            return true;
    return false;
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

bool leavesTabToWindow(id view) {
    QWidget* hosted = viewExtras(view).hostedWidget;
    if (!hosted)
        return false;
    for (QObject* child : hosted->children())
        if (auto* adapter = dynamic_cast<HostedInputAdapter*>(child))
            return adapter->leaveTabUntaken();
    return false;
}

bool holdsQtFocus(id responder, QWidget& widget) {
    QWidget* focused = QApplication::focusWidget();
    if (!focused || focused->window() != widget.window())
        return false;
    return viewOf(focused) == (isView(responder) ? responder : nil);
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
    if (input->event->type() == QEvent::Wheel && !appkit::takesWheel(*input->receiver))
        return false;
    return input->adapter && input->adapter->hand(*input->receiver, *input->event);
}

} // namespace cocoa
