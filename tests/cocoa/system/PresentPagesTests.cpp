#include "platform/cocoa/foundation/system/PresentPages.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

} // namespace
} // namespace kivo::test
