#pragma once

// Loops that may run on a framework thread give way once per pass, so a thread asked to stop ends at
// the next pass. On the main thread there is nothing to give way to.

#include "platform/rendo/system/Thread.h"

namespace bridge {

inline void yieldToOtherThreads() {
    if (auto thread = rendo::Thread::Current())
        thread->YieldToNext();
}

} // namespace bridge
