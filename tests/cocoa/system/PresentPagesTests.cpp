#include "platform/cocoa/foundation/system/LaunchHeap.h"
#include "platform/cocoa/foundation/system/PresentPages.h"
#include "tests/support/HeapInUse.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kivo::test {
namespace {

// A range from the middle of a fresh mapping's first page to the middle of its fifth: the pages it
// touches become resident and read zero, the rest stay out.
TEST(PresentPages, MakesThePagesUnderARangeResident) {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    constexpr std::size_t kPages = 8;
    auto* mapping = static_cast<unsigned char*>(
        mmap(nullptr, kPages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(mapping, MAP_FAILED);
    if (madvise(mapping + (kPages - 1) * page, page, MADV_POPULATE_WRITE) != 0 && errno == EINVAL) {
        munmap(mapping, kPages * page);
        GTEST_SKIP() << "this kernel cannot populate pages on request";
    }
    cocoa::makePagesPresent(mapping + page / 2, 4 * page);
    std::vector<unsigned char> resident(kPages);
    ASSERT_EQ(mincore(mapping, kPages * page, resident.data()), 0);
    for (std::size_t i = 0; i < kPages; ++i)
        EXPECT_EQ(resident[i] & 1, i <= 4 || i == kPages - 1 ? 1 : 0) << "page " << i;
    EXPECT_TRUE(std::all_of(mapping, mapping + kPages * page, [](unsigned char byte) { return byte == 0; }));
    cocoa::makePagesPresent(mapping, 0);
    munmap(mapping, kPages * page);
}

// The flags the system keeps for the mapping that holds `address` ("rd wr mr ..."), from its smaps.
std::string mappingFlagsAt(const void* address) {
    std::ifstream smaps("/proc/self/smaps");
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        std::uintptr_t start = 0;
        std::uintptr_t end = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> start >> dash >> end && dash == '-')
            inside = start <= at && at < end;
        else if (inside && line.starts_with("VmFlags:"))
            return line + ' ';
    }
    return {};
}

// Guards the huge pages of large blocks: the whole 2 MB stretches of a block from 1 MB up are asked
// for as huge pages (its ragged ends are not), and a smaller block is left to its first touches.
TEST(PresentPages, ALargeBlocksWholeStretchesAreAskedForAsHugePages) {
    constexpr std::size_t kStretch = 2 * 1024 * 1024;
    constexpr std::size_t kMapped = 5 * kStretch;
    auto* mapping = static_cast<unsigned char*>(
        mmap(nullptr, kMapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(mapping, MAP_FAILED);
    unsigned char* stretch = mapping + (kStretch - reinterpret_cast<std::uintptr_t>(mapping) % kStretch);
    cocoa::makeLargeBlockPresent(stretch - 4096, 2 * kStretch + 8192);
    EXPECT_NE(mappingFlagsAt(stretch).find(" hg "), std::string::npos) << mappingFlagsAt(stretch);
    EXPECT_NE(mappingFlagsAt(stretch + 2 * kStretch - 1).find(" hg "), std::string::npos);
    EXPECT_EQ(mappingFlagsAt(stretch - 1).find(" hg "), std::string::npos) << "a ragged end";
    EXPECT_EQ(mappingFlagsAt(stretch + 2 * kStretch).find(" hg "), std::string::npos) << "a ragged end";

    unsigned char* small = stretch + 3 * kStretch;
    cocoa::makeLargeBlockPresent(small, cocoa::kLargeBlock - 1);
    std::vector<unsigned char> resident(cocoa::kLargeBlock / static_cast<std::size_t>(sysconf(_SC_PAGESIZE)));
    ASSERT_EQ(mincore(small, cocoa::kLargeBlock - 1, resident.data()), 0);
    EXPECT_TRUE(std::none_of(resident.begin(), resident.end(), [](unsigned char page) { return page & 1; }));
    EXPECT_EQ(mappingFlagsAt(small).find(" hg "), std::string::npos);
    munmap(mapping, kMapped);
}

#ifndef KIVO_HEAP_IN_USE_FROM_SANITIZER
// In the fresh process of checkInAFreshProcess: writes the checks' failures where the death test
// shows them (the standard error), and ends with status 1 when any failed.
[[noreturn]] void endWithTheChecksFailures() {
    const ::testing::TestResult& result = *::testing::UnitTest::GetInstance()->current_test_info()->result();
    for (int i = 0; i < result.total_part_count(); ++i) {
        const ::testing::TestPartResult& part = result.GetTestPartResult(i);
        if (part.failed())
            std::fprintf(stderr, "%s:%d: %s\n", part.file_name() ? part.file_name() : "?", part.line_number(),
                         part.message());
    }
    std::fflush(nullptr);
    std::_Exit(result.Failed() ? 1 : 0);
}

// Runs `check` in a fresh process of this test program, whose heap is as a launch finds it: the
// blocks, the top and the thresholds that earlier tests of the process (or an earlier run of the
// same case) leave in the heap are not (GoogleTest's death test, started anew rather than forked).
void checkInAFreshProcess(void (*check)()) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            check();
            endWithTheChecksFailures();
        },
        ::testing::ExitedWithCode(0), "")
        << "the checks failed in the fresh process";
}

