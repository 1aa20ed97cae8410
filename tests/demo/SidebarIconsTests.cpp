// The sidebar's icons: the three looks by system version and the user's choice, the accent marking
// from macOS 11, the drawn eyes, headers left bare, and a new pass when the choice changes.

#include "bridge/core/OSVersionFlags.h"
#include "demo/mainwindow/sidebarIcons.h"
#include "kit/util/InterfaceSettings.h"
#include "platform/cocoa/appkit/drawing/DrawingQt.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "tests/kit/KitTest.h"

#include <set>

namespace kivo::test {
namespace {

using Look = demo::SidebarIconLook;
using IconColour = VqSourceListAttributes::iconColorValue;

// Sidebar order: "GUI", eleven pages, "Functionality", the rest.
constexpr std::int64_t kGuiPages[] = { 0, 3, 8, 19, 18, 15, 12, 20, 14, 2, 1 };
constexpr std::int64_t kFunctionPages[] = { 10, 9, 22, 21, 16, 4, 5, 13, 23, 6, 7, 17, 11 };
// Their icons are not templates in the template look: the cursor, the eyes, the trackpad pane, and
// the status dot of "Notifications", which AppKit does not make a template.
const std::set<std::int64_t> kFullColourInTemplateLook { 19, 18, 20, 9 };

bool isTemplate(id image) {
    return objc::send<BOOL>(image, "isTemplate"_sel);
}

class SidebarIconsTest : public KitTest {
protected:
    SidebarIconsTest() {
        window->AddControl(list);
        list->addHeader("GUI");
        for (auto page : kGuiPages)
            list->addItem("Page " + std::to_string(page), page, nullptr, nullptr);
        list->addHeader("Functionality");
        for (auto page : kFunctionPages)
            list->addItem("Page " + std::to_string(page), page, nullptr, nullptr);
    }
    ~SidebarIconsTest() override {
        KIVO::setFullColorIconsUsersChoice(app, false);
        cocoa::resetReportedOSVersion();
        KIVO::operatingSystemisAtLeastBigSur = m_bigSur;
    }

    static void reportVersion(int major, int minor) {
        cocoa::setReportedOSVersion(major, minor, 0);
        KIVO::operatingSystemisAtLeastBigSur = major >= 11;
    }

    std::int64_t rowOfPage(std::int64_t page) const {
        for (std::int64_t row = 0; row < list->ListCount(); ++row)
            if (!list->RowTag(row).IsNull() && list->RowTag(row).IntegerValue() == page)
                return row;
        return -1;
    }
    id iconOfPage(std::int64_t page) { return list->NSImage(rowOfPage(page)); }
    bool isHeader(std::int64_t row) const { return list->RowTag(row).IsNull(); }

    rendo::Ref<rendo::Window> window = makeFrameworkWindow();
    rendo::Ref<VqSourceList> list = rendo::New<VqSourceList>();

private:
    bool m_bigSur = KIVO::operatingSystemisAtLeastBigSur;
};

TEST_F(SidebarIconsTest, TheLookFollowsTheChoiceAndTheSystem) {
    EXPECT_EQ(demo::sidebarIconLook(true, true), Look::fullColour);
    EXPECT_EQ(demo::sidebarIconLook(true, false), Look::fullColour);
    EXPECT_EQ(demo::sidebarIconLook(false, true), Look::symbol);
    EXPECT_EQ(demo::sidebarIconLook(false, false), Look::templateImage);
}

TEST_F(SidebarIconsTest, OnBigSurEveryItemShowsItsSymbolInTheAccentColour) {
    reportVersion(11, 0);
    demo::updateSidebarIcons(list);
    for (std::int64_t row = 0; row < list->ListCount(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(list->rowAttributes(row)->iconColor, IconColour::accentColor);
        if (isHeader(row)) {
            EXPECT_EQ(list->NSImage(row), nil);
        } else {
            ASSERT_NE(list->NSImage(row), nil);
            EXPECT_TRUE(isTemplate(list->NSImage(row)));
        }
    }
}

TEST_F(SidebarIconsTest, BeforeBigSurTemplatesShowExceptTheCursorTheEyesAndTheTrackpad) {
    reportVersion(10, 15);
    demo::updateSidebarIcons(list);
    for (std::int64_t row = 0; row < list->ListCount(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(list->rowAttributes(row)->iconColor, IconColour::captionColor);
        if (isHeader(row)) {
            EXPECT_EQ(list->NSImage(row), nil);
            continue;
        }
        const std::int64_t page = list->RowTag(row).IntegerValue();
        if (id icon = list->NSImage(row)) {
            EXPECT_EQ(isTemplate(icon), !kFullColourInTemplateLook.contains(page)) << "page " << page;
        }
    }
    for (auto page : { 0, 1, 4, 6, 12, 18, 19 })
        EXPECT_NE(iconOfPage(page), nil) << "page " << page;
}

TEST_F(SidebarIconsTest, FullColourKeepsTheGraphicsSymbolAndMarksNothing) {
    reportVersion(11, 0);
    KIVO::setFullColorIconsUsersChoice(app, true);
    demo::updateSidebarIcons(list);
    EXPECT_EQ(list->rowAttributes(0)->iconColor, IconColour::captionColor);
    EXPECT_FALSE(isTemplate(iconOfPage(3)));
    EXPECT_FALSE(isTemplate(iconOfPage(1)));
    ASSERT_NE(iconOfPage(12), nil);
    EXPECT_TRUE(isTemplate(iconOfPage(12)));
}

TEST_F(SidebarIconsTest, ARowOfAnotherTagKeepsItsIcon) {
    list->addItem("Elsewhere", 99, nullptr, nullptr);
    const std::int64_t row = list->ListCount() - 1;
    id own = demo::drawnEyesIcon();
    list->setNSImage(row, own);
    demo::updateSidebarIcons(list);
    EXPECT_EQ(list->NSImage(row), own);
}

TEST_F(SidebarIconsTest, TheEyesAreWhiteWithBlackPupils) {
    const QImage eyes = cocoa::toQImage(demo::drawnEyesIcon(), QSize(32, 32));
    EXPECT_EQ(eyes.pixelColor(0, 0).alpha(), 0);
    for (int x : { 8, 24 }) {
        EXPECT_EQ(eyes.pixelColor(x, 8), QColor(Qt::white)) << x;
        EXPECT_EQ(eyes.pixelColor(x, 16), QColor(Qt::black)) << x;
        EXPECT_EQ(eyes.pixelColor(x, 25), QColor(Qt::white)) << x;
    }
}

// A change of the choice reaches the list as a notification, which asks for a new pass at once.
TEST_F(SidebarIconsTest, TurningFullColourOnReplacesTheSymbolsAndKeepsTheMarking) {
    reportVersion(11, 0);
    list->UpdateIcons.attach([this] { demo::updateSidebarIcons(list); });
    window->Show();
    ASSERT_TRUE(runUntil([&] { return iconOfPage(3) != nil; }));
    EXPECT_TRUE(isTemplate(iconOfPage(3)));

    KIVO::setFullColorIconsUsersChoice(app, true);
    ASSERT_TRUE(runUntil([&] { return !isTemplate(iconOfPage(3)); }));
    EXPECT_EQ(list->rowAttributes(rowOfPage(3))->iconColor, IconColour::accentColor);
}

} // namespace
} // namespace kivo::test
