#pragma once

// Font names that code written for another desktop asks for by name and that stand for a kind of
// font here: "Menlo" and "Monaco" are the desktop's fixed-pitch font, so every character of a dump
// or a listing costs the same width. Any other name is taken as a family as it stands.

#include <QFontDatabase>
#include <QString>

namespace rendo::detail {

inline QString desktopFamily(const QString& name) {
    if (name == QLatin1String("Menlo") || name == QLatin1String("Monaco"))
        return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    return name;
}

} // namespace rendo::detail
