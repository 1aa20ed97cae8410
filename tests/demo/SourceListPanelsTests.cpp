// The sidebar options panel on the main window's Source List page: the boxes shown from the stored
// settings and the window without writing anything, the full-height choice stored negated with
// its relaunch message, the tint for every sidebar and the vibrancy for this window.

#include "bridge/support/SystemInfo.h"
#include "demo/mainwindow/demoPageID.h"
#include "demo/pages/appearance/badgeMakerContainer.h"
#include "demo/pages/appearance/sourceListOptionsContainer.h"
#include "demo/pages/appearance/sourceListSideBarOptions.h"
#include "kit/util/InterfaceSettings.h"
#include "tests/demo/DemoWindowTest.h"
#include "tests/support/RenderWindow.h"

namespace kivo::test {

namespace {

class SidebarOptionsTest : public DemoWindowTest {
protected:
    SidebarOptionsTest() {
        showPage(*window, demoPageID::sourceList);
        processEvents();
        for (const auto& item : demoWindowTesting::VqFlexView1(*window)->items)
            if (auto found = std::dynamic_pointer_cast<sourceListSideBarOptions>(item))
                panel = found;
    }
    ~SidebarOptionsTest() override {
        VqSidebar::setTintSidebar(false);
        for (const char* key : { "VqPartialToolieDisable", "VqSideBar.tintSidebar" })
            objc::send<void>(defaults(), "removeObjectForKey:"_sel, ns(key));
    }

    static id defaults() { return objc::send<id>(classNamed("NSUserDefaults"), "standardUserDefaults"_sel); }
    static id stored(const char* key) { return objc::send<id>(defaults(), "objectForKey:"_sel, ns(key)); }

    rendo::Ref<demoWindow> window = openWindow(true);
    rendo::Ref<sourceListSideBarOptions> panel;
};

} // namespace

TEST_F(SidebarOptionsTest, OpeningShowsTheSettingsAndWritesNothing) {
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->CheckBox1()->Value());
    EXPECT_FALSE(panel->CheckBox2()->Value());
    EXPECT_TRUE(panel->CheckBox3()->Value());
    for (const auto& box : { panel->CheckBox1(), panel->CheckBox2(), panel->CheckBox3() })
        EXPECT_TRUE(box->Enabled());
    EXPECT_EQ(stored("VqPartialToolieDisable"), nil);
    EXPECT_EQ(stored("VqSideBar.tintSidebar"), nil);
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(SidebarOptionsTest, TheFullHeightChoiceIsStoredNegatedAndAsksForARelaunch) {
    ASSERT_TRUE(panel);
    panel->CheckBox1()->setValue(false);
    EXPECT_TRUE(objc::send<BOOL>(defaults(), "boolForKey:"_sel, ns("VqPartialToolieDisable")));
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].message, KIVO::infoLocalizedAppName(application) + " needs to be re-launched" +
                                      rendo::EndOfLine() + rendo::EndOfLine() +
                                      "For this option to take effect, please re-launch the application.");
    panel->CheckBox1()->setValue(true);
    EXPECT_FALSE(objc::send<BOOL>(defaults(), "boolForKey:"_sel, ns("VqPartialToolieDisable")));
    EXPECT_EQ(dialogs.size(), 2u);
}

TEST_F(SidebarOptionsTest, TintGoesToEverySidebarAndVibrancyToThisWindow) {
    ASSERT_TRUE(panel);
    auto other = openWindow(true);
    panel->CheckBox2()->setValue(true);
    EXPECT_TRUE(VqSidebar::tintSidebar());
    panel->CheckBox3()->setValue(false);
    EXPECT_FALSE(window->sidebar()->useVibrancy());
    EXPECT_TRUE(other->sidebar()->useVibrancy());
}

} // namespace kivo::test

namespace kivo::test {

namespace {

class SourceListOptionsTest : public DemoWindowTest {
protected:
    ~SourceListOptionsTest() override { KIVO::setAnimationDisabledForApplication(application, false); }

    rendo::Ref<sourceListOptionsContainer> showPanel() {
        showPage(*window, demoPageID::sourceList);
        processEvents();
        for (const auto& item : demoWindowTesting::VqFlexView1(*window)->items)
            if (auto found = std::dynamic_pointer_cast<sourceListOptionsContainer>(item))
                return found;
        ADD_FAILURE() << "no source list panel";
        return nullptr;
    }
    id wheelView() const { return objc::toId(window->ProgressWheel1()->Handle()); }
    double wheelAlpha() const { return objc::send<double>(wheelView(), "alphaValue"_sel); }

