#pragma once

// Storage for the runtime's instances and the framework's objects. Views, controls and their
// helpers are made by the thousand and walked in the order they were made (a stack view's rows, a
// flex view's items), so fresh blocks are cut one after another from large regions backed by huge
// pages where the system allows: objects made together lie together, and walking ten thousand of
// them costs few page faults and fewer address translation misses than the general heap, where
// they lie between every other allocation of the program. A freed block waits for the next block
// of its own size. A block carries no header: whoever gives it back says how large it is, as the
// object's class or type knows, so a flex view's hundred thousand items and views take no 16 bytes
// each for it.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

namespace objc {

class ObjectHeap {
public:
    // `regionSize` is the address space taken from the system at a time (a multiple of 2 MB).
    explicit ObjectHeap(std::size_t regionSize = kDefaultRegionSize);
    ~ObjectHeap();
    ObjectHeap(const ObjectHeap&) = delete;
    ObjectHeap& operator=(const ObjectHeap&) = delete;

    // A block of at least `size` bytes, aligned to 16; its bytes are unspecified. Throws
    // std::bad_alloc when the system has no memory left.
    void* allocate(std::size_t size);
    // Gives back a block from `allocate`, with the size it was asked for; nullptr is ignored.
    void deallocate(void* block, std::size_t size) noexcept;
    // The bytes of the blocks cut here and not given back, in whole granules (larger blocks are the
    // general heap's).
    std::size_t bytesInUse();

    // Blocks larger than this come from the general heap.
    static constexpr std::size_t kLargestCut = 16 * 1024;
    static constexpr std::size_t kDefaultRegionSize = std::size_t(64) << 20;

private:
    static constexpr std::size_t kGranule = 16;

    struct FreeBlock {
        FreeBlock* next;
    };
    // A block carries no header, and the smallest is one granule: the link is all a free one holds.
    static_assert(sizeof(FreeBlock) <= kGranule);

    // A block's size in granules; a free block holds the link to the next.
    static std::size_t granulesOf(std::size_t size) {
        return size == 0 ? 1 : (size + kGranule - 1) / kGranule;
    }
    std::byte* cut(std::size_t bytes);
    void takeRegion();

    const std::size_t m_regionSize;
    std::mutex m_lock;
    std::byte* m_next { nullptr };
    std::byte* m_end { nullptr };
    std::vector<std::pair<void*, std::size_t>> m_regions;
    std::size_t m_inUse { 0 };
    FreeBlock* m_free[kLargestCut / kGranule + 1] {};
};

// The process's storage for objects. Under the address sanitizer these go to the general heap
// instead, so that it still sees every object's bounds, use after free and leaks, and checks that a
// block given back is given with the size it was made with.
void* allocateObjectStorage(std::size_t size);
void freeObjectStorage(void* block, std::size_t size) noexcept;
// What the object storage holds beyond the general heap (nothing under the address sanitizer).
std::size_t objectStorageInUse();
// What deallocated objects waiting as zombies hold (a bounded queue of them, so a late message raises;
// the runtime's memory): their storage, in the object storage or the general heap, and the queue's
// record of them.
std::size_t zombieBytes();

// An allocator over the object storage, for std::allocate_shared.
template <typename T> struct ObjectAllocator {
    using value_type = T;
    static_assert(alignof(T) <= 16, "object storage is aligned to 16 bytes");

    ObjectAllocator() = default;
    template <typename U> ObjectAllocator(const ObjectAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) { return static_cast<T*>(allocateObjectStorage(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { freeObjectStorage(block, count * sizeof(T)); }

    template <typename U> bool operator==(const ObjectAllocator<U>&) const noexcept { return true; }
};

} // namespace objc
