// Pop-up menus: where AppKit is asked to show them, choices made with real keys in the open menu,
// rows chosen by tag, and AppKit images on pop-up rows.

#include "kit/util/PopupMenus.h"
#include "platform/cocoa/appkit/drawing/ColorValue.h"
#include "platform/cocoa/appkit/drawing/DrawingQt.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/rendo/ui/Canvas.h"
#include "tests/kit/KitTest.h"
#include "tests/support/KeyInput.h"
#include "tests/support/RenderWindow.h"

#include <QApplication>
#include <QMenu>
#include <QTimer>

#include <algorithm>

namespace kivo::test {
namespace {

using rendo::MenuItem;
using rendo::New;
using rendo::Ref;

struct PopUpRequest {
    id item;
    NSPoint location;
    id view;
};

std::vector<PopUpRequest> s_popUps;

BOOL recordPopUp(id, SEL, id item, NSPoint location, id view) {
    s_popUps.push_back({ item, location, view });
    return NO;
}

int redPixels(const QImage& picture) {
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += picture.pixelColor(x, y) == QColor(Qt::red);
    return count;
}

class PopupMenusTest : public KitTest {
protected:
    PopupMenusTest() {
        window->setBounds(rendo::New<rendo::Rect>(100, 100, 300, 200));
        menu->Append(choice("One"));
        auto more = New<MenuItem>("More");
        more->Append(choice("A"));
        more->Append(choice("B"));
        menu->Append(more);
        menu->Append(choice("Three"));
    }

    // An item whose choosing does something, so the menu enables it.
    Ref<MenuItem> choice(const char* text) {
        auto item = New<MenuItem>(text);
        item->Action = [this, text] {
            log.push_back(text);
            return true;
        };
        return item;
    }

    // Once the menu opens, types the keys into whichever menu is open, one after the other.
    static void typeIntoOpenMenu(std::vector<Qt::Key> keys) {
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, poll, [poll, keys = std::move(keys)]() mutable {
            QWidget* open = QApplication::activePopupWidget();
            if (!open || !open->isVisible())
                return;
            QTest::keyClick(open->windowHandle(), keys.front());
            keys.erase(keys.begin());
            if (keys.empty())
                poll->deleteLater();
        });
        poll->start(10);
    }

