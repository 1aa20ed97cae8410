#pragma once

// Qt's animation clock under a test's control: while an AnimationClock exists, animations (the view
// animator's, among others) move only when the test advances it, so a test reads exact values at
// chosen times instead of waiting.

#include <QAnimationDriver>
#include <QCoreApplication>
#include <QEvent>

namespace kivo::test {

class AnimationClock final : public QAnimationDriver {
public:
    AnimationClock() { install(); }
    ~AnimationClock() override { uninstall(); }

    // Starts the animations begun since the last step, then moves time on.
    void advanceBy(qint64 milliseconds) {
        startPendingAnimations();
        m_elapsed += milliseconds;
        advance();
    }
    // Counted from when Qt last started the driver, as Qt's own driver counts.
    qint64 elapsed() const override { return m_elapsed - m_startedAt; }

protected:
    void start() override {
        m_startedAt = m_elapsed;
        QAnimationDriver::start();
    }

private:
    // Qt registers a started animation, and then starts its timers and this driver, in two queued
    // calls; a layer's implicit animation starts one queued call before, when its changes commit.
    static void startPendingAnimations() {
        for (int hop = 0; hop < 3; ++hop)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }

    qint64 m_elapsed { 0 };
    qint64 m_startedAt { 0 };
};

} // namespace kivo::test
