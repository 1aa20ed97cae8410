#pragma once

// The run loop's autorelease pools (LoopPools.h) on Qt's event loop: they drain whenever the thread's
// event loop is about to wait, a nested loop (QEventLoop::exec) only what it autoreleased itself.

#include "platform/objc/LoopPools.h"
#include "platform/objc/Runtime.h"

#include <QAbstractEventDispatcher>
#include <QObject>
#include <QThread>

namespace objc {

// The level objc::loopBegins and objc::loopWillWait take for the loop running now on this thread:
// 0 outside every QEventLoop::exec, as for events processed by hand.
inline int currentLoopLevel() {
    return QThread::currentThread()->loopLevel();
}

// While it lives, the calling thread's loop pools drain at every wait of its event loop, and the
// runtime frees what it retired meanwhile.
class LoopPoolDrainer {
public:
    LoopPoolDrainer() {
        setLoopLevelSource(&currentLoopLevel);
        m_connection = QObject::connect(QAbstractEventDispatcher::instance(),
                                        &QAbstractEventDispatcher::aboutToBlock, [] {
                                            loopWillWait(currentLoopLevel());
                                            reclaimRetiredMemory();
                                        });
    }
    LoopPoolDrainer(const LoopPoolDrainer&) = delete;
    LoopPoolDrainer& operator=(const LoopPoolDrainer&) = delete;
    ~LoopPoolDrainer() { QObject::disconnect(m_connection); }

private:
    QMetaObject::Connection m_connection;
};

} // namespace objc