// Guards the launch's heap (glibc's; the sanitizer's allocator has no such heap): once reserved, the
// small blocks a launch makes come from untouched stretches advised for huge pages, and once
// released, the heap gives the room freed at its top back to the system instead of keeping it.
void checkBlocksComeFromHugePageStretches() {
    constexpr std::size_t kBlock = 4096;
    constexpr std::size_t kBlocks = 1024;
    std::vector<void*> blocks;
    blocks.reserve(kBlocks);
    std::vector<unsigned char> resident(cocoa::kLaunchHeap / static_cast<std::size_t>(sysconf(_SC_PAGESIZE)));
    ASSERT_TRUE(cocoa::reserveLaunchHeap(cocoa::kLaunchHeap));
    // Blocks start on a 2 MB boundary, above the top's head, and no page of the stretches was
    // touched before their advice: a stretch with a page present faults the rest a page at a time.
    auto* stretches = static_cast<unsigned char*>(sbrk(0)) - mallinfo2().keepcost + 16;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(stretches) % (2 * 1024 * 1024), 0u);
    ASSERT_EQ(mincore(stretches, cocoa::kLaunchHeap, resident.data()), 0);
    EXPECT_TRUE(std::none_of(resident.begin(), resident.end(), [](unsigned char page) { return page & 1; }));
    std::size_t advised = 0;
    for (std::size_t i = 0; i < kBlocks; ++i) {
        blocks.push_back(std::malloc(kBlock));
        std::memset(blocks.back(), 1, kBlock);
        if (i % 32 == 0 && mappingFlagsAt(blocks.back()).find(" hg ") != std::string::npos)
            ++advised;
    }
    EXPECT_GE(advised, kBlocks / 32 - 2) << "blocks sampled in stretches advised for huge pages";

    cocoa::releaseLaunchHeap();
    for (auto block = blocks.rbegin(); block != blocks.rend(); ++block)
        std::free(*block);
    EXPECT_LT(mallinfo2().keepcost, 1024u * 1024) << "room kept free at the heap's top";
}

TEST(LaunchHeap, BlocksComeFromHugePageStretchesUntilTheReserveIsReleased) {
    checkInAFreshProcess(checkBlocksComeFromHugePageStretches);
}

constexpr std::uintptr_t kStretch = 2 * 1024 * 1024;

std::uintptr_t heapTop() {
    return reinterpret_cast<std::uintptr_t>(sbrk(0)) - mallinfo2().keepcost;
}

// Cuts a block from the heap's top so that the top then starts `shortBy` bytes below a 2 MB boundary,
// with more room than that above it (the padding glibc grows the heap by).
void* cutTopShortOfABoundary(std::uintptr_t shortBy) {
    mallopt(M_MMAP_THRESHOLD, 4 * kStretch);
    const std::uintptr_t top = heapTop();
    const std::uintptr_t at = (top + 2 * kStretch) / kStretch * kStretch - shortBy;
    void* block = std::malloc(at - top - sizeof(std::size_t));
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block), top + 16) << "a block cut from the top";
    EXPECT_EQ(heapTop(), at);
    return block;
}

// The reserve takes its shape wherever the launch finds the heap's top: a few KB short of a boundary
// with room above it (the heap must still be grown past the stretches), and short of one by less
// than a free block in the bins (which must not stand in for the room held below the boundary).
void checkTheShapeWhereverTheHeapsTopLies() {
    struct Case {
        const char* name;
        std::size_t shortBy;
        std::size_t freeBlock;
    };
    for (const Case& c :
         { Case { "a few KB short", 4096, 0 }, Case { "short by less than a free block", 16384, 65536 } }) {
        SCOPED_TRACE(c.name);
        void* freed = c.freeBlock ? std::malloc(c.freeBlock) : nullptr;
        void* guard = std::malloc(4096);
        EXPECT_LT(freed, guard) << "the guard keeps the freed block off the top";
        std::free(freed);
        void* cut = cutTopShortOfABoundary(c.shortBy);
        ASSERT_TRUE(cocoa::reserveLaunchHeap(cocoa::kLaunchHeap));
        const std::uintptr_t stretches = heapTop() + 16;
        EXPECT_EQ(stretches % kStretch, 0u);
        EXPECT_GE(reinterpret_cast<std::uintptr_t>(sbrk(0)), stretches + cocoa::kLaunchHeap);
        cocoa::releaseLaunchHeap();
        std::free(cut);
        std::free(guard);
    }
}

TEST(LaunchHeap, TakesItsShapeWhereverTheHeapsTopLies) {
    checkInAFreshProcess(checkTheShapeWhereverTheHeapsTopLies);
}
#endif

} // namespace
} // namespace kivo::test
