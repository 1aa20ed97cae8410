// The kit's controls that follow a framework setter (Enabled, Visible, Left) do it in the
// framework's hook, so a call through the framework's class, as framework code or a layout makes
// it, reaches what the kit adds.

#include "kit/controls/VqFileWell.h"
#include "kit/controls/VqPartialToolbar.h"
#include "kit/controls/VqSwitch.h"
#include "kit/lists/VqListboxForAqua.h"
#include "kit/native/NSColorWell.h"
#include "kit/native/NSSearchField.h"
#include "kit/native/VqDestructiveButton.h"
#include "platform/rendo/ui/toolbar/Toolbar.h"
#include "tests/kit/controls/ControlsTest.h"

#include <functional>

namespace kivo::test {

namespace {

bool isEnabled(id hosted) {
    return objc::send<BOOL>(hosted, "isEnabled"_sel);
}

// A suite of its own: the first switch to open picks every switch's mode for the process.
class SetterHooksTest : public ControlsTest {};

} // namespace

TEST_F(SetterHooksTest, FrameworkSettersReachWhatTheKitAdds) {
    window->setBounds(rendo::New<rendo::Rect>(100, 100, 600, 400));
    auto toolbar = rendo::New<rendo::Toolbar>();
    window->AddControl(toolbar);
    auto bar = add<VqPartialToolbar>(200, 0, 300, 40);
    auto sw = add<VqSwitch>(20, 60, 50, 25);
    auto search = add<KIVO::NSSearchField>(20, 100, 150, 22);
    auto destructive = add<VqDestructiveButton>(20, 140, 100, 24);
    auto colorWell = add<KIVO::NSColorWell>(20, 180, 44, 24);
    auto fileWell = add<VqFileWell>(200, 60, 150, 120);
    auto list = add<VqListboxForAqua>(380, 60, 150, 100);
    show();
    bar->configureWithToolbar(toolbar);
    auto base = [](const auto& control) -> rendo::RectControl& { return *control; };

    struct Case {
        const char* name;
        std::function<void()> setThroughBase;
        std::function<bool()> followed;
    };
    const Case cases[] = {
        { "switch: Enabled", [&] { base(sw).setEnabled(false); },
          [&] { return !isEnabled(sw->NSSwitchHandle()); } },
        { "search field: Enabled", [&] { base(search).setEnabled(false); },
          [&] { return !isEnabled(search->NSSearchFieldHandle()); } },
        { "destructive button: Enabled", [&] { base(destructive).setEnabled(false); },
          [&] { return !isEnabled(destructive->NSButtonHandle()); } },
        { "colour well: Enabled", [&] { base(colorWell).setEnabled(false); },
          [&] { return !isEnabled(colorWell->NSColorWellHandle()); } },
        { "file well: Enabled", [&] { base(fileWell).setEnabled(false); },
          [&] { return !(fileWell->actionButtonStatus() & VqFileWell::enabledFlag); } },
        { "aqua list: Visible", [&] { base(list).setVisible(false); },
          [&] { return bool(objc::send<BOOL>(list->backgroundBoxForTesting(), "isHidden"_sel)); } },
        // The spacer is as wide as the bar's Left less the window's buttons, 80 points.
        { "partial toolbar: Left", [&] { base(bar).setLeft(150); },
          [&] { return objc::send<NSSize>(bar->spacerItem(), "minSize"_sel).width == 70; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.followed());
        c.setThroughBase();
        EXPECT_TRUE(c.followed());
    }
}

} // namespace kivo::test
