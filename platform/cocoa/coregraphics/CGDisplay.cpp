#include "platform/cocoa/coregraphics/CGDisplay.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>

namespace cocoa {

namespace {

// Screen names in the order they were first seen; a screen's id is its place here plus one.
QStringList& seenScreens() {
    static QStringList names;
    return names;
}

} // namespace

CGDirectDisplayID displayIDOfScreen(const QScreen* screen) {
    if (!screen)
        return kCGNullDirectDisplay;
    QStringList& names = seenScreens();
    qsizetype index = names.indexOf(screen->name());
    if (index < 0) {
        names << screen->name();
        index = names.size() - 1;
    }
    return static_cast<CGDirectDisplayID>(index + 1);
}

QScreen* screenOfDisplay(CGDirectDisplayID display) {
    if (display == kCGNullDirectDisplay || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    for (QScreen* screen : QGuiApplication::screens()) {
        if (displayIDOfScreen(screen) == display)
            return screen;
    }
    return nullptr;
}

} // namespace cocoa

CGDirectDisplayID CGMainDisplayID() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return kCGNullDirectDisplay;
    return cocoa::displayIDOfScreen(QGuiApplication::primaryScreen());
}