    rendo::Ref<demoWindow> window = openWindow(true);
};

} // namespace

// An untagged separator never matches a value, so 0 selects "Medium" and "Auto", not a separator.
TEST_F(SourceListOptionsTest, OpeningShowsTheWindowsValuesByTagAndWritesNothing) {
    struct Case {
        VqSourceList::listsizeValues size;
        VqScrollView::selectionStyleValue style;
        const char* sizeRow;
        const char* styleRow;
    };
    const Case cases[] = {
        { VqSourceList::listsizeValues::System, VqScrollView::selectionStyleValue::Auto, "System", "Auto" },
        { VqSourceList::listsizeValues::Medium, VqScrollView::selectionStyleValue::Inset, "Medium", "Inset" },
        { VqSourceList::listsizeValues::Small, VqScrollView::selectionStyleValue::Wide, "Small", "Wide" },
    };
    for (const Case& c : cases) {
        window->sourceList()->setSize(c.size);
        window->sourceBarScrollView()->setSelectionStyle(c.style);
        showPage(*window, demoPageID::vibrancy);
        auto panel = showPanel();
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->sourceListSize()->Text(), c.sizeRow);
        EXPECT_EQ(panel->sourceListStyle()->Text(), c.styleRow);
        EXPECT_EQ(panel->sourceListSelectionStyle()->Text(), "Vibrant");
        EXPECT_EQ(panel->sourceListSize()->ListCount(), 6) << "no empty seventh row";
        EXPECT_EQ(window->sourceList()->size(), c.size) << "nothing written back";
        EXPECT_EQ(window->sourceBarScrollView()->selectionStyle(), c.style);
    }
}

TEST_F(SourceListOptionsTest, ChoosingARowSetsItsTag) {
    auto panel = showPanel();
    ASSERT_TRUE(panel);
    const std::pair<std::int64_t, VqSourceList::listsizeValues> rows[] = {
        { 2, VqSourceList::listsizeValues::Small },
        { 4, VqSourceList::listsizeValues::Large },
        { 0, VqSourceList::listsizeValues::System },
    };
    for (const auto& [row, size] : rows) {
        panel->sourceListSize()->setListIndex(row);
        EXPECT_EQ(window->sourceList()->size(), size) << row;
    }
    panel->sourceListSelectionStyle()->setListIndex(0);
    EXPECT_EQ(window->sourceBarScrollView()->selectionBackground(),
              VqScrollView::selectionBackgroundValue::Solid);
}

TEST_F(SourceListOptionsTest, TheWheelFadesWithAnimationAndShowsAtOnceWithout) {
    auto panel = showPanel();
    ASSERT_TRUE(panel);
    const auto& wheel = window->ProgressWheel1();
    KIVO::setAnimationDisabledForApplication(application, false);
    panel->CheckBox1()->setValue(true);
    EXPECT_TRUE(wheel->Visible());
    EXPECT_TRUE(panel->CheckBox2()->Enabled());
    EXPECT_FALSE(panel->Slider1()->Enabled());
    ASSERT_TRUE(runUntil([&] { return wheelAlpha() == 1.0; })) << "faded in";
    panel->CheckBox1()->setValue(false);
    ASSERT_TRUE(runUntil([&] { return wheelAlpha() == 0.0; })) << "faded out";
    EXPECT_TRUE(wheel->Visible()) << "and still visible";

    KIVO::setAnimationDisabledForApplication(application, true);
    panel->CheckBox1()->setValue(true);
    EXPECT_TRUE(wheel->Visible());
    EXPECT_EQ(wheelAlpha(), 1.0) << "at once";
    panel->CheckBox1()->setValue(false);
    EXPECT_FALSE(wheel->Visible());
}

// The wheel lies at the right end of the first row: the row's caption ends before it (no ink
// 3 points left of it, against the row's own background above the caption).
TEST_F(SourceListOptionsTest, TheFirstRowsCaptionEndsBeforeTheWheel) {
    auto panel = showPanel();
    ASSERT_TRUE(panel);
    KIVO::setAnimationDisabledForApplication(application, true);
    panel->CheckBox1()->setValue(true);
    const auto& list = window->sourceList();
    list->setCell(0, 0, "Splash Screen Splash Screen Splash Screen");
    const QImage picture = renderWindow(window);
    const auto& wheel = window->ProgressWheel1();
    const int left = wheel->Left() - list->Left();
    const int top = wheel->Top() - list->Top();
    EXPECT_EQ(inkAgainst(picture, *widgetOf(list->nativeView()), QRect(left - 3, top + 3, 3, 10),
                         QPoint(left - 3, top - 3)),
              0);
}

