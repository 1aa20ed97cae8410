#include "platform/rendo/graphics/SystemColors.h"

#include <QGuiApplication>
#include <QPalette>

namespace rendo {

Color HighlightColor() {
    const QColor color = QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight);
    return RGB(color.red(), color.green(), color.blue());
}

} // namespace rendo
