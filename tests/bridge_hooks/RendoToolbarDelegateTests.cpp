// The toolbar hook: a framework Toolbar's item requests reach the control of its toolbar, and
// toolbars without one get the framework's own items.

#include "bridge/hooks/RendoToolbarDelegate.h"
#include "tests/ui/FrameworkTest.h"

#include "bridge/core/AppKitShared.h"
#include "bridge/foundation/Foundation.h"
#include "platform/rendo/system/System.h"
#include "platform/rendo/ui/toolbar/Toolbar.h"

namespace kivo::test {

namespace {

using bridge::RendoToolbarDelegate;
using rendo::New;
using rendo::Ref;

// An NSToolbarItem for the identifier, autoreleased.
id newItem(const std::string& identifier) {
    id item = objc::send<id>(objc::send<id>(classNamed("NSToolbarItem"), "alloc"_sel),
                             "initWithItemIdentifier:"_sel, ns(identifier));
    objc::send<void>(item, "setLabel:"_sel, ns("own " + identifier));
    return objc::send<id>(item, "autorelease"_sel);
}

std::vector<std::string> identifiers(id toolbar) {
    std::vector<std::string> result;
    id items = objc::send<id>(toolbar, "items"_sel);
    for (NSUInteger i = 0; i < objc::send<NSUInteger>(items, "count"_sel); ++i)
        result.push_back(
            text(objc::send<id>(objc::send<id>(items, "objectAtIndex:"_sel, i), "itemIdentifier"_sel)));
    return result;
}

class ToolbarDelegateTest : public FrameworkTest {
protected:
    ToolbarDelegateTest() {
        Foundation::init();
        AppKit::init();
        RendoToolbarDelegate::hack();
        rendo::System::clearDebugLog();
    }

    // A window with a framework toolbar and, when asked, a control whose owner supplies an item for
    // "Search" only and records what it is asked and told.
    struct ToolbarWindow {
        Ref<rendo::Window> window;
        Ref<rendo::Toolbar> toolbar;
        Ref<RendoToolbarDelegate> control;
        std::vector<std::string> asked;
        std::vector<std::int64_t> added;
    };

    std::unique_ptr<ToolbarWindow> makeToolbarWindow(bool withControl) {
        auto result = std::make_unique<ToolbarWindow>();
        result->window = makeFrameworkWindow();
        result->toolbar = New<rendo::Toolbar>();
        result->window->AddControl(result->toolbar);
        if (withControl) {
            result->control = New<RendoToolbarDelegate>();
            ToolbarWindow* seen = result.get();
            result->control->itemForIdentifier = [seen](rendo::String identifier, bool willBeInserted) {
                seen->asked.push_back(identifier.str() + (willBeInserted ? " inserted" : ""));
                return identifier == "Search" ? objc::toInteger(newItem("Search")) : std::int64_t(0);
            };
            result->control->willAddItem = [seen](std::int64_t item) { seen->added.push_back(item); };
            result->window->AddControl(result->control);
        }
        result->window->Show();
        return result;
    }

    static void addButton(const Ref<rendo::Toolbar>& toolbar, const char* name) {
        auto button = New<rendo::ToolbarButton>();
        button->setName(name);
        button->setCaption(name);
        toolbar->AddButton(button);
    }

    static id nativeToolbar(const ToolbarWindow& window) { return objc::toId(window.toolbar->Handle()); }
};

TEST_F(ToolbarDelegateTest, TheControlSuppliesTheItemsOfItsToolbar) {
    auto window = makeToolbarWindow(true);
    EXPECT_TRUE(window->control->Ready());
    window->control->insertItemWithItemIdentifier("Search", 0);
    // The control's 0 is final: the framework's own "Save" button is not asked for.
    addButton(window->toolbar, "Save");
    EXPECT_EQ(window->asked, (std::vector<std::string> { "Search inserted", "Save inserted" }));
    EXPECT_EQ(identifiers(nativeToolbar(*window)), (std::vector<std::string> { "Search" }));
    id item = objc::send<id>(objc::send<id>(nativeToolbar(*window), "items"_sel), "objectAtIndex:"_sel,
                             NSUInteger(0));
    EXPECT_EQ(text(objc::send<id>(item, "label"_sel)), "own Search");
    EXPECT_EQ(window->added, (std::vector<std::int64_t> { objc::toInteger(item) }));
}

TEST_F(ToolbarDelegateTest, AToolbarWithoutAControlGetsTheFrameworksItems) {
    auto window = makeToolbarWindow(false);
    addButton(window->toolbar, "Save");
    EXPECT_EQ(identifiers(nativeToolbar(*window)), (std::vector<std::string> { "Save" }));
}

TEST_F(ToolbarDelegateTest, EachToolbarAsksItsOwnControl) {
    auto first = makeToolbarWindow(true);
    auto second = makeToolbarWindow(true);
    addButton(second->toolbar, "Second");
    addButton(first->toolbar, "First");
    EXPECT_EQ(first->asked, (std::vector<std::string> { "First inserted" }));
    EXPECT_EQ(second->asked, (std::vector<std::string> { "Second inserted" }));
}

TEST_F(ToolbarDelegateTest, AnOwnerThatDoesNotAnswerGivesNoItems) {
    auto window = makeFrameworkWindow();
    auto toolbar = New<rendo::Toolbar>();
    window->AddControl(toolbar);
    auto control = New<RendoToolbarDelegate>();
    window->AddControl(control);
    window->Show();
    addButton(toolbar, "Save");
    EXPECT_TRUE(identifiers(objc::toId(toolbar->Handle())).empty());
}

// After the control's window closes its toolbar is the framework's again.
TEST_F(ToolbarDelegateTest, ClosingTheWindowHandsTheToolbarBack) {
    auto window = makeToolbarWindow(true);
    window->window->close();
    EXPECT_TRUE(rendo::System::debugLogLines().empty());
    addButton(window->toolbar, "Save");
    EXPECT_TRUE(window->asked.empty());
    EXPECT_EQ(identifiers(nativeToolbar(*window)), (std::vector<std::string> { "Save" }));
}

TEST_F(ToolbarDelegateTest, AControlOnAWindowWithoutAToolbarIsRefusedByTheRegistry) {
    auto window = makeFrameworkWindow();
    auto control = New<RendoToolbarDelegate>();
    window->AddControl(control);
    window->Show();
    EXPECT_TRUE(control->Ready());
    window->close();
    EXPECT_EQ(rendo::System::debugLogLines(),
              (std::vector<rendo::String> {
                  "NSObjectToRendoMap.register failed to register delegate for object as it's ID is nil",
                  "NSObjectToRendoMap.unregister No RendoObject was found for NSObject(0)" }));
}

TEST_F(ToolbarDelegateTest, HackRunsOnceAndKeepsTheFrameworksItemMethod) {
    const auto map = RendoToolbarDelegate::forwardingMap;
    RendoToolbarDelegate::hack();
    EXPECT_EQ(RendoToolbarDelegate::forwardingMap, map);
    auto window = makeToolbarWindow(false);
    addButton(window->toolbar, "Save");
    id delegate = objc::send<id>(nativeToolbar(*window), "delegate"_sel);
    id item = objc::send<id>(delegate, "oldtoolbar:itemForItemIdentifier:willBeInsertedIntoToolbar:"_sel,
                             nativeToolbar(*window), ns("Save"), BOOL(YES));
    EXPECT_EQ(text(objc::send<id>(item, "itemIdentifier"_sel)), "Save");
}

} // namespace

} // namespace kivo::test
