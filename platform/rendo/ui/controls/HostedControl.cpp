#include "platform/rendo/ui/controls/HostedControl.h"

#include "platform/cocoa/appkit/drawing/FontObjects.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/ui/controls/FusionStyle.h"

#include <QLayout>

#include <algorithm>

namespace rendo {

HostedControl::HostedControl(QWidget* widget, const char* viewClass)
    : RectControl(viewClass)
    , m_widget(widget) {
    widget->setStyle(detail::fusionStyle());
    cocoa::hostWidget(nativeView(), widget);
}

// A widget of Qt's that takes the focus by Tab makes a control that takes the keyboard focus.
bool HostedControl::acceptsFocus() const {
    if (!m_widget)
        return false;
    auto takesTab = [](const QWidget* widget) { return bool(widget->focusPolicy() & Qt::TabFocus); };
    return takesTab(m_widget) || std::ranges::any_of(m_widget->findChildren<QWidget*>(), takesTab);
}

namespace {

// NSControlSizeRegular.
constexpr NSUInteger kRegularHostedSize = 0;

} // namespace

// A smaller control size lets the widget take only the height it needs, centred in the view, as
// AppKit draws its smaller controls inside their frames.
void HostedControl::nativeViewChanged(SEL setter) {
    RectControl::nativeViewChanged(setter);
    if (!m_widget)
        return;
    id view = nativeView();
    if (setter == "setFont:"_sel) {
        id font = objc::send<id>(view, "font"_sel);
        QFont shown = cocoa::drawing::qFontOf(font);
        shown.setPixelSize(qRound(cocoa::drawing::pointSizeOf(font)));
        m_widget->setFont(shown);
    } else if (setter == "setControlSize:"_sel) {
        const bool regular = objc::send<NSUInteger>(view, "controlSize"_sel) == kRegularHostedSize;
        m_widget->setMaximumHeight(regular ? QWIDGETSIZE_MAX : m_widget->sizeHint().height());
        if (QLayout* layout = cocoa::widgetOfView(view)->layout())
            layout->setAlignment(m_widget, regular ? Qt::Alignment() : Qt::AlignVCenter);
    }
}

} // namespace rendo
