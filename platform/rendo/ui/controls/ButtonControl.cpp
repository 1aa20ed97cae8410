#include "platform/rendo/ui/controls/ButtonControl.h"

#include "platform/rendo/ui/controls/QtValues.h"

#include <QAbstractButton>

namespace rendo {

ButtonControl::ButtonControl(QAbstractButton* button)
    : HostedControl(button, "RDOButton") {}

QAbstractButton* ButtonControl::button() const {
    return static_cast<QAbstractButton*>(hostedWidget());
}

String ButtonControl::Caption() const {
    return detail::fromQString(button()->text());
}

void ButtonControl::setCaption(const String& caption) {
    button()->setText(detail::toQString(caption));
}

} // namespace rendo
