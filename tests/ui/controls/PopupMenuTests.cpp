// The popup menu's rows, tags and choice, and the Change event for the user's and code's choices.

#include "tests/ui/controls/ControlsTest.h"

#include "platform/cocoa/foundation/NSString.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/ui/controls/PopupMenu.h"
#include "tests/support/Harness.h"
#include "tests/support/RenderWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QListView>
#include <QWidgetItem>

namespace kivo::test {

namespace {

using rendo::PopupMenu;

class PopupMenuTest : public ControlsTest {
protected:
    PopupMenuTest() {
        popup->AddRows({ "Red", "Green", "Blue" });
        popup->Change = [this] { log.push_back(std::to_string(popup->ListIndex())); };
    }

    rendo::Ref<PopupMenu> popup = add<PopupMenu>(20, 20, 160, 26);
};

TEST_F(PopupMenuTest, AddingRowsChoosesNone) {
    EXPECT_EQ(popup->ListCount(), 3);
    EXPECT_EQ(popup->ListIndex(), -1);
    EXPECT_EQ(popup->Text(), "");
    EXPECT_EQ(popup->List(2), "Blue");
    EXPECT_TRUE(log.empty());
}

// The native button answers the choice the framework's pop-up keeps: none, then the chosen row.
TEST_F(PopupMenuTest, TheNativeButtonAnswersTheChosenRow) {
    id button = objc::toId(popup->Handle());
    EXPECT_EQ(objc::send<NSInteger>(button, "indexOfSelectedItem"_sel), -1);
    EXPECT_EQ(objc::send<id>(button, "selectedItem"_sel), nil);
    EXPECT_EQ(objc::send<id>(button, "titleOfSelectedItem"_sel), nil);
    popup->setListIndex(2);
    EXPECT_EQ(objc::send<NSInteger>(button, "indexOfSelectedItem"_sel), 2);
    EXPECT_EQ(objc::send<id>(button, "selectedItem"_sel),
              objc::send<id>(button, "itemAtIndex:"_sel, NSInteger(2)));
    EXPECT_EQ(cocoa::toStdString(objc::send<id>(button, "titleOfSelectedItem"_sel)), "Blue");
}

TEST_F(PopupMenuTest, ChoosingByKeyboardAndByCodeRaisesChange) {
    popup->setListIndex(0);
    activate(window);
    popup->SetFocus();
    press(window, Qt::Key_Down);
    EXPECT_EQ(popup->ListIndex(), 1);
    EXPECT_EQ(popup->Text(), "Green");
    popup->setListIndex(1);
    popup->setListIndex(-1);
    EXPECT_EQ(log, (std::vector<std::string> { "0", "1", "-1" }));
}

// The owner's MouseDown comes before the menu opens, so it may rebuild the rows the menu shows, and
// True keeps the menu closed.
TEST_F(PopupMenuTest, MouseDownComesBeforeTheMenuOpens) {
    bool takes = true;
    popup->MouseDown = [this, &takes](int, int) {
        log.push_back(QApplication::activePopupWidget() ? "down, menu open" : "down");
        popup->DeleteAllRows();
        popup->AddRows({ "One", "Two" });
        return takes;
    };
    activate(window);
    clickOn(popup);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    takes = false;
    clickOn(popup);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    auto* rows = menu->findChild<QAbstractItemView*>();
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->model()->rowCount(), 2);
    EXPECT_EQ(rows->model()->index(1, 0).data().toString(), "Two");
    QTest::keyClick(menu->windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(log, (std::vector<std::string> { "down", "down" }));
}

// The pop-up list is made at its first use. Until then the box measures as one styled the usual way
// (which makes its list at once), without layout margins, and the list it makes has the style's item
// delegate.
TEST_F(PopupMenuTest, ThePopUpListIsMadeAtItsFirstUse) {
    auto* box = hosted<QComboBox>(popup);
    EXPECT_EQ(box->findChild<QAbstractItemView*>(), nullptr);
    auto* styled = new QComboBox(box->parentWidget());
    styled->setStyle(box->style());
    styled->addItems({ "Red", "Green", "Blue" });
    styled->setCurrentIndex(-1);
    for (QComboBox* each : { box, styled }) {
        each->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        each->show();
    }
    EXPECT_EQ(box->sizeHint(), styled->sizeHint());
    for (QComboBox* each : { box, styled })
        EXPECT_EQ(QWidgetItem(each).sizeHint(), each->sizeHint().expandedTo(each->minimumSizeHint()))
            << "no layout margins";
    EXPECT_STREQ(box->itemDelegate()->metaObject()->className(),
                 styled->itemDelegate()->metaObject()->className());
    EXPECT_NE(box->findChild<QAbstractItemView*>(), nullptr);
}

// A row's native item takes an attributed title: its text, and the row shows its font and colour.
TEST_F(PopupMenuTest, AnAttributedTitleGivesTheRowItsFontAndColour) {
    id item = objc::send<id>(objc::toId(popup->Handle()), "itemAtIndex:"_sel, NSInteger(1));
    id font =
        objc::send<id>(reinterpret_cast<id>(NSClassFromString("NSFont")), "boldSystemFontOfSize:"_sel, 20.0);
    id red = objc::send<id>(reinterpret_cast<id>(NSClassFromString("NSColor")), "redColor"_sel);
    id attributes =
        objc::send<id>(reinterpret_cast<id>(NSClassFromString("NSMutableDictionary")), "dictionary"_sel);
    objc::send<void>(attributes, "setObject:forKey:"_sel, font, cocoa::makeNSString("NSFont"));
    objc::send<void>(attributes, "setObject:forKey:"_sel, red, cocoa::makeNSString("NSColor"));
    id title = objc::send<id>(
        objc::send<id>(reinterpret_cast<id>(NSClassFromString("NSAttributedString")), "alloc"_sel),
        "initWithString:attributes:"_sel, cocoa::makeNSString("Lime"), attributes);
    objc::send<void>(item, "setAttributedTitle:"_sel, title);
    objc_release(title);
    EXPECT_EQ(popup->List(1), "Lime");
    EXPECT_EQ(cocoa::toStdString(objc::send<id>(objc::send<id>(item, "attributedTitle"_sel), "string"_sel)),
              "Lime");
    auto* box = hosted<QComboBox>(popup);
    EXPECT_TRUE(box->itemData(1, Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(box->itemData(1, Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_FALSE(box->itemData(0, Qt::FontRole).isValid()) << "other rows keep the pop-up's font";
}

// A row's template image is drawn in the box's text colour, as a menu draws it, and follows a switch
// to dark; an image that is no template shows as it is.
TEST_F(PopupMenuTest, ARowsTemplateImageTakesTheTextColour) {
    window->Show();
    id image = objc::send<id>(classNamed("NSImage"), "imageNamed:"_sel, ns("NSFlowViewTemplate"));
    ASSERT_TRUE(objc::send<BOOL>(image, "isTemplate"_sel));
    id button = objc::toId(popup->Handle());
    objc::send<void>(objc::send<id>(button, "itemAtIndex:"_sel, NSInteger(1)), "setImage:"_sel, image);
    const QComboBox* box = hosted<QComboBox>(popup);
    const auto ink = [&] { return inkGreys(box->itemIcon(1), box->iconSize()); };
    EXPECT_LT(ink().second, 100) << "dark ink in light mode";
    objc::send<void>(
        button, "setAppearance:"_sel,
        objc::send<id>(classNamed("NSAppearance"), "appearanceNamed:"_sel, ns("NSAppearanceNameDarkAqua")));
    ASSERT_TRUE(runUntil([&] { return ink().first > 160; })) << "light ink in dark mode";

    id artwork = objc::send<id>(image, "copy"_sel);
    objc::send<void>(artwork, "setTemplate:"_sel, NO);
    objc::send<void>(objc::send<id>(button, "itemAtIndex:"_sel, NSInteger(1)), "setImage:"_sel, artwork);
    objc_release(artwork);
    EXPECT_LT(ink().second, 100) << "an image that is no template keeps its black";
}

TEST_F(PopupMenuTest, InsertingAndRemovingKeepsTagsWithTheirRows) {
    popup->setRowTag(1, rendo::Variant(std::int64_t(20)));
    popup->InsertRow(0, "White");
    popup->AddSeparator();
    popup->AddRow("Black");
    EXPECT_EQ(popup->ListCount(), 6);
    EXPECT_EQ(popup->RowTag(2).IntegerValue(), 20);
    popup->setListIndex(2);
    popup->RemoveRow(0);
    EXPECT_EQ(popup->RowTag(1).IntegerValue(), 20);
    EXPECT_EQ(popup->Text(), "Green");
    EXPECT_EQ(popup->List(4), "Black");
    popup->DeleteAllRows();
    EXPECT_EQ(popup->ListCount(), 0);
    EXPECT_EQ(popup->ListIndex(), -1);
}

TEST_F(PopupMenuTest, RowsOutsideTheListRaise) {
    EXPECT_THROW(popup->List(3), rendo::OutOfBoundsException);
    EXPECT_THROW(popup->RowTag(-1), rendo::OutOfBoundsException);
    EXPECT_THROW(popup->setListIndex(3), rendo::OutOfBoundsException);
    EXPECT_THROW(popup->RemoveRow(5), rendo::OutOfBoundsException);
    EXPECT_THROW(popup->InsertRow(4, "Far"), rendo::OutOfBoundsException);
    popup->InsertRow(3, "Last");
    EXPECT_EQ(popup->List(3), "Last");
}

// A pull-down lists the rows after its title and keeps showing the title: the owner reads the choice
// during Change, and choosing the same row again tells it again.
TEST_F(PopupMenuTest, APullDownKeepsItsTitleRow) {
    popup->InsertRow(0, "Colours");
    objc::send<void>(popup->nativeView(), "setPullsDown:"_sel, BOOL(YES));
    EXPECT_TRUE(popup->pullsDown());
    EXPECT_EQ(popup->Text(), "Colours");
    EXPECT_TRUE(log.empty()) << "making it a pull-down is no choice";
    EXPECT_EQ(hosted<QComboBox>(popup)->findChild<QListView*>(), nullptr) << "the list waits";

    activate(window);
    clickOn(popup);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    auto* rows = menu->findChild<QListView*>();
    ASSERT_NE(rows, nullptr);
    EXPECT_TRUE(rows->isRowHidden(0));
    EXPECT_FALSE(rows->isRowHidden(1));
    QTest::keyClick(menu->windowHandle(), Qt::Key_Escape);

    popup->setListIndex(2);
    popup->setListIndex(2);
    EXPECT_EQ(log, (std::vector<std::string> { "2", "2" }));
    EXPECT_EQ(popup->ListIndex(), 0);
    EXPECT_EQ(popup->Text(), "Colours");

    objc::send<void>(popup->nativeView(), "setPullsDown:"_sel, BOOL(NO));
    popup->setListIndex(3);
    EXPECT_EQ(popup->Text(), "Blue");
    EXPECT_FALSE(rows->isRowHidden(0));
}

// A disabled item is enabled again by its menu, as AppKit's validation does, until the menu stops
// enabling its items: only then does the keyboard pass the row by.
TEST_F(PopupMenuTest, ADisabledRowStaysUnchoosableOnlyWithoutAutoenabling) {
    id button = objc::toId(popup->Handle());
    id menu = objc::send<id>(button, "menu"_sel);
    ASSERT_NE(menu, nil);
    EXPECT_TRUE(objc::send<BOOL>(menu, "autoenablesItems"_sel));
    EXPECT_EQ(objc::send<NSInteger>(menu, "numberOfItems"_sel), 3);
    id green = objc::send<id>(menu, "itemAtIndex:"_sel, NSInteger(1));
    EXPECT_EQ(green, objc::send<id>(button, "itemAtIndex:"_sel, NSInteger(1)));
    objc::send<void>(green, "setEnabled:"_sel, NO);
    EXPECT_FALSE(objc::send<BOOL>(green, "isEnabled"_sel));
    popup->setListIndex(0);
    activate(window);
    popup->SetFocus();
    press(window, Qt::Key_Down);
    EXPECT_EQ(popup->ListIndex(), 1) << "enabled by its menu";

    objc::send<void>(menu, "setAutoenablesItems:"_sel, NO);
    popup->setListIndex(0);
    press(window, Qt::Key_Down);
    EXPECT_EQ(popup->ListIndex(), 2) << "the disabled row is passed by";
}

} // namespace

} // namespace kivo::test
