#include "platform/rendo/ui/controls/HostedControl.h"

#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/rendo/ui/controls/FusionStyle.h"

#include <QVBoxLayout>

namespace rendo {

HostedControl::HostedControl(QWidget* widget, const char* viewClass)
    : RectControl(viewClass)
    , m_widget(widget) {
    QWidget* host = cocoa::widgetOfView(nativeView());
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(widget);
    widget->setStyle(detail::fusionStyle());
}

} // namespace rendo
