#pragma once

// The bound of the runtime's zombie quarantine, where deallocated objects wait before their memory
// is freed so that a late message raises (objc::zombieBytes reads what it holds).

#include <cstddef>

namespace objc {

// The most zombies kept, and the most storage they keep: the oldest go first past either, so that
// large objects dying by the thousand keep no more than small ones.
inline constexpr std::size_t kZombieCountBound = std::size_t(1) << 14;
inline constexpr std::size_t kZombieStorageBound = std::size_t(1) << 20;

// Frees every zombie now, for a check that reads what the program's memory holds: the quarantine's
// content then depends on no earlier work, and a late message to them is no longer caught.
void freeZombies();

} // namespace objc
