// The sidebar's rows: one item per page, tagged with its identifier, under two headers, with the
// two badge pictures shared by the rows that show them.

#include "demo/mainwindow/demoSidebarRows.h"
#include "kit/lists/VqSourceList.h"
#include "tests/kit/KitTest.h"

#include <gtest/gtest.h>

#include <set>

namespace kivo::test {
namespace {

class SidebarRowsTest : public KitTest {
protected:
    SidebarRowsTest() { demo::appendSidebarRows(*list); }
    rendo::Ref<VqSourceList> list = rendo::New<VqSourceList>();
};

TEST_F(SidebarRowsTest, EveryPageHasExactlyOneTaggedRow) {
    ASSERT_EQ(list->ListCount(), 26);
    std::multiset<std::int64_t> tags;
    std::vector<std::int64_t> headers;
    for (std::int64_t row = 0; row < list->ListCount(); ++row) {
        const rendo::Variant tag = list->RowTag(row);
        EXPECT_EQ(list->Cell(row, 0), rendo::String(demo::kSidebarRows[row].caption)) << row;
        if (tag.IsNull()) {
            headers.push_back(row);
            EXPECT_TRUE(list->rowAttributes(row)->isHeader()) << row;
            continue;
        }
        tags.insert(tag.IntegerValue());
        EXPECT_FALSE(list->rowAttributes(row)->isHeader()) << row;
        EXPECT_EQ(list->rowAttributes(row)->NSImage(), nil) << row;
    }
    EXPECT_EQ(headers, std::vector<std::int64_t>({ 2, 21 }));
    EXPECT_EQ(list->Cell(2, 0), "GUI");
    EXPECT_EQ(list->Cell(21, 0), "Functionality");
    ASSERT_EQ(tags.size(), 24u);
    for (std::int64_t page = 0; page < kDemoPageCount; ++page)
        EXPECT_EQ(tags.count(page), 1u) << page;
}

TEST_F(SidebarRowsTest, TagsFollowTheRowOrder) {
    const std::int64_t expected[] = { 0, 3,  -1, 8,  19, 18, 15, 12, 20, 14, 2, 1,  10,
                                      9, 22, 21, 16, 4,  5,  13, 23, -1, 6,  7, 17, 11 };
    for (std::int64_t row = 0; row < 26; ++row) {
        const rendo::Variant tag = list->RowTag(row);
        EXPECT_EQ(tag.IsNull() ? -1 : tag.IntegerValue(), expected[row]) << row;
    }
}

TEST_F(SidebarRowsTest, TwoBadgePicturesAreSharedByTheirRows) {
    const std::set<std::int64_t> updatedRows { 1, 3, 7, 9, 10, 11, 16, 18, 25 };
    const std::set<std::int64_t> newRows { 4, 5, 8, 14, 15, 20, 24 };
    const auto updated = list->rowBadge(1);
    const auto fresh = list->rowBadge(4);
    ASSERT_TRUE(updated && fresh);
    EXPECT_NE(updated, fresh);
    EXPECT_GT(updated->Width(), fresh->Width());
    for (std::int64_t row = 0; row < 26; ++row) {
        const auto badge = list->rowBadge(row);
        if (updatedRows.contains(row))
            EXPECT_EQ(badge, updated) << row;
        else if (newRows.contains(row))
            EXPECT_EQ(badge, fresh) << row;
        else
            EXPECT_EQ(badge, nullptr) << row;
    }
    // A second list makes badges of its own.
    auto other = rendo::New<VqSourceList>();
    demo::appendSidebarRows(*other);
    EXPECT_NE(other->rowBadge(1), updated);
}

} // namespace
} // namespace kivo::test
