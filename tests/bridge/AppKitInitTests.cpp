#include "bridge/core/OSVersionFlags.h"
#include "tests/bridge/BridgeTest.h"

namespace kivo::test {
namespace {

using AppKitInitTest = BridgeTest;

TEST_F(AppKitInitTest, KeepsOneObjectUnderEachPairOfNames) {
    AppKit::init();
    EXPECT_NE(AppKit::NSApplicationSharedApplication, nil);
    EXPECT_EQ(AppKit::NSApplicationSharedApplication, AppKit::NSApplication_sharedApplication);
    EXPECT_EQ(AppKit::NSWorkspaceSharedWorkspace, AppKit::NSWorkspace_sharedWorkspace);
    EXPECT_EQ(AppKit::NSViewClass, objc_lookUpClass("NSView"));
    EXPECT_EQ(AppKit::NSColorClass, objc_lookUpClass("NSColor"));
}

TEST_F(AppKitInitTest, SeparatorColourFollowsTheMojaveFlag) {
    bool previous = KIVO::operatingSystemisAtLeastMojave;
    for (bool mojave : { false, true }) {
        KIVO::operatingSystemisAtLeastMojave = mojave;
        AppKit::init();
        EXPECT_EQ(text(objc::send<id>(AppKit::NSColor_seperatorColorToUse, "colorNameComponent"_sel)),
                  mojave ? "separatorColor" : "gridColor");
    }
    KIVO::operatingSystemisAtLeastMojave = previous;
    AppKit::init();
}

} // namespace
} // namespace kivo::test
