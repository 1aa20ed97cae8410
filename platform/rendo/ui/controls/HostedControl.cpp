#include "platform/rendo/ui/controls/HostedControl.h"

#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/rendo/ui/controls/FusionStyle.h"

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

} // namespace rendo
