#pragma once

// Keys as a person types them: to a Qt window, whose focus widget gets them the way the window system
// delivers them.

#include <QTest>
#include <QWindow>

#include <string_view>

namespace kivo::test {

// Each key is followed by a pass of the event loop, as QTest does.
inline void press(QWindow* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(window, key, modifiers);
}

inline void type(QWindow* window, std::string_view text) {
    for (char character : text)
        QTest::keyClick(window, character);
}

// The key without the pass of the event loop after it, so a test sees the state the key left before
// anything it posted runs.
inline void pressAlone(QWindow* window, Qt::Key key) {
    qt_handleKeyEvent(window, QEvent::KeyPress, key, Qt::NoModifier);
    qt_handleKeyEvent(window, QEvent::KeyRelease, key, Qt::NoModifier);
}

} // namespace kivo::test
