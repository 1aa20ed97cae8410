#pragma once

// Whether any of Qt's image-format plug-ins is mapped into this process. A test that asks must run in
// a process of its own (a suite to itself) that has read no image before.

#include <QFile>

namespace kivo::test {

inline bool imagePluginsLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("imageformats/");
}

} // namespace kivo::test
