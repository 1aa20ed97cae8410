// The sight index of a view with hundreds of subviews: the subviews it finds for a part of the view
// are those whose frames meet it, however the subviews lie and whatever changed since it was built.

#include "tests/ui/AppKitTest.h"

#include "platform/cocoa/appkit/views/SightIndex.h"

#include <algorithm>
#include <functional>

namespace kivo::test {

namespace {

constexpr int kRows = 300;
constexpr double kRowHeight = 20;

class SightIndexTest : public AppKitTest {
protected:
    ~SightIndexTest() override { objc_release(m_host); }

    id add(NSRect frame) {
        id view = makeView(frame);
        objc::send<void>(m_host, "addSubview:"_sel, view);
        objc_release(view);
        return view;
    }

    // Rows stacked down from the top in the order they were added, as a list's are.
    std::vector<id> addRows() {
        std::vector<id> rows;
        for (int index = 0; index < kRows; ++index)
            rows.push_back(add(NSMakeRect(0, index * kRowHeight, 100, kRowHeight)));
        return rows;
    }

    // Every subview whose frame meets the area, with the index's point of slack, in order.
    std::vector<id> meetingByLook(NSRect area) const {
        std::vector<id> found;
        id array = objc::send<id>(m_host, "subviews"_sel);
        for (NSUInteger at = 0; at < objc::send<NSUInteger>(array, "count"_sel); ++at) {
            id subview = objc::send<id>(array, "objectAtIndex:"_sel, at);
            const NSRect frame = objc::send<NSRect>(subview, "frame"_sel);
            if (NSMaxY(frame) >= NSMinY(area) - 1 && NSMinY(frame) <= NSMaxY(area) + 1)
                found.push_back(subview);
        }
        std::ranges::sort(found);
        return found;
    }

    std::optional<std::vector<id>> meeting(NSRect area) const {
        std::optional<std::vector<id>> found = cocoa::appkit::subviewsMeeting(m_host, area);
        if (found)
            std::ranges::sort(*found);
        return found;
    }

    // Asks at the top, in the middle, at the bottom and past both ends.
    void expectFoundAsByLook(const char* when) {
        for (const double top : { -50.0, 0.0, 1234.0, 2990.0, 5990.0, 7000.0 }) {
            const NSRect area = NSMakeRect(0, top, 100, 75);
            const std::optional<std::vector<id>> found = meeting(area);
            ASSERT_TRUE(found.has_value()) << when;
            EXPECT_EQ(*found, meetingByLook(area)) << when << ", area at " << top;
        }
    }

    id m_host = makeView(NSMakeRect(0, 0, 100, 400));
};

} // namespace

TEST_F(SightIndexTest, AFewSubviewsAreLookedAtOneByOne) {
    add(NSMakeRect(0, 0, 100, 20));
    EXPECT_FALSE(meeting(NSMakeRect(0, 0, 100, 100)).has_value());
}

// Rows in order, rows with views elsewhere among them (a list's fillers), rows in many runs, rows
// from the bottom up (an unflipped view's, some side by side) and rows in no order at all find the
// same subviews a look at every frame finds.
TEST_F(SightIndexTest, FindsTheSubviewsMeetingAnAreaHoweverTheyLie) {
    const std::vector<std::pair<const char*, std::function<NSPoint(int)>>> layouts {
        { "in order", [](int index) { return NSMakePoint(0, index * kRowHeight); } },
        { "a filler above the rows last",
          [](int index) { return NSMakePoint(0, index == kRows - 1 ? -900 : index * kRowHeight); } },
        { "two runs", [](int index) { return NSMakePoint(0, ((index + 150) % kRows) * kRowHeight); } },
        { "fifty runs",
          [](int index) { return NSMakePoint(0, ((index % 50) * 6 + index / 50) * kRowHeight); } },
        { "bottom up", [](int index) { return NSMakePoint(0, (kRows - index) * kRowHeight); } },
        { "bottom up in rows of five, ten bottom up among them last",
          [](int index) {
              return index < kRows - 10 ? NSMakePoint(index % 5 * 20, (kRows - index / 5 * 5) * kRowHeight)
                                        : NSMakePoint(0, (kRows - index) * 13 * kRowHeight);
          } },
    };
    const std::vector<id> rows = addRows();
    for (const auto& [name, origin] : layouts) {
        for (int index = 0; index < kRows; ++index)
            objc::send<void>(rows[std::size_t(index)], "setFrameOrigin:"_sel, origin(index));
        expectFoundAsByLook(name);
    }
}

// Changes after the index was built: a few rows moved into the area and out of it, a row added and
// one taken out, then more moved than the index looks at one by one.
TEST_F(SightIndexTest, FollowsSubviewsMovedAddedAndTakenOut) {
    const std::vector<id> rows = addRows();
    const auto moveTo = [&](std::size_t row, double top) {
        objc::send<void>(rows[row], "setFrameOrigin:"_sel, NSMakePoint(0, top));
    };
    const std::vector<std::pair<const char*, std::function<void()>>> changes {
        { "a row moved into the area", [&] { moveTo(250, 1240); } },
        { "a row in it moved out", [&] { moveTo(62, -5000); } },
        { "the same row moved again", [&] { moveTo(62, 1250); } },
        { "a row added", [&] { add(NSMakeRect(0, 1260, 100, 5)); } },
        { "a row taken out", [&] { objc::send<void>(rows[61], "removeFromSuperview"_sel); } },
        { "a row moved after that", [&] { moveTo(10, 1230); } },
        { "forty rows moved",
          [&] {
              for (std::size_t row = 100; row < 140; ++row)
                  moveTo(row, 7000 - double(row));
          } },
    };
    expectFoundAsByLook("built");
    for (const auto& [name, change] : changes) {
        change();
        expectFoundAsByLook(name);
    }
}

} // namespace kivo::test
