#include "platform/objc/ObjectHeap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using objc::ObjectHeap;

namespace {

std::uintptr_t address(const void* block) {
    return reinterpret_cast<std::uintptr_t>(block);
}

// What a block of `size` bytes takes from its region: its bytes in whole 16s, no header.
std::size_t footprint(std::size_t size) {
    return std::max<std::size_t>(16, (size + 15) / 16 * 16);
}

// The flags the system keeps for the mapping holding `block` ("nh": no huge pages, "hg": huge pages
// advised), from the process's map.
std::string mappingFlags(const void* block) {
    std::ifstream maps("/proc/self/smaps");
    bool holding = false;
    for (std::string line; std::getline(maps, line);) {
        std::uintptr_t start = 0;
        std::uintptr_t end = 0;
        char dash = 0;
        if (std::istringstream(line) >> std::hex >> start >> dash >> end && dash == '-')
            holding = start <= address(block) && address(block) < end;
        else if (holding && line.rfind("VmFlags:", 0) == 0)
            return line;
    }
    return {};
}

} // namespace

TEST(ObjectHeap, BlocksOfEverySizeAreAlignedWritableAndApart) {
    ObjectHeap heap;
    const std::vector<std::size_t> sizes { 0,
                                           1,
                                           15,
                                           16,
                                           17,
                                           100,
                                           1000,
                                           ObjectHeap::kLargestCut - 16,
                                           ObjectHeap::kLargestCut,
                                           4 * ObjectHeap::kLargestCut };
    std::vector<std::pair<unsigned char*, std::size_t>> blocks;
    for (std::size_t size : sizes) {
        auto* block = static_cast<unsigned char*>(heap.allocate(size));
        EXPECT_EQ(address(block) % 16, 0u) << size;
        std::memset(block, int(blocks.size() + 1), size);
        blocks.emplace_back(block, size);
    }
    for (std::size_t index = 0; index < blocks.size(); ++index) {
        const auto [block, size] = blocks[index];
        for (std::size_t byte = 0; byte < size; ++byte)
            ASSERT_EQ(block[byte], index + 1) << "block of " << size << " bytes overwritten";
        heap.deallocate(block, size);
    }
    heap.deallocate(nullptr, 16);
    EXPECT_EQ(heap.bytesInUse(), 0u);
}

// Objects made together lie together, in the order they were made, whatever their sizes.
TEST(ObjectHeap, FreshBlocksFollowOneAnother) {
    ObjectHeap heap;
    void* first = heap.allocate(1000);
    void* second = heap.allocate(24);
    void* third = heap.allocate(300);
    EXPECT_EQ(address(second), address(first) + footprint(1000));
    EXPECT_EQ(address(third), address(second) + footprint(24));
}

TEST(ObjectHeap, AFreedBlockServesItsOwnSizeOnly) {
    ObjectHeap heap;
    void* block = heap.allocate(200);
    EXPECT_EQ(heap.bytesInUse(), footprint(200));
    heap.deallocate(block, 200);
    EXPECT_EQ(heap.bytesInUse(), 0u);
    void* other = heap.allocate(500);
    EXPECT_NE(other, block);
    EXPECT_EQ(heap.allocate(200), block);
    // Sizes that round to the same footprint share the freed blocks.
    heap.deallocate(block, 200);
    EXPECT_EQ(heap.allocate(193), block);
    // Blocks beyond the largest cut are the general heap's and count for nothing here.
    const std::size_t inUse = heap.bytesInUse();
    void* large = heap.allocate(ObjectHeap::kLargestCut + 1);
    EXPECT_EQ(heap.bytesInUse(), inUse);
    heap.deallocate(large, ObjectHeap::kLargestCut + 1);
}

TEST(ObjectHeap, AFullRegionIsFollowedByANewOne) {
    ObjectHeap heap(2 << 20);
    std::set<std::uintptr_t> seen;
    const std::size_t count = 3 * (2 << 20) / footprint(1000);
    for (std::size_t index = 0; index < count; ++index) {
        auto* block = static_cast<unsigned char*>(heap.allocate(1000));
        block[0] = 1;
        block[999] = 2;
        EXPECT_TRUE(seen.insert(address(block)).second);
    }
    EXPECT_EQ(seen.size(), count);
}

TEST(ObjectHeap, ThreadsShareTheHeapWithoutSharingBlocks) {
    ObjectHeap heap;
    auto churn = [&heap](unsigned char mark) {
        std::vector<std::pair<unsigned char*, std::size_t>> held;
        for (int round = 0; round < 2000; ++round) {
            const std::size_t size = 64 + round % 5 * 16;
            auto* block = static_cast<unsigned char*>(heap.allocate(size));
            std::memset(block, mark, size);
            held.emplace_back(block, size);
            if (held.size() == 8) {
                for (auto [kept, keptSize] : held) {
                    for (std::size_t byte = 0; byte < keptSize; ++byte)
                        ASSERT_EQ(kept[byte], mark);
                    heap.deallocate(kept, keptSize);
                }
                held.clear();
            }
        }
        for (auto [kept, keptSize] : held)
            heap.deallocate(kept, keptSize);
    };
    std::vector<std::thread> threads;
    for (unsigned char mark = 1; mark <= 4; ++mark)
        threads.emplace_back(churn, mark);
    for (auto& thread : threads)
        thread.join();
}

TEST(ObjectHeap, TheFirstMegabytesStayOnSmallPagesAndLaterOnesMayBeHuge) {
    ObjectHeap heap;
    void* first = heap.allocate(1000);
    EXPECT_NE(mappingFlags(first).find(" nh"), std::string::npos) << mappingFlags(first);
    void* later = first;
    while (address(later) - address(first) < (8 << 20))
        later = heap.allocate(ObjectHeap::kLargestCut);
    EXPECT_NE(mappingFlags(later).find(" hg"), std::string::npos) << mappingFlags(later);
}
