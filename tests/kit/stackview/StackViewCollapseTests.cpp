#include "tests/kit/stackview/StackViewTest.h"

#include <gtest/gtest.h>

namespace kivo::test {
namespace {

using StackViewCollapseTest = StackViewTest;

rendo::Ref<rendo::JSONItem> mapOf(const std::string& json) {
    return rendo::New<rendo::JSONItem>(rendo::String(json));
}

TEST_F(StackViewCollapseTest, CollapsingARowRecordsItInTheMap) {
    auto a = row("a", 20);
    a->identifier = "a";
    auto anonymous = row("anonymous", 20);
    stack->append(a, false);
    stack->append(anonymous, false);
    showAndLayOut();
    log.clear();
    a->setCollapsed(true);
    a->setCollapsed(true);
    anonymous->setCollapsed(true);
    EXPECT_EQ(log, (std::vector<std::string> { "collapsedChanged a true", "itemCollapsedChanged a",
                                               "collapsedChanged anonymous true" }));
    EXPECT_EQ(stack->collapsed()->ToString(), R"({"a":true})");
    // A change made while the row is updating is not recorded.
    a->updating = true;
    a->setCollapsed(false);
    EXPECT_EQ(stack->collapsed()->ToString(), R"({"a":true})");
}

TEST_F(StackViewCollapseTest, AssigningAMapAppliesItToPresentAndLaterRows) {
    auto a = row("a", 20);
    a->identifier = "a";
    stack->append(a, false);
    showAndLayOut();
    log.clear();
    const auto passes = stack->passes.size();
    stack->setCollapsed(mapOf(R"({"a":true,"z":false})"));
    EXPECT_EQ(log,
              (std::vector<std::string> { "collapsedChanged a true", "itemCollapsedChanged a updating" }));
    EXPECT_TRUE(stack->animationShouldUse);
    EXPECT_FALSE(stack->updating);
    EXPECT_EQ(stack->awaitingLayoutUpdate(), 1);
    layOut();
    EXPECT_EQ(stack->passes.size(), passes + 1);

    // A later row takes its recorded state without writing it back.
    log.clear();
    auto z = row("z", 20);
    z->identifier = "z";
    z->setDefaultCollapsed(true);
    stack->append(z, false);
    EXPECT_FALSE(z->collapsed());
    EXPECT_EQ(log, (std::vector<std::string> { "itemAdded z updating", "collapsedChanged z false" }));

    // A map that matches every row changes nothing and asks for no pass.
    layOut();
    log.clear();
    stack->setCollapsed(mapOf(R"({"a":true,"z":false})"));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(stack->awaitingLayoutUpdate(), 0);
}

// A raising collapse handler used to leave the view updating and without animation for good.
TEST_F(StackViewCollapseTest, ARaisingHandlerLeavesTheFlagsAsTheyWere) {
    auto a = row("a", 20);
    a->identifier = "a";
    stack->append(a, false);
    showAndLayOut();
    auto failing = rendo::New<VqStackViewItem>();
    failing->identifier = "f";
    failing->collapsedChanged = [](bool) { throw rendo::RuntimeException("cannot collapse"); };
    stack->append(failing, false);
    EXPECT_THROW(stack->setCollapsed(mapOf(R"({"f":true})")), rendo::RuntimeException);
    EXPECT_THROW(stack->setCollapsedForAll(false, false), rendo::RuntimeException);
    EXPECT_FALSE(stack->updating);
    EXPECT_TRUE(stack->animationShouldUse);
    EXPECT_FALSE(failing->updating);
}

TEST_F(StackViewCollapseTest, CollapsingAllRowsAsksForOneAnimatedPass) {
    setAnimationOn(true);
    std::vector<rendo::Ref<TestRow>> rows { row("a", 20), row("b", 20), row("c", 20) };
    rows[0]->identifier = "a";
    for (const auto& item : rows)
        stack->append(item, false);
    stack->temporarilyDisableAnimation();
    showAndLayOut();
    rows[1]->setDefaultCollapsed(true);
    log.clear();
    stack->setCollapsedForAll(true, false);
    EXPECT_EQ(log, (std::vector<std::string> { "collapsedChanged a true", "itemCollapsedChanged a updating",
                                               "collapsedChanged c true" }));
    EXPECT_EQ(stack->awaitingLayoutUpdate(), 2);
    EXPECT_FALSE(stack->updating);
    // Removing every row keeps the record; a row arriving later takes it.
    stack->deleteAllItems();
    EXPECT_EQ(stack->collapsed()->ToString(), R"({"a":true})");
    auto again = row("a", 20);
    again->identifier = "a";
    stack->append(again, false);
    EXPECT_TRUE(again->collapsed());
}

TEST_F(StackViewCollapseTest, OpenReplacesAnEarlierMapAndANilMapReadsAsEmpty) {
    stack->setCollapsed(mapOf(R"({"a":true})"));
    showAndLayOut();
    EXPECT_EQ(stack->collapsed()->ToString(), "{}");
    stack->setCollapsed(nullptr);
    auto a = row("a", 20);
    a->identifier = "a";
    stack->append(a, false);
    a->setCollapsed(true);
    ASSERT_NE(stack->collapsed(), nullptr);
    EXPECT_EQ(stack->collapsed()->ToString(), R"({"a":true})");
}

} // namespace
} // namespace kivo::test
