// The HUD tester: the option bits from its two boxes, the sample window each press opens (its label
// colours and effect view by the reported system), and the frame autosaved under "VqHUDTester" over
// two windows and a restart.

#include "demo/pages/appearance/VqHUDTester.h"
#include "demo/pages/appearance/pageHUDTester.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "platform/cocoa/foundation/system/NSUserDefaults.h"
#include "tests/demo/DemoPageTest.h"
#include "tests/demo/ReportedSystemVersion.h"

namespace kivo::test {

namespace {

class HUDTesterTest : public DemoPageTest {
protected:
    ~HUDTesterTest() override {
        for (std::int64_t index = app->WindowCount() - 1; index >= 0; --index)
            if (auto tester = std::dynamic_pointer_cast<VqHUDTester>(app->Window(index)))
                tester->close();
        objc::send<void>(classNamed("NSWindow"), "removeFrameUsingName:"_sel, ns("VqHUDTester"));
    }

    // The testers open, front-most first.
    std::vector<rendo::Ref<VqHUDTester>> testers() const {
        std::vector<rendo::Ref<VqHUDTester>> found;
        for (std::int64_t index = 0; index < app->WindowCount(); ++index)
            if (auto tester = std::dynamic_pointer_cast<VqHUDTester>(app->Window(index)))
                found.push_back(tester);
        return found;
    }

    rendo::Ref<VqHUDTester> press() {
        const std::size_t before = testers().size();
        page->PushButton1_Action();
        EXPECT_TRUE(runUntil([&] { return testers().size() == before + 1 && testers().front()->Visible(); }));
        return testers().front();
    }

    rendo::Ref<pageHUDTester> page = rendo::New<pageHUDTester>();
};

} // namespace

TEST_F(HUDTesterTest, TheBoxesGiveTheOptionBits) {
    EXPECT_EQ(page->hudOptions(), 3);
    page->HUDUseVibracy()->setValue(false);
    EXPECT_EQ(page->hudOptions(), 2);
    page->HUDDarkerPanel()->setValue(false);
    EXPECT_EQ(page->hudOptions(), 0);
    page->HUDUseVibracy()->setValue(true);
    EXPECT_EQ(page->hudOptions(), 1);
}

// Labels are white where the window colours them by hand (before 10.14 without bit 1); the effect
// view comes with bit 2 from 10.14 on, the vibrant dark appearance with bit 1 before.
TEST_F(HUDTesterTest, TheSampleWindowFollowsItsOptionsAndTheSystem) {
    struct Case {
        NSInteger major, minor;
        bool vibrancy, darker;
        bool white, effectView;
        const char* appearance;
    };
    const Case cases[] = {
        { 11, 0, true, true, false, true, nullptr },
        { 10, 13, true, true, false, false, "NSAppearanceNameVibrantDark" },
        { 10, 13, false, true, true, false, nullptr },
        { 10, 14, false, false, false, false, nullptr },
    };
    ReportedSystemVersion version;
    const bool mojave = KIVO::operatingSystemisAtLeastMojave;
    for (const Case& c : cases) {
        version.report(int(c.major), int(c.minor));
        KIVO::operatingSystemisAtLeastMojave = c.major > 10 || c.minor >= 14;
        page->HUDUseVibracy()->setValue(c.vibrancy);
        page->HUDDarkerPanel()->setValue(c.darker);
        auto tester = press();
        const std::string label = std::to_string(c.major) + "." + std::to_string(c.minor);
        EXPECT_EQ(tester->manuallyColorizeLabels, c.white) << label;
        EXPECT_EQ(tester->tLabel(0)->TextColor() == rendo::RGB(255, 255, 255), c.white) << label;
        EXPECT_EQ(tester->NSVisualEffectViewHandle != 0, c.effectView) << label;
        id appearance = objc::send<id>(objc::toId(tester->Handle()), "appearance"_sel);
        EXPECT_EQ(appearance ? text(objc::send<id>(appearance, "name"_sel)) : std::string(),
                  c.appearance ? c.appearance : "")
            << label;
        // Before 10.14 views answer no effectiveAppearance, and the label's own view has none.
        EXPECT_EQ(tester->Label1()->Text().IsEmpty(), c.major == 10 && c.minor < 14) << label;
        tester->close();
    }
    KIVO::operatingSystemisAtLeastMojave = mojave;
}

TEST_F(HUDTesterTest, OneOpenTesterHoldsTheSavedFrameWhichTheNextTakesAfterARestart) {
    auto first = press();
    id firstWindow = objc::toId(first->Handle());
    EXPECT_EQ(text(objc::send<id>(firstWindow, "frameAutosaveName"_sel)), "VqHUDTester");
    objc::send<void>(firstWindow, "setFrame:display:"_sel, NSMakeRect(200, 300, 340, 250), YES);
    auto second = press();
    EXPECT_EQ(text(objc::send<id>(objc::toId(second->Handle()), "frameAutosaveName"_sel)), "")
        << "the first holds the name";
    second->close();
    first->close();
    cocoa::restartUserDefaultsForTesting();
    auto third = press();
    const NSRect frame = objc::send<NSRect>(objc::toId(third->Handle()), "frame"_sel);
    EXPECT_TRUE(NSEqualRects(frame, NSMakeRect(200, 300, 340, 250)))
        << frame.origin.x << "," << frame.origin.y << " " << frame.size.width << "x" << frame.size.height;
}

} // namespace kivo::test