// The range is set only while the maximum is not 1.0 yet.
TEST_F(SourceListOptionsTest, TheWheelShowsTheSlidersValueOrSpins) {
    auto panel = showPanel();
    ASSERT_TRUE(panel);
    KIVO::setAnimationDisabledForApplication(application, true);
    panel->CheckBox1()->setValue(true);
    panel->CheckBox2()->setValue(false);
    EXPECT_FALSE(objc::send<BOOL>(wheelView(), "isIndeterminate"_sel));
    EXPECT_EQ(objc::send<double>(wheelView(), "doubleValue"_sel), 0.5);
    EXPECT_TRUE(panel->Slider1()->Enabled());
    panel->Slider1()->setValue(80);
    EXPECT_EQ(objc::send<double>(wheelView(), "doubleValue"_sel), 0.8);
    panel->CheckBox2()->setValue(true);
    EXPECT_TRUE(objc::send<BOOL>(wheelView(), "isIndeterminate"_sel));
    EXPECT_FALSE(panel->Slider1()->Enabled());
    panel->Slider1()->setValue(30);
    panel->CheckBox2()->setValue(false);
    EXPECT_EQ(objc::send<double>(wheelView(), "doubleValue"_sel), 0.3) << "the slider still sets the value";
    panel->CheckBox1()->setValue(false);
    EXPECT_FALSE(panel->CheckBox2()->Enabled());
    EXPECT_FALSE(panel->Slider1()->Enabled());
}

} // namespace kivo::test

namespace kivo::test {

namespace {

class BadgeMakerTest : public DemoWindowTest {
protected:
    BadgeMakerTest() { badgeMakerContainer::lastOptions = nullptr; }
    ~BadgeMakerTest() override { badgeMakerContainer::lastOptions = nullptr; }

    rendo::Ref<badgeMakerContainer> showPanel() {
        showPage(*window, demoPageID::sourceList);
        processEvents();
        for (const auto& item : demoWindowTesting::VqFlexView1(*window)->items)
            if (auto found = std::dynamic_pointer_cast<badgeMakerContainer>(item))
                return found;
        ADD_FAILURE() << "no badge maker";
        return nullptr;
    }
    rendo::Ref<rendo::Picture> rowBadge() const { return window->sourceList()->rowBadge(0); }

    rendo::Ref<demoWindow> window = openWindow(true);
};

} // namespace

TEST_F(BadgeMakerTest, TypingRendersTheBadgeOntoTheFirstRowAndABlankLabelRemovesIt) {
    auto panel = showPanel();
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->maBadge) << "opening renders nothing";
    EXPECT_FALSE(rowBadge());
    panel->badgeLabel()->setText("New!");
    ASSERT_TRUE(panel->maBadge);
    EXPECT_EQ(rowBadge(), panel->maBadge);
    ASSERT_TRUE(badgeMakerContainer::lastOptions);
    EXPECT_EQ(badgeMakerContainer::lastOptions->Value("label").StringValue(), "New!");
    EXPECT_EQ(badgeMakerContainer::lastOptions->Count(), 8);
    const QImage picture = renderWindow(window);
    EXPECT_TRUE(picture.save(QString::fromStdString((folder() / "source-list-badge.png").string())));

    panel->badgeLabel()->setText("   ");
    EXPECT_FALSE(panel->maBadge);
    EXPECT_FALSE(rowBadge());
    EXPECT_EQ(badgeMakerContainer::lastOptions->Value("label").StringValue(), "   ");
}

TEST_F(BadgeMakerTest, ANewPanelRestoresTheValuesAsTypedWithoutRendering) {
    auto panel = showPanel();
    ASSERT_TRUE(panel);
    panel->badgeFontSize()->setText("big");
    panel->badgeStyle()->setListIndex(1);
    const auto badge = rowBadge();
    ASSERT_TRUE(badge) << "letters count as the standard size";
    showPage(*window, demoPageID::vibrancy);
    auto again = showPanel();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->badgeFontSize()->Text(), "big");
    EXPECT_EQ(again->badgeStyle()->ListIndex(), 1);
    EXPECT_TRUE(again->badgeLabelBold()->Value());
    EXPECT_FALSE(again->maBadge);
    EXPECT_EQ(rowBadge(), badge) << "row 0 keeps the last render";
}

// Values that are not finite or make a badge over 2,000 points a side render nothing.
TEST_F(BadgeMakerTest, AnOversizedBadgeIsRefusedAndTheLastRenderKept) {
    auto panel = showPanel();
    ASSERT_TRUE(panel);
    panel->badgeLabel()->setText("Kept");
    auto kept = rowBadge();
    ASSERT_TRUE(kept);
    const std::pair<rendo::Ref<rendo::TextField>, const char*> cases[] = {
        { panel->badgeFontSize(), "5000" },
        { panel->badgeFontSize(), "1e400" },
        { panel->badgePaddingHorizontal(), "3000" },
        { panel->badgePaddingVertical(), "1e300" },
    };
    for (const auto& [field, text] : cases) {
        const rendo::String before = field->Text();
        field->setText(text);
        EXPECT_EQ(rowBadge(), kept) << text;
        EXPECT_EQ(panel->maBadge, kept) << text;
        EXPECT_EQ(badgeMakerContainer::lastOptions->Value("label").StringValue(), "Kept") << text;
        field->setText(before);
        kept = rowBadge();
    }
    EXPECT_LE(rowBadge()->Width(), 2000);
}

} // namespace kivo::test
