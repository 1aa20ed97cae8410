#pragma once

// A program's launch fills a few megabytes of the C library's heap with small blocks, and each page
// of it the launch first writes into is a page fault of its own: on a virtual machine under load one
// costs 15-90 µs, where the first touch of a 2 MB huge page costs about as much as one small page.
// At the program's entry the heap is grown so that its free top starts on a 2 MB boundary and spans
// whole 2 MB stretches advised for huge pages: the launch's blocks then come from those stretches, a
// fault for each stretch it reaches. The room below the boundary is held by one block the launch
// never touches, and the heap keeps the stretches until the launch is over. Main thread only.

#include <cstddef>

namespace cocoa {

// The room a program's launch fills: the demo's reaches some 5.3 MB above the boundary by the turn
// after its window's first expose.
inline constexpr std::size_t kLaunchHeap = 6 * 1024 * 1024;

// Reserves `bytes`, rounded up to whole 2 MB stretches, at the top of the main heap as said above.
// Leaves glibc's threshold for blocks mapped apart at its starting size (128 KB). Answers whether
// the heap took that shape; where it cannot (another allocator, a sanitizer's), it changes nothing.
bool reserveLaunchHeap(std::size_t bytes);
// Ends the reservation: the room below the boundary goes back to the heap, which again returns the
// unused room at its top to the system as before. Does nothing when nothing is reserved.
void releaseLaunchHeap();

} // namespace cocoa
