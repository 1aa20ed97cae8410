// The toolbar's theme popup (the window's appearance, the error for an unknown one, one notification
// per change) and the view switch's tooltips and images.

#include "bridge/core/FoundationText.h"
#include "bridge/core/OSVersionFlags.h"
#include "demo/mainwindow/toolbarControls.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "tests/demo/DemoNotifications.h"
#include "tests/kit/KitTest.h"

namespace kivo::test {
namespace {

class ThemeSelectorTest : public KitTest {
protected:
    ThemeSelectorTest() {
        popup->AddRows({ "System", "-", "Aqua", "Dark Aqua", "Vibrant Light", "Vibrant Dark" });
        popup->setListIndex(0);
        popup->Open.attach([this] { demo::themeSelectorOpen(*popup); });
        popup->Change.attach([this] { demo::themeSelectorChange(popup); });
        window->AddControl(popup);
        window->Show();
    }
    ~ThemeSelectorTest() override { vqNotificationCenter::stopListening(notifications); }

    // The name of the window's own appearance; empty for none.
    std::string windowAppearance() const {
        id appearance = objc::send<id>(objc::toId(window->Handle()), "appearance"_sel);
        return appearance ? Foundation::textOf(objc::send<id>(appearance, "name"_sel)).str() : "";
    }
    // Chooses the row and waits until its notification has been delivered.
    void choose(std::int64_t row) {
        const std::size_t before = notifications->received.size();
        popup->setListIndex(row);
        ASSERT_TRUE(runUntil([&] { return notifications->received.size() > before; }));
    }

    rendo::Ref<DemoNotifications> notifications = DemoNotifications::listening({ "app.appearanceChanged" });
    rendo::Ref<rendo::Window> window = makeFrameworkWindow();
    rendo::Ref<rendo::PopupMenu> popup = placed<rendo::PopupMenu>(20, 20, 120, 20);
};

TEST_F(ThemeSelectorTest, OpenTagsTheAppearanceRowsAndLeavesSystemChosen) {
    EXPECT_TRUE(popup->RowTag(0).IsNull());
    EXPECT_TRUE(popup->RowTag(1).IsNull());
    EXPECT_EQ(popup->RowTag(3).StringValue(), "NSAppearanceNameDarkAqua");
    EXPECT_EQ(popup->RowTag(5).StringValue(), "NSAppearanceNameVibrantDark");
    EXPECT_EQ(popup->ListIndex(), 0);
    EXPECT_TRUE(popup->Enabled());
    EXPECT_EQ(objc::send<NSUInteger>(objc::toId(popup->Handle()), "bezelStyle"_sel), NSUInteger(11));
}

TEST_F(ThemeSelectorTest, EachRowSetsTheWindowsAppearanceAndSendsOneNotification) {
    const struct {
        std::int64_t row;
        const char* appearance;
    } cases[] = {
        { 3, "NSAppearanceNameDarkAqua" },
        { 2, "NSAppearanceNameAqua" },
        { 4, "NSAppearanceNameVibrantLight" },
        { 5, "NSAppearanceNameVibrantDark" },
        { 0, "" },
        { 3, "NSAppearanceNameDarkAqua" },
        { 1, "" },
    };
    for (const auto& step : cases) {
        SCOPED_TRACE(step.row);
        choose(step.row);
        EXPECT_EQ(windowAppearance(), step.appearance);
        const auto& last = notifications->received.back();
        EXPECT_EQ(last.value.ObjectValue(), popup);
        EXPECT_EQ(last.sender.ObjectValue(), popup);
    }
    processEvents();
    EXPECT_EQ(notifications->received.size(), std::size(cases));
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(ThemeSelectorTest, AnUnknownAppearanceIsReportedAndTheWindowFollowsTheSystem) {
    choose(3);
    popup->setRowTag(4, rendo::String("NSAppearanceNameNoSuchTheme"));
    choose(4);
    EXPECT_EQ(windowAppearance(), "");
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].message, "Unable to find the appearance theme");
    EXPECT_NE(dialogs[0].explanation.str().find(
                  "The theme \"NSAppearanceNameNoSuchTheme\" didn't return a theme from the OS"),
              std::string::npos);
    EXPECT_EQ(notifications->received.size(), 2u);
}

TEST_F(ThemeSelectorTest, ChangesWhileDisabledAreIgnored) {
    popup->setEnabled(false);
    popup->setListIndex(3);
    processEvents();
    EXPECT_EQ(windowAppearance(), "");
    EXPECT_TRUE(notifications->received.empty());
}

class ViewSwitchTest : public KitTest {
protected:
    ViewSwitchTest() {
        for (const char* title : { "Make", "Grid", "List", "Compare" })
            button->AddSegment(rendo::New<rendo::Segment>(title));
        window->AddControl(button);
    }
    ~ViewSwitchTest() override {
        cocoa::resetReportedOSVersion();
        KIVO::operatingSystemisAtLeastBigSur = m_bigSur;
    }

    id native() const { return objc::toId(button->Handle()); }
    id imageOf(NSInteger segment) const { return objc::send<id>(native(), "imageForSegment:"_sel, segment); }

    rendo::Ref<rendo::Window> window = makeFrameworkWindow();
    rendo::Ref<rendo::SegmentedButton> button = placed<rendo::SegmentedButton>(10, 10, 145, 24);

private:
    bool m_bigSur = KIVO::operatingSystemisAtLeastBigSur;
};

TEST_F(ViewSwitchTest, SegmentsLoseTheirTitlesAndGetTooltipsAndImages) {
    demo::viewSwitchOpen(*button);
    const char* tooltips[] = { "Make View - Use a template to make the icon",
                               "Grid View - Shows the most common icons in a grid layout",
                               "List View - Shows all the elements in the current ICNS file.",
                               "Compare View - Allows you to compare this icon with others." };
    for (NSInteger segment = 0; segment < 4; ++segment) {
        SCOPED_TRACE(segment);
        EXPECT_EQ(Foundation::textOf(objc::send<id>(native(), "labelForSegment:"_sel, segment)), "");
        EXPECT_EQ(Foundation::textOf(objc::send<id>(native(), "toolTipForSegment:"_sel, segment)),
                  tooltips[segment]);
        EXPECT_EQ(button->SegmentAt(segment)->Tooltip(), tooltips[segment]);
        ASSERT_NE(imageOf(segment), nil);
        EXPECT_TRUE(objc::send<BOOL>(imageOf(segment), "isTemplate"_sel));
    }
}

TEST_F(ViewSwitchTest, CompareIsTheSymbolFromBigSurAndTheDrawnSquaresBefore) {
    cocoa::setReportedOSVersion(10, 15, 7);
    demo::viewSwitchOpen(*button);
    EXPECT_TRUE(NSEqualSizes(objc::send<NSSize>(imageOf(3), "size"_sel), NSMakeSize(14, 10)));

    cocoa::setReportedOSVersion(11, 0, 0);
    demo::viewSwitchOpen(*button);
    EXPECT_FALSE(NSEqualSizes(objc::send<NSSize>(imageOf(3), "size"_sel), NSMakeSize(14, 10)));
}

} // namespace
} // namespace kivo::test