    Ref<rendo::Window> window = makeFrameworkWindow();
    Ref<rendo::Canvas> control = placeControl<rendo::Canvas>(window, 20, 20, 120, 22);
    Ref<MenuItem> menu = New<MenuItem>();
};

TEST_F(PopupMenusTest, ThePointAndTheItemUnderItReachAppKit) {
    const char* types = method_getTypeEncoding(class_getInstanceMethod(
        objc_getClass("NSMenu"), sel_registerName("popUpMenuPositioningItem:atLocation:inView:")));
    ReplacedMethod replaced("NSMenu", "popUpMenuPositioningItem:atLocation:inView:", &recordPopUp, types);
    s_popUps.clear();
    EXPECT_EQ(KIVO::popUpWithinView(menu, 5, 0, control, 0), nullptr);
    EXPECT_EQ(KIVO::popUpWithinView(menu, 7, 10, control, -1), nullptr);
    EXPECT_EQ(KIVO::popUpWithinView(New<MenuItem>(), 7, 10, control, -1), nullptr);
    ASSERT_EQ(s_popUps.size(), 2u) << "an empty menu shows nothing";
    EXPECT_EQ(s_popUps[0].item, objc::toId(menu->Item(0)->Handle()));
    EXPECT_TRUE(NSEqualPoints(s_popUps[0].location, NSMakePoint(5, 22)));
    EXPECT_EQ(s_popUps[0].view, objc::toId(control->Handle()));
    EXPECT_EQ(s_popUps[1].item, nil);
    EXPECT_TRUE(NSEqualPoints(s_popUps[1].location, NSMakePoint(7, 12)));
}

TEST_F(PopupMenusTest, KeysInTheOpenMenuChooseOrDismiss) {
    activate(window);
    struct Case {
        const char* name;
        std::vector<Qt::Key> keys;
        const char* chosen;
    } cases[] = {
        { "a top item", { Qt::Key_Down, Qt::Key_Return }, "One" },
        { "a submenu's leaf",
          { Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return },
          "B" },
        { "Escape dismisses", { Qt::Key_Down, Qt::Key_Escape }, nullptr },
    };
    for (const Case& c : cases) {
        typeIntoOpenMenu(c.keys);
        const Ref<MenuItem> chosen = KIVO::popUpWithinView(menu, 10, 10, control, -1);
        if (c.chosen) {
            ASSERT_NE(chosen, nullptr) << c.name;
            EXPECT_EQ(chosen->Text(), c.chosen) << c.name;
        } else {
            EXPECT_EQ(chosen, nullptr) << c.name;
        }
    }
    EXPECT_EQ(log, (std::vector<std::string> { "One", "B" })) << "the chosen item acts as in any menu";
}

// A menu shown at a view belongs to it: in a Dark Aqua window of a light application the menu and its
// submenu open dark, where Qt gave them the desktop's light palette.
TEST_F(PopupMenusTest, AMenuShownAtAViewTakesTheViewsAppearanceAndSoDoItsSubmenus) {
    objc::send<void>(objc::toId(window->Handle()), "setAppearance:"_sel,
                     objc::send<id>(reinterpret_cast<id>(objc_getClass("NSAppearance")),
                                    "appearanceNamed:"_sel, cocoa::makeNSString("NSAppearanceNameDarkAqua")));
    activate(window);
    // Each menu as it opens: whether its ground is dark. The first opens "More", the rest close.
    std::vector<QWidget*> opened;
    std::vector<bool> dark;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* open = QApplication::activePopupWidget();
        if (!open || !open->isVisible())
            return;
        if (std::ranges::find(opened, open) == opened.end()) {
            opened.push_back(open);
            dark.push_back(cocoa::drawing::isDarkGround(open->palette().color(QPalette::Window)));
        }
        const std::vector<Qt::Key> keys = opened.size() == 1
                                              ? std::vector { Qt::Key_Down, Qt::Key_Down, Qt::Key_Right }
                                              : std::vector { Qt::Key_Escape };
        for (Qt::Key key : keys)
            QTest::keyClick(open->windowHandle(), key);
    });
    poll.start(10);
    EXPECT_EQ(KIVO::popUpWithinView(menu, 10, 10, control, -1), nullptr);
    EXPECT_EQ(dark, (std::vector { true, true })) << "the menu, then its submenu";
}

TEST_F(PopupMenusTest, SelectViaTagTakesTheUpperOfEqualTags) {
    auto popup = placeControl<rendo::PopupMenu>(window, 20, 60, 160, 26);
    popup->AddRows({ "Red", "Green", "Blue", "Green again" });
    popup->setRowTag(1, rendo::Variant(std::int64_t(7)));
    popup->setRowTag(3, rendo::Variant(7.0));
    popup->setRowTag(2, rendo::Variant(rendo::String("blue")));
    KIVO::selectViaTag(popup, rendo::Variant(std::int64_t(7)));
    EXPECT_EQ(popup->ListIndex(), 1);
    KIVO::selectViaTag(popup, rendo::Variant(rendo::String("purple")));
    EXPECT_EQ(popup->ListIndex(), 1) << "no row carries the tag";
    KIVO::selectViaTag(popup, rendo::Variant(rendo::String("BLUE")));
    EXPECT_EQ(popup->ListIndex(), 2) << "text compares without regard to case";
}

TEST_F(PopupMenusTest, ARowShowsAnAppKitImage) {
    auto popup = placeControl<rendo::PopupMenu>(window, 20, 60, 160, 26);
    popup->AddRows({ "Plain", "Pictured" });
    QImage red(16, 16, QImage::Format_ARGB32_Premultiplied);
    red.fill(Qt::red);
    id image = cocoa::makeNSImage(red, NSMakeSize(16, 16));
    KIVO::setRowNSImage(popup, 1, image);
    KIVO::setRowNSImage(popup, 5, image);
    window->Show();
    popup->setListIndex(0);
    EXPECT_EQ(redPixels(renderWindow(window)), 0) << "the plain row shows no picture";
    popup->setListIndex(1);
    EXPECT_GE(redPixels(renderWindow(window)), 12 * 12) << "the chosen row shows its picture";
    id item = objc::send<id>(objc::toId(popup->Handle()), "itemAtIndex:"_sel, NSInteger(1));
    EXPECT_EQ(objc::send<id>(item, "image"_sel), image);
    EXPECT_EQ(cocoa::toStdString(objc::send<id>(item, "title"_sel)), "Pictured");
}

} // namespace
} // namespace kivo::test
