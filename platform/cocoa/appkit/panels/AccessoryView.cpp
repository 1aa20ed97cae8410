#include "platform/cocoa/appkit/panels/AccessoryView.h"

#include "platform/cocoa/appkit/views/NativeWidgets.h"

#include <QDialog>
#include <QLayout>
#include <QPointer>

namespace cocoa::appkit {

void embedAccessoryView(QDialog& dialog, id view) {
    QWidget* widget = widgetOfView(view);
    QPointer<QWidget> previousParent = widget->parentWidget();
    dialog.layout()->addWidget(widget);
    widget->show();
    QObject::connect(&dialog, &QObject::destroyed, widget,
                     [widget, previousParent] { widget->setParent(previousParent); });
}

} // namespace cocoa::appkit
