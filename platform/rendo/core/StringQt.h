#pragma once

// Text between the framework's String and Qt, for the framework's code built on Qt.

#include "platform/rendo/core/String.h"

#include <QString>

namespace rendo::detail {

inline QString toQString(const String& text) {
    return QString::fromStdString(text.str());
}

inline String fromQString(const QString& text) {
    return String(text.toStdString());
}

} // namespace rendo::detail
