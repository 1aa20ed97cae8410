#include "platform/objc/ObjectHeap.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// GCC tells of AddressSanitizer by __SANITIZE_ADDRESS__, clang 14 only through __has_feature.
#ifndef __has_feature
#define __has_feature(feature) 0
#endif
#if defined(__SANITIZE_ADDRESS__) || __has_feature(address_sanitizer)
#define KIVO_ADDRESS_SANITIZER 1
#define KIVO_CHECKED_SIZES 1
// The sanitizer's runtime answers the size a block was asked with.
extern "C" std::size_t __sanitizer_get_allocated_size(const volatile void* block);
#endif

namespace objc {

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;
constexpr std::size_t kSmallPagesFirst = std::size_t(8) << 20;

} // namespace

ObjectHeap::ObjectHeap(std::size_t regionSize)
    : m_regionSize((regionSize + kHugePage - 1) / kHugePage * kHugePage) {}

ObjectHeap::~ObjectHeap() {
    for (auto [start, size] : m_regions)
        munmap(start, size);
}

void* ObjectHeap::allocate(std::size_t size) {
    const std::size_t granules = granulesOf(size);
    if (granules * kGranule > kLargestCut) {
        void* block = std::malloc(size);
        if (!block)
            throw std::bad_alloc();
        return block;
    }
    std::lock_guard guard(m_lock);
    void* block;
    if (FreeBlock*& head = m_free[granules]) {
        block = head;
        head = head->next;
    } else {
        block = cut(granules * kGranule);
    }
    m_inUse += granules * kGranule;
    return block;
}

void ObjectHeap::deallocate(void* block, std::size_t size) noexcept {
    if (!block)
        return;
    const std::size_t granules = granulesOf(size);
    if (granules * kGranule > kLargestCut) {
        std::free(block);
        return;
    }
    auto* freed = static_cast<FreeBlock*>(block);
    std::lock_guard guard(m_lock);
    m_inUse -= granules * kGranule;
    freed->next = m_free[granules];
    m_free[granules] = freed;
}

std::size_t ObjectHeap::bytesInUse() {
    std::lock_guard guard(m_lock);
    return m_inUse;
}

std::byte* ObjectHeap::cut(std::size_t bytes) {
    if (std::size_t(m_end - m_next) < bytes)
        takeRegion();
    std::byte* block = m_next;
    m_next += bytes;
    return block;
}

// Maps a region aligned to a huge page, so that the kernel can back each aligned 2 MB of it with
// one page, after the heap's first 8 MB: a program that makes few objects (one starting up, a list
// of a thousand rows) would otherwise have memory taken and cleared 2 MB at a time. What is left of
// the previous region stays unused.
void ObjectHeap::takeRegion() {
    const std::size_t mapped = m_regionSize + kHugePage;
    void* raw =
        mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (raw == MAP_FAILED)
        throw std::bad_alloc();
    auto* start = static_cast<std::byte*>(raw);
    auto* aligned = reinterpret_cast<std::byte*>((reinterpret_cast<std::uintptr_t>(start) + kHugePage - 1) &
                                                 ~std::uintptr_t(kHugePage - 1));
    if (aligned > start)
        munmap(start, std::size_t(aligned - start));
    const std::size_t tail = mapped - std::size_t(aligned - start) - m_regionSize;
    if (tail)
        munmap(aligned + m_regionSize, tail);
    // Where the system backs every large enough mapping with huge pages, the first pages must say
    // otherwise.
    const std::size_t small = m_regions.empty() ? std::min(m_regionSize, kSmallPagesFirst) : 0;
    if (small)
        madvise(aligned, small, MADV_NOHUGEPAGE);
    if (m_regionSize > small)
        madvise(aligned + small, m_regionSize - small, MADV_HUGEPAGE);
    m_regions.emplace_back(aligned, m_regionSize);
    m_next = aligned;
    m_end = aligned + m_regionSize;
}

#if defined(KIVO_ADDRESS_SANITIZER)

void* allocateObjectStorage(std::size_t size) {
    if (void* block = std::malloc(size))
        return block;
    throw std::bad_alloc();
}

// A block given back with another size than it was made with would land on the wrong free list of
// the object heap: the sanitizer build, which runs every test, stops there.
void freeObjectStorage(void* block, [[maybe_unused]] std::size_t size) noexcept {
#if defined(KIVO_CHECKED_SIZES)
    if (block && __sanitizer_get_allocated_size(block) != size) {
        std::fprintf(stderr, "object storage %p of %zu bytes given back as %zu bytes\n", block,
                     __sanitizer_get_allocated_size(block), size);
        std::abort();
    }
#endif
    std::free(block);
}

std::size_t objectStorageInUse() {
    return 0;
}

#else

namespace {
// Never destroyed: objects may still be freed while the program exits.
ObjectHeap& processHeap() {
    static auto* heap = new ObjectHeap;
    return *heap;
}
} // namespace

void* allocateObjectStorage(std::size_t size) {
    return processHeap().allocate(size);
}

void freeObjectStorage(void* block, std::size_t size) noexcept {
    processHeap().deallocate(block, size);
}

std::size_t objectStorageInUse() {
    return processHeap().bytesInUse();
}

#endif

} // namespace objc
