#pragma once

// Shared fixture of the stack view's tests: a shown window holding a stack view away from the
// window's origin, an owner that records the view's events, rows of chosen heights, and the
// application's animation switch.

#include "kit/stackview/VqStackView.h"
#include "kit/stackview/VqStackViewItem.h"
#include "platform/cocoa/appkit/animation/AnimationEffects.h"
#include "tests/kit/KitTest.h"
#include "tests/support/AnimationClock.h"

#include <string>
#include <vector>

namespace kivo::test {

// A row whose name (its identifier unless told otherwise) tells it apart in the logs.
class TestRow : public VqStackViewItem {
public:
    TestRow(std::string name, int height, std::vector<std::string>* log = nullptr)
        : m_name(std::move(name)) {
        setHeight(height);
        if (log)
            collapsedChanged = [this, log](bool value) {
                log->push_back("collapsedChanged " + m_name + (value ? " true" : " false"));
            };
    }
    const std::string& name() const { return m_name; }

private:
    std::string m_name;
};

// Counts the passes and remembers whether each animated.
class CountingStackView : public VqStackView {
public:
    void updateLayoutInternal(bool animate, const rendo::Ref<VqStackViewItem>& item,
                              const rendo::String& source) override {
        passes.push_back(animate);
        VqStackView::updateLayoutInternal(animate, item, source);
    }
    std::vector<bool> passes;
};

class StackViewTest : public KitTest {
protected:
    static constexpr int kStackLeft = 40;
    static constexpr int kStackTop = 30;

    StackViewTest() {
        setAnimationOn(false);
        cocoa::clearShownAnimationEffects();
        window = makeFrameworkWindow();
        window->setBounds(rendo::New<rendo::Rect>(100, 80, 420, 480));
        stack = rendo::New<CountingStackView>();
        stack->setLeft(kStackLeft);
        stack->setTop(kStackTop);
        stack->setHeight(400);
        window->AddControl(stack);
        recordOwnerEvents();
    }
    ~StackViewTest() override { setAnimationOn(true); }

    static void setAnimationOn(bool on) {
        objc::send<void>(Foundation::NSUserDefaultsStandard(), "setBool:forKey:"_sel, BOOL(!on),
                         Foundation::NSString("animationDisabledForThisApplication"));
    }

    rendo::Ref<TestRow> row(const std::string& name, int height) {
        return rendo::New<TestRow>(name, height, &log);
    }

    // Appends rows of these names and heights without animation.
    std::vector<rendo::Ref<TestRow>> appendRows(std::initializer_list<std::pair<const char*, int>> rows) {
        std::vector<rendo::Ref<TestRow>> made;
        for (auto [name, height] : rows)
            stack->append(made.emplace_back(row(name, height)), false);
        return made;
    }

    static std::string nameOf(const rendo::Ref<VqStackViewItem>& item) {
        auto test = std::dynamic_pointer_cast<TestRow>(item);
        return test ? test->name() : item->identifier.str();
    }

    // Shows the window and waits for the pass that the requests so far have left pending.
    void showAndLayOut() {
        window->Show();
        ASSERT_TRUE(runUntil([&] { return stack->awaitingLayoutUpdate() == 0; }));
    }
    void layOut() {
        ASSERT_TRUE(runUntil([&] { return stack->awaitingLayoutUpdate() == 0; }));
    }

    std::vector<int> tops() const {
        std::vector<int> result;
        for (const auto& item : stack->items)
            result.push_back(item->Top());
        return result;
    }

    rendo::Ref<rendo::Window> window;
    rendo::Ref<CountingStackView> stack;

private:
    void recordOwnerEvents() {
        auto named = [this](const char* event) {
            return [this, event](rendo::Ref<VqStackViewItem> item) {
                log.push_back(std::string(event) + " " + nameOf(item) + (stack->updating ? " updating" : ""));
            };
        };
        stack->itemAdded = named("itemAdded");
        stack->itemRemoved = named("itemRemoved");
        stack->itemCollapsedChanged = named("itemCollapsedChanged");
        stack->selectionChanged = named("selectionChanged");
    }
};

} // namespace kivo::test
