#pragma once

#include "platform/objc/Runtime.h"

namespace objc {

// Scoped autorelease pool: objects autoreleased while it lives are released when it ends. Pools nest
// per thread; each thread also has an outermost pool that is drained when the thread ends.
class AutoreleasePool {
public:
    AutoreleasePool()
        : m_token(objc_autoreleasePoolPush()) {}
    ~AutoreleasePool() { objc_autoreleasePoolPop(m_token); }
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    // Releases what was autoreleased so far and keeps the pool open: the event loop calls this after
    // every turn.
    void drain() {
        objc_autoreleasePoolPop(m_token);
        m_token = objc_autoreleasePoolPush();
    }

private:
    void* m_token;
};

// Number of objects waiting in this thread's pools.
std::size_t autoreleasedCount();

} // namespace objc
