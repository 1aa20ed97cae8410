// Input on a control's hosted Qt widget goes through the window once, however Qt passes it up
// through the widgets: what the widget takes ends there, a press it leaves ends at its control, and a
// key it leaves goes on along the responder chain to the canvas the control lies in.

#include "tests/ui/controls/ControlsTest.h"

#include "platform/rendo/ui/Canvas.h"
#include "platform/rendo/ui/controls/Label.h"
#include "platform/rendo/ui/controls/PushButton.h"

#include <functional>
#include <string>
#include <vector>

namespace kivo::test {

namespace {

class HostedInputTest : public ControlsTest {
protected:
    HostedInputTest() {
        canvas->MouseDown = [this](int, int) {
            log.push_back("canvas press");
            return true;
        };
        label->MouseDown = [this](int, int) {
            log.push_back("label press");
            return false;
        };
        canvas->KeyDown = [this](rendo::String key) {
            log.push_back("canvas key " + key.str());
            return true;
        };
        button->Action = [this] { log.push_back("button action"); };
        label->setParent(canvas);
        button->setParent(canvas);
        window->Show();
        processEvents();
    }

    rendo::Ref<rendo::Canvas> canvas = add<rendo::Canvas>(20, 20, 300, 200);
    rendo::Ref<rendo::Label> label = add<rendo::Label>(40, 40, 100, 20);
    rendo::Ref<rendo::PushButton> button = add<rendo::PushButton>(40, 100, 100, 24);
    std::vector<std::string> log;
};

} // namespace

TEST_F(HostedInputTest, InputTheWidgetLeavesGoesOnOnceAndInputItTakesEndsThere) {
    struct Case {
        const char* name;
        std::function<void()> input;
        std::vector<std::string> raised;
    };
    const Case cases[] = {
        { "a press on a label", [&] { clickOn(label); }, { "label press" } },
        { "a click on a button", [&] { clickOn(button); }, { "button action" } },
        { "a letter to a button", [&] { press(window, Qt::Key_X); }, { "canvas key x" } },
        { "a space to a button", [&] { press(window, Qt::Key_Space); }, { "button action" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        button->SetFocus();
        log.clear();
        c.input();
        processEvents();
        EXPECT_EQ(log, c.raised);
    }
}

} // namespace kivo::test
