#pragma once

// Keys as a person types them: to a Qt window, whose focus widget gets them the way the window system
// delivers them. Each key runs as a turn of the program's loop does: what its handling autoreleases
// goes once it is handled, not with the test.

#include "platform/objc/AutoreleasePool.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>
#include <QWindow>

#include <limits>
#include <string_view>

namespace kivo::test {

// Each key is followed by a pass of the event loop, as QTest does.
inline void press(QWindow* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    const objc::AutoreleasePool turn;
    QTest::keyClick(window, key, modifiers);
}

inline void type(QWindow* window, std::string_view text) {
    for (char character : text) {
        const objc::AutoreleasePool turn;
        QTest::keyClick(window, character);
    }
}

// A name typed into a list's search by typing: a person's keys come well within the desktop's interval
// that starts a new search, the test's as far apart as the program takes over each key, which on a
// loaded machine can outlast it (a family picked in the font panel restyles the text), so the
// interval is lifted while they are typed.
inline void typeToSearch(QWindow* window, std::string_view text) {
    QStyleHints* hints = QGuiApplication::styleHints();
    const int interval = hints->keyboardInputInterval();
    hints->setKeyboardInputInterval(std::numeric_limits<int>::max());
    type(window, text);
    hints->setKeyboardInputInterval(interval);
}

// The key without the pass of the event loop after it, so a test sees the state the key left before
// anything it posted runs.
inline void pressAlone(QWindow* window, Qt::Key key) {
    const objc::AutoreleasePool turn;
    qt_handleKeyEvent(window, QEvent::KeyPress, key, Qt::NoModifier);
    qt_handleKeyEvent(window, QEvent::KeyRelease, key, Qt::NoModifier);
}

} // namespace kivo::test
