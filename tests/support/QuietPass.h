#pragma once

// Whether the event loop has nothing left to do now: one pass of it (the posted events, then
// whatever else is due) delivers no event to any object. A wait for "at rest" joins it with what
// the test knows to be pending besides (an animation, a view still to draw), since a timer not yet
// due delivers nothing either.

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>

namespace kivo::test {

inline bool passDeliversNothing() {
    class Tally final : public QObject {
    public:
        int events { 0 };

    protected:
        bool eventFilter(QObject*, QEvent*) override {
            ++events;
            return false;
        }
    } tally;
    QCoreApplication::instance()->installEventFilter(&tally);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::instance()->removeEventFilter(&tally);
    return tally.events == 0;
}

} // namespace kivo::test
