#include "platform/rendo/dialogs/NativeWidgetHost.h"

#include "platform/rendo/core/Exceptions.h"

#include <QWidget>

namespace rendo {

QWidget* sheetParentOf(const Ref<Object>& parent) {
    if (!parent)
        throw NilObjectException("ShowModalWithin was given a Nil window.");
    const auto* host = dynamic_cast<const NativeWidgetHost*>(parent.get());
    QWidget* widget = host ? host->nativeWidget() : nullptr;
    if (!widget) {
        const Object& object = *parent;
        throw UnsupportedOperationException(
            "ShowModalWithin needs a shown window or a control in one, not a " +
            detail::typeName(typeid(object)) + ".");
    }
    return widget->window();
}

} // namespace rendo
