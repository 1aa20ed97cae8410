// The main window's toolbar, theme popup and sidebar icons in a real window: the four items, the
// partial toolbar switch and the sidebar's tops, the search swap by system version, the theme chosen
// with keys, and pictures of the window in the system's and the dark appearance.

#include "bridge/core/FoundationText.h"
#include "demo/mainwindow/demoWindowToolbar.h"
#include "demo/mainwindow/toolbarControls.h"
#include "kit/util/DocumentWindows.h"
#include "kit/util/ViewHelpers.h"
#include "tests/demo/DemoNotifications.h"
#include "tests/demo/DemoWindowTest.h"
#include "tests/demo/ReportedSystemVersion.h"
#include "tests/support/RenderWindow.h"
#include "tests/ui/OverflowMenu.h"
#include "tests/ui/WindowInput.h"

#include <QWheelEvent>

#include <algorithm>

namespace kivo::test {
namespace {

constexpr int kSidebarSearchHeight = 22;

class MainWindowToolbarTest : public DemoWindowTest {
protected:
    ~MainWindowToolbarTest() override { setPartialToolbarDisabled(std::nullopt); }

    void reportVersion(int major, int minor) { m_system.report(major, minor); }
    // "VqPartialToolieDisable" in the standard user defaults; nullopt removes it.
    static void setPartialToolbarDisabled(std::optional<bool> disabled) {
        id defaults = Foundation::NSUserDefaultsStandard();
        id key = Foundation::NSString("VqPartialToolieDisable");
        if (disabled)
            objc::send<void>(defaults, "setBool:forKey:"_sel, BOOL(*disabled), key);
        else
            objc::send<void>(defaults, "removeObjectForKey:"_sel, key);
    }

