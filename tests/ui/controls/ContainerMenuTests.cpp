// Menu commands of containers: asked while the focus lies within them, innermost first, before the
// window and the application; their EnableMenuItems, AddMenuHandlers and Focus.

#include "tests/ui/controls/ControlsTest.h"

#include "platform/rendo/menus/MenuBar.h"
#include "platform/rendo/menus/MenuItem.h"
#include "platform/rendo/menus/MenuSystem.h"
#include "platform/rendo/ui/ContainerControl.h"
#include "platform/rendo/ui/controls/TextField.h"

#include <QAction>

namespace kivo::test {

namespace {

using rendo::ContainerControl;
using rendo::New;
using rendo::Ref;
using rendo::TextField;

// A container that installs one handler, as a page does, and counts how often it was asked to.
class HandlingContainer : public ContainerControl {
public:
    HandlingContainer(std::string name, std::vector<std::string>& log, bool& answer)
        : m_name(std::move(name))
        , m_log(log)
        , m_answer(answer) {}

    int installs { 0 };

protected:
    void AddMenuHandlers() override {
        ++installs;
        AddMenuHandler("EditAddLink", [this] {
            m_log.push_back(m_name);
            return m_answer;
        });
    }
    void onEnableMenuItems() override { m_log.push_back(m_name + ".EnableMenuItems"); }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
    bool& m_answer;
};

class ContainerMenuTest : public ControlsTest {
protected:
    ContainerMenuTest() {
        bar->AddMenu(edit);
        item->setName("EditAddLink");
        item->setText("Add Link...");
        edit->Append(item);
        app->setMenuBar(bar);

        outer->EmbedWithin(window, 10, 10, 300, 200);
        inner->EmbedWithin(outer, 10, 10, 200, 100);
        inner->AddControl(innerField);
        innerField->setWidth(100);
        innerField->setHeight(24);
        window->AddMenuHandler("EditAddLink", [this] {
            log.push_back("window");
            return windowAnswer;
        });
        app->AddMenuHandler("EditAddLink", [this] {
            log.push_back("app");
            return true;
        });
        window->EnableMenuItems = [this] { log.push_back("window.EnableMenuItems"); };
        activate(window);
    }

    bool outerAnswer { false };
    bool innerAnswer { false };
    bool windowAnswer { false };
    Ref<rendo::MenuBar> bar = New<rendo::MenuBar>();
    Ref<rendo::MenuItem> edit = New<rendo::MenuItem>("&Edit");
    Ref<rendo::MenuItem> item = New<rendo::MenuItem>();
    Ref<HandlingContainer> outer = New<HandlingContainer>("outer", log, outerAnswer);
    Ref<HandlingContainer> inner = New<HandlingContainer>("inner", log, innerAnswer);
    Ref<TextField> innerField = New<TextField>();
    Ref<TextField> windowField = add<TextField>(10, 250, 100, 24);
};

TEST_F(ContainerMenuTest, TheContainersHoldingTheFocusAreAskedFirstInnermostFirst) {
    EXPECT_EQ(inner->installs, 1);
    EXPECT_EQ(outer->installs, 1);
    struct Case {
        const char* name;
        bool inner;
        bool outer;
        bool window;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        { "inner handles", true, true, true, { "inner" } },
        { "outer handles", false, true, true, { "inner", "outer" } },
        { "window handles", false, false, true, { "inner", "outer", "window" } },
        { "application handles", false, false, false, { "inner", "outer", "window", "app" } },
    };
    innerField->SetFocus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        innerAnswer = c.inner;
        outerAnswer = c.outer;
        windowAnswer = c.window;
        item->qaction()->trigger();
        EXPECT_EQ(log, c.expected);
    }

    log.clear();
    windowField->SetFocus();
    item->qaction()->trigger();
    EXPECT_EQ(log, (std::vector<std::string> { "window", "app" }));
}

TEST_F(ContainerMenuTest, FocusAndEnablingFollowTheFocusedControl) {
    innerField->SetFocus();
    EXPECT_EQ(inner->Focus(), innerField);
    EXPECT_EQ(outer->Focus(), innerField);
    log.clear();
    rendo::MenuSystem::updateEnabling(*bar);
    EXPECT_TRUE(item->Enabled());
    EXPECT_EQ(log, (std::vector<std::string> { "inner.EnableMenuItems", "outer.EnableMenuItems",
                                               "window.EnableMenuItems" }));

    windowField->SetFocus();
    EXPECT_EQ(inner->Focus(), nullptr);
    EXPECT_EQ(outer->Focus(), nullptr);
    log.clear();
    rendo::MenuSystem::updateEnabling(*bar);
    EXPECT_EQ(log, (std::vector<std::string> { "window.EnableMenuItems" }));

    // Only the containers answer the item now: away from them it is disabled.
    window->RemoveMenuHandler("EditAddLink");
    app->RemoveMenuHandler("EditAddLink");
    rendo::MenuSystem::updateEnabling(*bar);
    EXPECT_FALSE(item->Enabled());
    innerField->SetFocus();
    rendo::MenuSystem::updateEnabling(*bar);
    EXPECT_TRUE(item->Enabled());
}

} // namespace

} // namespace kivo::test
