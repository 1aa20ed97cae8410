#pragma once

// The autorelease pools of a thread's event loops, kept as the platform's run loop keeps them:
// whenever a loop is about to wait, what was autoreleased since that loop began is released. A loop
// nested in a turn of another (a modal dialog's) leaves what that turn autoreleased before it alone,
// for the outer loop to release at its own next wait. `level` counts the loops running on the thread.
// The objects live in the thread's pools (AutoreleasePool.h); a pool that ends releases its objects
// as ever, and a loop that began inside it begins again where it ended.

namespace objc {

// A loop whose objects start here, not at its first wait; any deeper loop's are its own from now on.
void loopBegins(int level);
// Releases what the loop at `level` autoreleased so far; a loop waiting for the first time begins.
void loopWillWait(int level);
// Releases what the loop at `level` autoreleased and forgets it, with any deeper loop: the next loop
// at that level begins anew. A loop run by hand says so when it returns.
void loopEnds(int level);
// How the pools read the level of the loop running now. An object autoreleased below a loop's level
// shows that loop has ended (a nested QEventLoop cannot say so): it is forgotten before the object
// joins the pool, so a later loop at that level never releases what the code around it made.
void setLoopLevelSource(int (*source)());

} // namespace objc