    static id nativeToolbar(const demoWindow& window) {
        return objc::send<id>(objc::toId(window.Handle()), "toolbar"_sel);
    }
    static id nativeItem(const demoWindow& window, const char* name) {
        const auto index = KIVO::itemIndexFromName(window.demoWindowToolbar1(), name);
        return objc::send<id>(objc::send<id>(nativeToolbar(window), "items"_sel), "objectAtIndex:"_sel,
                              NSUInteger(index));
    }
    static std::string text(id string) { return Foundation::textOf(string).str(); }

private:
    ReportedSystemVersion m_system;
};

TEST_F(MainWindowToolbarTest, TheToolbarHasItsFourItemsInOrder) {
    auto window = openWindow();
    const auto& toolbar = window->demoWindowToolbar1();
    const struct {
        const char* name;
        const char* caption;
        std::int64_t style;
    } items[] = {
        { "theme", "Theme", rendo::ToolbarButton::PushButton },
        { "flexiSpace", "Untitled", rendo::ToolbarButton::FlexibleSpace },
        { "viewItem", "View", rendo::ToolbarButton::PushButton },
        { "search", "Search", rendo::ToolbarButton::PushButton },
    };
    // The partial toolbar's item stands in front of them.
    ASSERT_EQ(toolbar->Count(), 5);
    for (std::int64_t index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        const auto& item = toolbar->Item(index + 1);
        EXPECT_EQ(item->Name(), items[index].name);
        EXPECT_EQ(item->Caption(), items[index].caption);
        EXPECT_EQ(item->ButtonStyle(), items[index].style);
    }
    EXPECT_EQ(toolbar->theme, toolbar->Item(1));
    EXPECT_EQ(toolbar->search, toolbar->Item(4));
    // The controls are the items' views.
    EXPECT_EQ(objc::send<id>(nativeItem(*window, "Theme"), "view"_sel),
              objc::toId(window->tbThemeSelector()->Handle()));
    EXPECT_EQ(objc::send<id>(nativeItem(*window, "viewItem"), "view"_sel),
              objc::toId(window->editView()->Handle()));
    EXPECT_EQ(window->editView()->SegmentAt(0)->Caption(), "");
}

TEST_F(MainWindowToolbarTest, ThePartialToolbarSwitchDecidesTheSidebarsTops) {
    for (bool disabled : { true, false }) {
        SCOPED_TRACE(disabled ? "disabled" : "enabled");
        setPartialToolbarDisabled(disabled);
        auto window = openWindow();
        const auto& toolbar = window->partialToolie();
        EXPECT_EQ(toolbar->disable, disabled);
        EXPECT_TRUE(toolbar->ready);
        const int chrome = int(KIVO::NSWIndowChromeHeight(objc::toId(window->Handle())));
        // Below the chrome, room for the search field's focus ring.
        const int searchTop = disabled ? 20 : chrome + 4;
        ASSERT_GT(chrome, 20);
        EXPECT_EQ(toolbar->layoutInset, disabled ? 0 : chrome);
        EXPECT_EQ(window->sidebarSearch()->Top(), searchTop);
        EXPECT_EQ(window->sourceBarScrollView()->Top(), searchTop + kSidebarSearchHeight + 20);
        EXPECT_EQ(window->sourceBarScrollView()->Height(),
                  window->Height() - window->sourceBarScrollView()->Top());
        if (disabled) {
            EXPECT_EQ(toolbar->Top(), -toolbar->Height());
        }
    }
}

TEST_F(MainWindowToolbarTest, FromBigSurTheSearchItemIsANativeSearchItemHoldingTheField) {
    reportVersion(11, 0);
    auto window = openWindow();
    id item = nativeItem(*window, "Search");
    EXPECT_EQ(text(objc::send<id>(item, "itemIdentifier"_sel)), demo::kSearchToolbarItemIdentifier);
    EXPECT_EQ(text(objc::send<id>(item, "label"_sel)), "Search");
    EXPECT_EQ(objc::send<id>(item, "searchField"_sel), window->NSSearchField1()->NSSearchFieldHandle());
    EXPECT_FALSE(window->toolbarDelegate()->Ready());

    // A second configuration puts the other controls back and leaves the search item alone.
    window->toolbarConfigure();
    EXPECT_EQ(nativeItem(*window, "Search"), item);
    EXPECT_EQ(objc::send<id>(nativeItem(*window, "Theme"), "view"_sel),
              objc::toId(window->tbThemeSelector()->Handle()));
    EXPECT_EQ(objc::send<id>(nativeItem(*window, "viewItem"), "view"_sel),
              objc::toId(window->editView()->Handle()));
}

TEST_F(MainWindowToolbarTest, BeforeBigSurTheSearchFieldIsTheSearchItemsView) {
    reportVersion(10, 15);
    auto window = openWindow();
    id item = nativeItem(*window, "Search");
    EXPECT_EQ(text(objc::send<id>(item, "itemIdentifier"_sel)), "search");
    EXPECT_EQ(objc::send<id>(item, "view"_sel), window->NSSearchField1()->NSSearchFieldHandle());
    EXPECT_FALSE(window->toolbarDelegate()->Ready());
}

// Narrowed to 521 points, the window leaves its search field behind the chevron: the menu's
// "Search", chosen by a click or by keys, gives the field the focus where what a person types goes.
// Choosing it once closed the menu and changed nothing.
TEST_F(MainWindowToolbarTest, TheNarrowWindowsSearchEntryTakesWhatIsTyped) {
    auto window = openWindow(true);
    ASSERT_TRUE(resizeWindow(window, QSize(521, qtWindow(window)->height())));
    QWidget* shown = cocoa::widgetOfWindow(objc::toId(window->Handle()));
    const auto& field = window->NSSearchField1();
    id fieldView = field->NSSearchFieldHandle();
    for (const auto& [way, choose] :
         { std::pair { "mouse", &chooseEntryByMouse }, { "keys", &chooseEntryByKeys } }) {
        SCOPED_TRACE(way);
        field->setStringValue("");
        ASSERT_TRUE(useOverflowMenu(*shown, choose("Search")).contains("Search"));
        // The choice is handled once the menu has gone, in the loop's next turn.
        processEvents();
        ASSERT_EQ(objc::send<id>(objc::toId(window->Handle()), "firstResponder"_sel), fieldView)
            << "the search field takes the focus";
        type(window, "kit");
        EXPECT_EQ(field->stringValue(), "kit");
        press(window, Qt::Key_Tab);
        EXPECT_TRUE(objc::send<BOOL>(fieldView, "isHidden"_sel)) << "back behind the chevron";
    }
}

TEST_F(MainWindowToolbarTest, TheDelegateMakesNoOtherItem) {
    auto window = openWindow();
    EXPECT_EQ(window->toolbarPanel().toolbarDelegate_itemForIdentifier("theme", true), 0);
    EXPECT_EQ(window->toolbarPanel().toolbarDelegate_itemForIdentifier("", false), 0);
}

TEST_F(MainWindowToolbarTest, KeysOnTheThemePopupDarkenTheWindowAndTellTheApplication) {
    auto notifications = DemoNotifications::listening({ "app.appearanceChanged" });
    auto window = openWindow(true);
    const auto& popup = window->tbThemeSelector();
    popup->SetFocus();
    for (int presses = 0; presses < 5 && popup->ListIndex() < 3; ++presses)
        press(window, Qt::Key_Down);
    ASSERT_EQ(popup->ListIndex(), 3);
    // "Aqua", then "Dark Aqua": the keys pass over the separator.
    ASSERT_TRUE(runUntil([&] { return notifications->received.size() == 2; }));
    id appearance = objc::send<id>(objc::toId(window->Handle()), "appearance"_sel);
    EXPECT_EQ(text(objc::send<id>(appearance, "name"_sel)), "NSAppearanceNameDarkAqua");
    EXPECT_EQ(notifications->received.back().sender.ObjectValue(), popup);

    press(window, Qt::Key_Home);
    ASSERT_TRUE(runUntil([&] { return notifications->received.size() == 3; }));
    EXPECT_EQ(objc::send<id>(objc::toId(window->Handle()), "appearance"_sel), nil);
}

TEST_F(MainWindowToolbarTest, TheSidebarShowsItsIconsWhenTheWindowOpens) {
    auto window = openWindow();
    const auto& list = window->sourceList();
    ASSERT_GT(list->ListCount(), 2);
    for (std::int64_t row = 0; row < list->ListCount(); ++row) {
        SCOPED_TRACE(row);
        // The two headers carry no tag and no icon.
        if (list->RowTag(row).IsNull()) {
            EXPECT_EQ(list->NSImage(row), nil);
        }
    }
    EXPECT_NE(list->NSImage(1), nil);
}

// Pictures to look at: the sidebar's rows with their icons and badges and the toolbar's three
// controls, in the system's appearance and in "Dark Aqua". KIVO_MAIN_WINDOW_PICTURES names the folder
// to keep them in.
TEST_F(MainWindowToolbarTest, PicturesInTheSystemAndTheDarkAppearance) {
    const char* wanted = std::getenv("KIVO_MAIN_WINDOW_PICTURES");
    const std::filesystem::path pictures = wanted ? std::filesystem::path(wanted) : folder();
    const auto keep = [&](const QImage& image, const char* name) {
        EXPECT_TRUE(image.save(QString::fromStdString((pictures / name).string())));
    };
    auto window = openWindow(true);
    const QImage system = renderWindow(window);
    keep(system, "main-window-system.png");

    window->tbThemeSelector()->setListIndex(3);
    const QImage dark = renderWindow(window);
    keep(dark, "main-window-dark-aqua.png");

    // The toolbar's background darkens with the window; the sidebar's too.
    const QPoint toolbarPoint(window->partialToolie()->Left() + 150, 10);
    const QPoint sidebarPoint(100, 400);
    EXPECT_LT(dark.pixelColor(toolbarPoint).lightness(), system.pixelColor(toolbarPoint).lightness());
    EXPECT_LT(dark.pixelColor(sidebarPoint).lightness(), system.pixelColor(sidebarPoint).lightness());
}

// Rows the wheel scrolls under the partial toolbar do not show through its band: over the title, the
// theme pop-up and the search field the band looks as it did before the page moved, but for a faint
// blur.
TEST_F(MainWindowToolbarTest, PageRowsScrolledUnderThePartialToolbarDoNotShowThrough) {
    auto window = openWindow(true);
    ASSERT_TRUE(runUntil([&] { return qtWindow(window)->isExposed(); }));
    const auto& bar = window->partialToolie();
    const QRect band(bar->Left(), 0, bar->Width(), bar->Height() - 1);
    const QRect page(bar->Left(), bar->Height() + 20, bar->Width(), 300);
    // Pixels of the rectangle whose colour moved by more than a faint blur could.
    const auto changed = [](const QImage& a, const QImage& b, const QRect& rect) {
        int count = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QRgb p = a.pixel(x, y);
                const QRgb q = b.pixel(x, y);
                count += std::max({ std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q)) }) > 16;
            }
        return count;
    };
    for (const demoPageID shown : { demoPageID::controls, demoPageID::cursors }) {
        showPage(*window, shown);
        const QImage before = renderWindow(window);
        const QPointF at(page.center());
        QWheelEvent wheel(at, qtWindow(window)->mapToGlobal(at), QPoint(), QPoint(0, -120 * 6), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(qtWindow(window), &wheel);
        processEvents();
        const QImage after = renderWindow(window);
        ASSERT_GT(changed(before, after, page), 500) << "the page scrolled";
        EXPECT_EQ(changed(before, after, band), 0) << int(shown);
    }
}

} // namespace
} // namespace kivo::test
