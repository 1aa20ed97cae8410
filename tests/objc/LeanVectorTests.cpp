#include "platform/objc/LeanVector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Inserts anywhere keep their order and answer where the value lies while the list grows past a
// thousand, where it grows by an eighth.
TEST(LeanVector, InsertsKeepTheirOrderAsTheListGrows) {
    objc::LeanVector<int> list;
    std::vector<int> expected;
    for (int value = 0; value < 5000; ++value) {
        const std::size_t at = value % 3 == 0 ? list.size() / 2 : list.size();
        ASSERT_EQ(*list.insert(list.begin() + at, value), value);
        expected.insert(expected.begin() + std::ptrdiff_t(at), value);
    }
    EXPECT_TRUE(std::equal(list.begin(), list.end(), expected.begin(), expected.end()));
}

TEST(LeanVector, ALongListKeepsAtMostAnEighthOfItsSizeSpare) {
    std::vector<int> list;
    for (int value = 0; value < 100000; ++value) {
        objc::reserveOneMore(list);
        list.push_back(value);
    }
    EXPECT_LE(list.capacity(), list.size() + list.size() / 8);
}

} // namespace
