#include "platform/rendo/ui/controls/HostedControl.h"

#include "platform/cocoa/appkit/drawing/FontObjects.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/ui/controls/FusionStyle.h"

#include <QLayout>
#include <QWidget>

#include <algorithm>

namespace rendo {

HostedControl::HostedControl(QWidget* widget, const char* viewClass)
    : RectControl(viewClass) {
    widget->setStyle(detail::fusionStyle());
    cocoa::hostWidget(nativeView(), widget);
}

HostedControl::HostedControl(const char* viewClass)
    : RectControl(viewClass) {}

// The view may outlive the control: it makes no widget for it any more.
HostedControl::~HostedControl() {
    cocoa::hostWidgetWhenMade(nativeView(), nullptr);
}

void HostedControl::hostWhenMade(std::function<QWidget*()> make) {
    m_make = std::move(make);
    cocoa::hostWidgetWhenMade(nativeView(), [this] {
        QWidget* widget = m_make();
        widget->setStyle(detail::fusionStyle());
        return widget;
    });
}

QWidget* HostedControl::hostedWidget() const {
    return cocoa::hostedWidgetOfView(nativeView());
}

QWidget* HostedControl::requireHostedWidget() {
    cocoa::widgetOfView(nativeView());
    return hostedWidget();
}

QObject& HostedControl::signalReceiver() {
    if (!m_receiver)
        m_receiver = std::make_unique<QObject>();
    return *m_receiver;
}

// A widget of Qt's that takes the focus by Tab makes a control that takes the keyboard focus.
bool HostedControl::acceptsFocus() const {
    const QWidget* hosted = hostedWidget();
    if (!hosted)
        return false;
    auto takesTab = [](const QWidget* widget) { return bool(widget->focusPolicy() & Qt::TabFocus); };
    return takesTab(hosted) || std::ranges::any_of(hosted->findChildren<QWidget*>(), takesTab);
}

namespace {

// NSControlSizeRegular.
constexpr NSUInteger kRegularHostedSize = 0;

} // namespace

// A smaller control size lets the widget take only the height it needs, centred in the view, as
// AppKit draws its smaller controls inside their frames. The font and size set on the view live in
// the widget: a widget not made yet is made now for them.
void HostedControl::nativeViewChanged(SEL setter) {
    RectControl::nativeViewChanged(setter);
    const bool font = setter == "setFont:"_sel;
    if (!font && setter != "setControlSize:"_sel)
        return;
    QWidget* widget = requireHostedWidget();
    if (!widget)
        return;
    id view = nativeView();
    if (font) {
        id shownFont = objc::send<id>(view, "font"_sel);
        QFont shown = cocoa::drawing::qFontOf(shownFont);
        shown.setPixelSize(qRound(cocoa::drawing::pointSizeOf(shownFont)));
        widget->setFont(shown);
    } else {
        const bool regular = objc::send<NSUInteger>(view, "controlSize"_sel) == kRegularHostedSize;
        widget->setMaximumHeight(regular ? QWIDGETSIZE_MAX : widget->sizeHint().height());
        if (QLayout* layout = cocoa::widgetOfView(view)->layout())
            layout->setAlignment(widget, regular ? Qt::Alignment() : Qt::AlignVCenter);
    }
}

} // namespace rendo
