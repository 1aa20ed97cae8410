// Toolbars: items asked of delegates through the runtime, clicks sent to targets, and the
// framework's toolbar behind its RDOToolbarDelegate.

#include "tests/ui/FrameworkTest.h"

#include "platform/cocoa/appkit/toolbar/Toolbar.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/foundation/NSArray.h"
#include "platform/cocoa/foundation/NSDictionary.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/objc/Exception.h"
#include "platform/rendo/graphics/Picture.h"
#include "platform/rendo/ui/toolbar/Toolbar.h"
#include "tests/support/KeyInput.h"
#include "tests/ui/OverflowMenu.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLayout>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <utility>

namespace kivo::test {

namespace {

using rendo::New;
using rendo::Ref;
using rendo::ToolbarButton;

std::vector<std::string> s_log;
id s_searchItem = nil;

std::string text(id string) {
    return cocoa::toStdString(string);
}

id newItem(id identifier) {
    id item = objc::send<id>(objc::send<id>(classNamed("NSToolbarItem"), "alloc"_sel),
                             "initWithItemIdentifier:"_sel, identifier);
    objc::send<void>(item, "setLabel:"_sel, identifier);
    return objc::send<id>(item, "autorelease"_sel);
}

// A delegate made at run time: it offers "Open", a flexible space and "Save", and logs each request.
Class probeDelegateClass() {
    if (Class existing = objc_lookUpClass("ToolbarProbeDelegate"))
        return existing;
    Class cls = objc_allocateClassPair(objc_getClass("NSObject"), "ToolbarProbeDelegate", 0);
    class_addMethod(
        cls, "toolbarDefaultItemIdentifiers:"_sel,
        +[](id, SEL, id) {
            s_log.push_back("defaults");
            return cocoa::makeNSArray({ cocoa::makeNSString("Open"),
                                        cocoa::makeNSString("NSToolbarFlexibleSpaceItem"),
                                        cocoa::makeNSString("Save") });
        },
        "@@:@");
    class_addMethod(
        cls, "toolbar:itemForItemIdentifier:willBeInsertedIntoToolbar:"_sel,
        +[](id, SEL, id, id identifier, BOOL) {
            s_log.push_back("item " + text(identifier));
            return newItem(identifier);
        },
        "@@:@@c");
    class_addMethod(
        cls, "toolbarWillAddItem:"_sel,
        +[](id, SEL, id note) {
            id item = objc::send<id>(objc::send<id>(note, "userInfo"_sel), "objectForKey:"_sel,
                                     cocoa::makeNSString("item"));
            s_log.push_back("add " + text(objc::send<id>(item, "itemIdentifier"_sel)));
        },
        "v@:@");
    class_addMethod(
        cls, "itemClicked:"_sel,
        +[](id, SEL, id sender) {
            s_log.push_back("clicked " + text(objc::send<id>(sender, "itemIdentifier"_sel)));
        },
        "v@:@");
    objc_registerClassPair(cls);
    return cls;
}

// A view that logs the presses it gets.
const char* clickProbeViewClass() {
    if (!objc_lookUpClass("ToolbarClickProbeView")) {
        Class cls = objc_allocateClassPair(objc_getClass("NSView"), "ToolbarClickProbeView", 0);
        class_addMethod(
            cls, "mouseDown:"_sel, +[](id, SEL, id) { s_log.push_back("pressed"); }, "v@:@");
        objc_registerClassPair(cls);
    }
    return "ToolbarClickProbeView";
}

// A view that takes the focus, as a text field does.
const char* focusProbeViewClass() {
    if (!objc_lookUpClass("ToolbarFocusProbeView")) {
        Class cls = objc_allocateClassPair(objc_getClass("NSView"), "ToolbarFocusProbeView", 0);
        class_addMethod(
            cls, "acceptsFirstResponder"_sel, +[](id, SEL) -> BOOL { return YES; }, "c@:");
        objc_registerClassPair(cls);
    }
    return "ToolbarFocusProbeView";
}

std::vector<std::string> identifiers(id toolbar) {
    std::vector<std::string> names;
    id items = objc::send<id>(toolbar, "items"_sel);
    for (NSUInteger i = 0; i < objc::send<NSUInteger>(items, "count"_sel); ++i)
        names.push_back(
            text(objc::send<id>(objc::send<id>(items, "objectAtIndex:"_sel, i), "itemIdentifier"_sel)));
    return names;
}

// The Qt button of the toolbar's item at `index`.
QToolButton* buttonAt(id toolbar, NSUInteger index) {
    QToolBar* bar = cocoa::appkit::toolbarWidget(toolbar);
    bar->show();
    return qobject_cast<QToolButton*>(bar->widgetForAction(bar->actions().at(int(index))));
}

class ToolbarTest : public FrameworkTest {
protected:
    ToolbarTest() {
        s_log.clear();
        objc::send<void>(toolbar, "setDelegate:"_sel, delegate);
    }
    ~ToolbarTest() override { objc::send<void>(toolbar, "release"_sel); }

    id toolbar = objc::send<id>(objc::send<id>(classNamed("NSToolbar"), "alloc"_sel),
                                "initWithIdentifier:"_sel, cocoa::makeNSString("probe"));
    id delegate = objc::send<id>(objc::send<id>(reinterpret_cast<id>(probeDelegateClass()), "new"_sel),
                                 "autorelease"_sel);
};

TEST_F(ToolbarTest, ItemsComeFromTheDelegateInOrder) {
    EXPECT_EQ(identifiers(toolbar),
              (std::vector<std::string> { "Open", "NSToolbarFlexibleSpaceItem", "Save" }));
    EXPECT_EQ(s_log,
              (std::vector<std::string> { "defaults", "item Open", "add Open",
                                          "add NSToolbarFlexibleSpaceItem", "item Save", "add Save" }));
    id first = objc::send<id>(objc::send<id>(toolbar, "items"_sel), "objectAtIndex:"_sel, NSUInteger(0));
    EXPECT_EQ(objc::send<id>(first, "toolbar"_sel), toolbar);

    objc::send<void>(toolbar, "insertItemWithItemIdentifier:atIndex:"_sel, cocoa::makeNSString("Print"),
                     NSInteger(1));
    objc::send<void>(toolbar, "removeItemAtIndex:"_sel, NSInteger(0));
    EXPECT_EQ(identifiers(toolbar),
              (std::vector<std::string> { "Print", "NSToolbarFlexibleSpaceItem", "Save" }));
    EXPECT_EQ(objc::send<id>(first, "toolbar"_sel), nil);
    EXPECT_THROW(objc::send<void>(toolbar, "insertItemWithItemIdentifier:atIndex:"_sel,
                                  cocoa::makeNSString("X"), NSInteger(4)),
                 objc::Exception);
    EXPECT_THROW(objc::send<void>(toolbar, "removeItemAtIndex:"_sel, NSInteger(3)), objc::Exception);
}

TEST_F(ToolbarTest, ClickingAnItemSendsItsActionToItsTarget) {
    id save = objc::send<id>(objc::send<id>(toolbar, "items"_sel), "objectAtIndex:"_sel, NSUInteger(2));
    objc::send<void>(save, "setTarget:"_sel, delegate);
    objc::send<void>(save, "setAction:"_sel, "itemClicked:"_sel);
    s_log.clear();
    QTest::mouseClick(buttonAt(toolbar, 2), Qt::LeftButton);
    EXPECT_EQ(s_log, (std::vector<std::string> { "clicked Save" }));

    objc::send<void>(save, "setEnabled:"_sel, NO);
    EXPECT_FALSE(buttonAt(toolbar, 2)->isEnabled());
    QTest::mouseClick(buttonAt(toolbar, 2), Qt::LeftButton);
    EXPECT_EQ(s_log.size(), 1u);
}

TEST_F(ToolbarTest, AWindowShowsTheToolbarItIsGiven) {
    id window = makeWindow(NSMakeRect(100, 100, 400, 300), kDocumentStyle);
    objc::send<void>(window, "setToolbar:"_sel, toolbar);
    objc::send<void>(window, "makeKeyAndOrderFront:"_sel, nil);
    QToolBar* bar = cocoa::appkit::toolbarWidget(toolbar);
    EXPECT_TRUE(kivo::test::runUntil([&] { return bar->isVisible(); }));
    EXPECT_EQ(bar->window(), cocoa::widgetOfWindow(window));
    EXPECT_EQ(objc::send<id>(window, "toolbar"_sel), toolbar);
    objc::send<void>(window, "close"_sel);
    objc::send<void>(window, "release"_sel);
}

// What changes in the toolbar of a window that has not shown yet is in the toolbar when the window
// shows, whether it is ordered front or Qt shows its widget.
TEST_F(ToolbarTest, ChangesMadeBeforeTheWindowShowsAreInTheToolbarAsItShows) {
    for (const bool byQt : { false, true }) {
        id window = makeWindow(NSMakeRect(100, 100, 400, 300), kDocumentStyle);
        objc::send<void>(window, "setToolbar:"_sel, toolbar);
        id save = objc::send<id>(objc::send<id>(toolbar, "items"_sel), "objectAtIndex:"_sel, NSUInteger(2));
        const QString label = byQt ? "Shown by Qt" : "Ordered front";
        objc::send<void>(save, "setLabel:"_sel, cocoa::makeNSString(label.toStdString()));
        objc::send<void>(save, "setNavigational:"_sel, YES);
        QWidget* top = cocoa::widgetOfWindow(window);
        auto* bar = top->findChild<QToolBar*>();
        ASSERT_NE(bar, nullptr);
        if (byQt)
            top->show();
        else
            objc::send<void>(window, "makeKeyAndOrderFront:"_sel, nil);
        ASSERT_TRUE(kivo::test::runUntil([&] { return bar->isVisible(); })) << byQt;
        EXPECT_EQ(bar->actions().at(0)->text(), label);
        EXPECT_EQ(bar->actions().size(), 3);
        objc::send<void>(save, "setNavigational:"_sel, NO);
        objc::send<void>(window, "setToolbar:"_sel, nil);
        objc::send<void>(window, "close"_sel);
        objc::send<void>(window, "release"_sel);
    }
}

// Centred over the bar, a title would lie under the items of a narrow window; in the unified toolbar
// it leads the flexible space. A toolbar taken away leaves the title bar.
TEST_F(ToolbarTest, TheTitleLeadsTheFlexibleSpace) {
    id window = makeWindow(NSMakeRect(100, 100, 400, 300), kDocumentStyle);
    objc::send<void>(window, "setTitle:"_sel, cocoa::makeNSString("Title"));
    objc::send<void>(window, "setToolbar:"_sel, toolbar);
    objc::send<void>(window, "makeKeyAndOrderFront:"_sel, nil);
    QToolBar* bar = cocoa::appkit::toolbarWidget(toolbar);
    QWidget* space = bar->widgetForAction(bar->actions().at(1));
    QRect room;
    QImage image;
    // Ink: darker than the title bar's band (232), whether the window is key or not.
    const auto inkIn = [&](int left, int right) {
        int dark = 0;
        for (int x = std::max(left, 0); x < std::min(right, image.width()); ++x)
            for (int y = room.top(); y <= room.bottom(); ++y)
                dark += qGray(image.pixel(x, y)) < 220;
        return dark;
    };
    EXPECT_TRUE(kivo::test::runUntil([&] {
        room = QRect(space->mapTo(bar->window(), QPoint()), space->size());
        image = bar->window()->grab().toImage();
        return bar->isVisible() && inkIn(room.left(), room.left() + 24) > 0;
    })) << "the title starts at the space's lead";
    EXPECT_EQ(inkIn(room.center().x(), room.right()), 0);
    objc::send<void>(window, "setToolbar:"_sel, nil);
    EXPECT_FALSE(bar->isVisible());
    objc::send<void>(window, "close"_sel);
    objc::send<void>(window, "release"_sel);
}

// A window too narrow for the toolbar's flexible space shows no title rather than one over the
// window buttons: their corner shows the same with a long title as with none.
TEST_F(ToolbarTest, ANarrowWindowsTitleStaysOffTheWindowButtons) {
    id window = makeWindow(NSMakeRect(100, 100, 400, 300), kDocumentStyle);
    objc::send<void>(window, "setToolbar:"_sel, toolbar);
    objc::send<void>(window, "makeKeyAndOrderFront:"_sel, nil);
    QWidget* top = cocoa::appkit::toolbarWidget(toolbar)->window();
    const QRect buttons(0, 0, 64, 52);
    for (const double width : { 400.0, 150.0, 100.0 }) {
        objc::send<void>(window, "setContentSize:"_sel, NSMakeSize(width, 300));
        objc::send<void>(window, "setTitle:"_sel, cocoa::makeNSString(""));
        kivo::test::processEvents();
        const QImage untitled = top->grab().toImage().copy(buttons);
        objc::send<void>(window, "setTitle:"_sel,
                         cocoa::makeNSString("A title long enough to reach the buttons"));
        kivo::test::processEvents();
        EXPECT_EQ(top->grab().toImage().copy(buttons), untitled) << width;
    }
    objc::send<void>(window, "close"_sel);
    objc::send<void>(window, "release"_sel);
}

TEST_F(ToolbarTest, TheContentKeepsItsSizeAndPlaceWhenAToolbarComesOrGoes) {
    id window = makeWindow(NSMakeRect(100, 100, 400, 300), kDocumentStyle);
    auto contentRect = [&] {
        return objc::send<NSRect>(window, "contentRectForFrameRect:"_sel,
                                  objc::send<NSRect>(window, "frame"_sel));
    };
    const NSRect before = objc::send<NSRect>(window, "frame"_sel);
    objc::send<void>(window, "setToolbar:"_sel, toolbar);
    EXPECT_TRUE(NSEqualRects(contentRect(), NSMakeRect(100, 100, 400, 300)));
    EXPECT_GT(objc::send<NSRect>(window, "frame"_sel).size.height, before.size.height) << "the frame grew";
    objc::send<void>(window, "setToolbar:"_sel, nil);
    EXPECT_TRUE(NSEqualRects(objc::send<NSRect>(window, "frame"_sel), before));
    objc::send<void>(window, "release"_sel);
}

// A search item shows a search field of its own, made when first asked for, until it is given one.
TEST_F(ToolbarTest, ASearchItemHasAFieldOfItsOwnUntilGivenOne) {
    id search = objc::send<id>(objc::send<id>(classNamed("NSSearchToolbarItem"), "alloc"_sel),
                               "initWithItemIdentifier:"_sel, cocoa::makeNSString("Find"));
    id own = objc::send<id>(search, "searchField"_sel);
    ASSERT_NE(own, nil);
    EXPECT_TRUE(objc::send<BOOL>(own, "isKindOfClass:"_sel, classNamed("NSSearchField")));
    EXPECT_EQ(objc::send<id>(search, "view"_sel), own);
    id given = objc::send<id>(makeView(NSMakeRect(0, 0, 120, 22), clickProbeViewClass()), "autorelease"_sel);
    objc::send<void>(search, "setSearchField:"_sel, given);
    EXPECT_EQ(objc::send<id>(search, "searchField"_sel), given);
    EXPECT_EQ(objc::send<id>(search, "view"_sel), given);
    objc::send<void>(search, "release"_sel);
}

// An item's view moves into the title bar, where a click at its place in the toolbar finds it; it
// leaves with its item.
TEST_F(ToolbarTest, ItemViewsAndImagesShowInTheToolbar) {
    id window = makeWindow(NSMakeRect(100, 100, 500, 300), kDocumentStyle);
    objc::send<void>(window, "setToolbar:"_sel, toolbar);
    objc::send<void>(window, "makeKeyAndOrderFront:"_sel, nil);
    id search = objc::send<id>(objc::send<id>(classNamed("NSSearchToolbarItem"), "alloc"_sel),
                               "initWithItemIdentifier:"_sel, cocoa::makeNSString("Find"));
    id field = objc::send<id>(makeView(NSMakeRect(0, 0, 120, 22), clickProbeViewClass()), "autorelease"_sel);
    objc::send<void>(search, "setSearchField:"_sel, field);
    EXPECT_EQ(objc::send<id>(search, "view"_sel), field);
    id save = objc::send<id>(objc::send<id>(toolbar, "items"_sel), "objectAtIndex:"_sel, NSUInteger(2));
    objc::send<void>(
        save, "setImage:"_sel,
        objc::send<id>(classNamed("NSImage"), "imageNamed:"_sel, cocoa::makeNSString("NSFolder")));

    QToolBar* bar = cocoa::appkit::toolbarWidget(toolbar);
    EXPECT_FALSE(bar->actions().at(2)->icon().isNull());
    // The search item is no item of the delegate's: it goes in by hand.
    ReplacedMethod answer(
        "ToolbarProbeDelegate", "toolbar:itemForItemIdentifier:willBeInsertedIntoToolbar:",
        [](id, SEL, id, id identifier, BOOL) -> id {
            s_log.push_back("search " + text(identifier));
            return s_searchItem;
        },
        "@@:@@c");
    s_searchItem = search;
    objc::send<void>(toolbar, "insertItemWithItemIdentifier:atIndex:"_sel, cocoa::makeNSString("Find"),
                     NSInteger(3));
    objc::send<void>(search, "release"_sel);
    id titlebar =
        objc::send<id>(objc::send<id>(window, "standardWindowButton:"_sel, NSInteger(0)), "superview"_sel);
    EXPECT_EQ(objc::send<id>(field, "superview"_sel), titlebar);
    QWidget* room = bar->widgetForAction(bar->actions().at(3));
    ASSERT_TRUE(kivo::test::runUntil([&] { return room->isVisible() && room->width() == 120; }));
    QTest::mouseClick(bar->window(), Qt::LeftButton, {}, room->mapTo(bar->window(), room->rect().center()));
    EXPECT_EQ(s_log.back(), "pressed");

    objc::send<void>(toolbar, "removeItemAtIndex:"_sel, NSInteger(3));
    EXPECT_EQ(objc::send<id>(field, "superview"_sel), nil);
    objc::send<void>(window, "close"_sel);
    objc::send<void>(window, "release"_sel);
}

class ToolbarOverflowTest : public ToolbarTest {
protected:
    ToolbarOverflowTest() {
        objc::send<void>(window, "setToolbar:"_sel, toolbar);
        objc::send<void>(window, "makeKeyAndOrderFront:"_sel, nil);
    }
    ~ToolbarOverflowTest() override {
        objc::send<void>(window, "close"_sel);
        objc::send<void>(window, "release"_sel);
    }

    id itemAt(NSUInteger index) const {
        return objc::send<id>(objc::send<id>(toolbar, "items"_sel), "objectAtIndex:"_sel, index);
    }
    static id giveView(id item, double width, const char* className) {
        id view = objc::send<id>(makeView(NSMakeRect(0, 0, width, 22), className), "autorelease"_sel);
        objc::send<void>(item, "setView:"_sel, view);
        return view;
    }
    // The strip laid out with items left out (Qt shows the chevron then): the chevron must be enabled at
    // once, as the strip fills its menu in that same layout.
    QToolBar& narrowedBar() const {
        QToolBar* bar = cocoa::appkit::toolbarWidget(toolbar);
        auto* chevron = bar->findChild<QToolButton*>("qt_toolbar_ext_button");
        EXPECT_TRUE(chevron && runUntil([&] { return chevron->isVisible(); })) << "a chevron shows";
        EXPECT_TRUE(chevron && chevron->isEnabled()) << "an enabled chevron for the views left out";
        return *bar;
    }

    id window = makeWindow(NSMakeRect(100, 100, 400, 300), kDocumentStyle);
};

// A window too narrow for its toolbar's views leaves the last out behind a chevron, whose menu lists
// each by its menu form, but one whose form is hidden; choosing the entry of an item that sends an
// action sends it. With views only left out, Qt disabled the chevron and its menu stayed empty.
TEST_F(ToolbarOverflowTest, ANarrowWindowsChevronListsTheViewsLeftOut) {
    objc::send<void>(toolbar, "insertItemWithItemIdentifier:atIndex:"_sel, cocoa::makeNSString("Print"),
                     NSInteger(3));
    id save = itemAt(2);
    objc::send<void>(save, "setTarget:"_sel, delegate);
    objc::send<void>(save, "setAction:"_sel, "itemClicked:"_sel);
    objc::send<void>(objc::send<id>(itemAt(3), "menuFormRepresentation"_sel), "setHidden:"_sel, YES);
    giveView(itemAt(0), 100, clickProbeViewClass());
    giveView(save, 450, clickProbeViewClass());
    giveView(itemAt(3), 450, clickProbeViewClass());
    QToolBar& bar = narrowedBar();
    s_log.clear();
    EXPECT_EQ(useOverflowMenu(bar, chooseEntryByKeys("Save")), QStringList { "Save" });
    processEvents();
    EXPECT_EQ(s_log, (std::vector<std::string> { "clicked Save" }));
}

// A left-out search field's entry, chosen by mouse or by keys, shows the field in the chevron's place
// with the focus, where what a person types goes; it goes back once the focus leaves it. Choosing it
// once closed the menu and did nothing, the field out of reach.
TEST_F(ToolbarOverflowTest, AChosenLeftOutFieldTakesWhatIsTyped) {
    id content =
        objc::send<id>(makeView(NSMakeRect(20, 20, 200, 22), focusProbeViewClass()), "autorelease"_sel);
    objc::send<void>(objc::send<id>(window, "contentView"_sel), "addSubview:"_sel, content);
    giveView(itemAt(0), 100, clickProbeViewClass());
    id field = giveView(itemAt(2), 300, "NSSearchField");
    QToolBar& bar = narrowedBar();
    QWindow* shown = bar.window()->windowHandle();
    const auto text = [&] { return cocoa::toStdString(objc::send<id>(field, "stringValue"_sel)); };
    for (const auto& [way, choose] :
         { std::pair { "mouse", &chooseEntryByMouse }, { "keys", &chooseEntryByKeys } }) {
        SCOPED_TRACE(way);
        objc::send<void>(field, "setStringValue:"_sel, cocoa::makeNSString(""));
        ASSERT_TRUE(objc::send<BOOL>(field, "isHidden"_sel)) << "the field is left out";
        ASSERT_EQ(useOverflowMenu(bar, choose("Save")), QStringList { "Save" });
        // The choice is handled once the menu has gone, in the loop's next turn.
        processEvents();
        ASSERT_EQ(objc::send<id>(window, "firstResponder"_sel), field) << "the chosen field takes the focus";
        const NSRect frame = objc::send<NSRect>(field, "frame"_sel);
        const QRect strip(bar.pos(), bar.size());
        EXPECT_FALSE(objc::send<BOOL>(field, "isHidden"_sel));
        EXPECT_TRUE(strip.contains(
            QRect(int(frame.origin.x), int(frame.origin.y), int(frame.size.width), int(frame.size.height))))
            << "in the toolbar, in the chevron's place";
        type(shown, "abc");
        EXPECT_EQ(text(), "abc");
        press(shown, Qt::Key_Tab);
        EXPECT_EQ(objc::send<id>(window, "firstResponder"_sel), content);
        EXPECT_TRUE(objc::send<BOOL>(field, "isHidden"_sel)) << "back behind the chevron";
    }
}

// A search field gone while its pause runs sends nothing when the pause ends: its line edit goes later
// than the field, and its pause sent from the field gone (seen as a message to a freed field).
TEST_F(ToolbarOverflowTest, AFieldGoneDuringItsPauseSendsNothing) {
    id content = objc::send<id>(window, "contentView"_sel);
    const auto addField = [&](double top) {
        // The content view's hold its only one, so that the field goes as it leaves the view.
        id field = makeView(NSMakeRect(20, top, 200, 22), "NSSearchField");
        objc::send<void>(content, "addSubview:"_sel, field);
        objc::send<void>(field, "release"_sel);
        objc::send<void>(field, "setTarget:"_sel, delegate);
        objc::send<void>(field, "setAction:"_sel, "searched:"_sel);
        return field;
    };
    ReplacedMethod searched(
        "ToolbarProbeDelegate", "searched:",
        [](id, SEL, id sender) {
            s_log.push_back(cocoa::toStdString(objc::send<id>(sender, "stringValue"_sel)));
        },
        "v@:@");
    QWindow* shown = cocoa::appkit::toolbarWidget(toolbar)->window()->windowHandle();
    s_log.clear();
    id gone = addField(20);
    ASSERT_TRUE(objc::send<BOOL>(window, "makeFirstResponder:"_sel, gone));
    type(shown, "gone");
    ASSERT_TRUE(objc::send<BOOL>(window, "makeFirstResponder:"_sel, addField(60)));
    type(shown, "later");
    objc::send<void>(gone, "removeFromSuperview"_sel);
    // The later field's pause began after the first one's and ends after it.
    ASSERT_TRUE(runUntil([&] { return !s_log.empty(); }));
    EXPECT_EQ(s_log, std::vector<std::string> { "later" });
}

// One opening lays out a bounded menu whatever the toolbar holds: the entries of at most 50 left-out
// views, each title cut and elided to a menu's width. A title of 100,000 characters took the menu
// 43 s and 645 MB, 5,000 left-out views 199 s.
TEST_F(ToolbarOverflowTest, OneOpeningLaysOutABoundedMenu) {
    giveView(itemAt(2), 450, clickProbeViewClass());
    objc::send<void>(objc::send<id>(itemAt(2), "menuFormRepresentation"_sel), "setTitle:"_sel,
                     cocoa::makeNSString(std::string(10'000, 'W')));
    for (NSInteger added = 0; added < 80; ++added) {
        objc::send<void>(toolbar, "insertItemWithItemIdentifier:atIndex:"_sel,
                         cocoa::makeNSString("View " + std::to_string(added)), NSInteger(3));
        giveView(itemAt(3), 120, clickProbeViewClass());
    }
    QToolBar& bar = narrowedBar();
    int widest = 0;
    const QStringList listed = useOverflowMenu(bar, [&](QMenu& menu) {
        for (QAction* entry : menu.actions())
            widest = std::max(widest, menu.actionGeometry(entry).width());
    });
    ASSERT_FALSE(listed.isEmpty()) << "the menu opened";
    EXPECT_EQ(listed.size(), 50);
    EXPECT_TRUE(listed.constFirst().startsWith("WWW") && listed.constFirst().endsWith(QChar(0x2026)))
        << "the long title elided";
    for (const QString& entry : listed)
        EXPECT_LE(entry.size(), 257);
    EXPECT_LE(widest, 480) << "an entry no wider than its elided title and its margins";
}

// The views of the toolbar's items join the window's key view loop after the content's, both ways:
// Tab from the content's last view reaches the toolbar's, and Tab from there comes back.
TEST_F(ToolbarTest, TabGoesThroughTheToolbarsFieldAndBack) {
    id window = makeWindow(NSMakeRect(100, 100, 500, 300), kDocumentStyle);
    objc::send<void>(window, "setToolbar:"_sel, toolbar);
    id content =
        objc::send<id>(makeView(NSMakeRect(20, 20, 200, 22), focusProbeViewClass()), "autorelease"_sel);
    objc::send<void>(objc::send<id>(window, "contentView"_sel), "addSubview:"_sel, content);
    id inToolbar =
        objc::send<id>(makeView(NSMakeRect(0, 0, 120, 22), focusProbeViewClass()), "autorelease"_sel);
    id save = objc::send<id>(objc::send<id>(toolbar, "items"_sel), "objectAtIndex:"_sel, NSUInteger(2));
    objc::send<void>(save, "setView:"_sel, inToolbar);
    objc::send<void>(window, "makeKeyAndOrderFront:"_sel, nil);
    processEvents();
    QWindow* shown = cocoa::widgetOfWindow(window)->windowHandle();
    const auto responder = [&] { return objc::send<id>(window, "firstResponder"_sel); };

    objc::send<BOOL>(window, "makeFirstResponder:"_sel, content);
    press(shown, Qt::Key_Tab);
    EXPECT_EQ(responder(), inToolbar);
    press(shown, Qt::Key_Tab);
    EXPECT_EQ(responder(), content);
    press(shown, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(responder(), inToolbar);
    press(shown, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(responder(), content);
    objc::send<void>(window, "close"_sel);
    objc::send<void>(window, "release"_sel);
}

// A view item is as wide and tall as its view, unless its min and max sizes say otherwise; changing
// them shows at once.
TEST_F(ToolbarTest, AViewItemIsAsLargeAsItsViewWithinItsSizes) {
    id save = objc::send<id>(objc::send<id>(toolbar, "items"_sel), "objectAtIndex:"_sel, NSUInteger(2));
    id view = objc::send<id>(makeView(NSMakeRect(0, 0, 120, 22)), "autorelease"_sel);
    objc::send<void>(save, "setView:"_sel, view);
    QToolBar* bar = cocoa::appkit::toolbarWidget(toolbar);
    bar->resize(800, 40);
    bar->show();
    const auto shownWidth = [&] {
        bar->layout()->activate();
        return bar->widgetForAction(bar->actions().at(2))->width();
    };
    EXPECT_EQ(shownWidth(), 120);
    const QWidget* holder = bar->widgetForAction(bar->actions().at(2));
    EXPECT_EQ(holder->height(), 22) << "as tall as the view";
    EXPECT_NEAR(holder->geometry().center().y(), bar->contentsRect().center().y(), 1) << "centred";
    struct Case {
        double min, max;
        int width;
    };
    for (const Case& sizes : { Case { 300, 300, 300 }, Case { 40, 100, 100 }, Case { 200, 0, 200 } }) {
        objc::send<void>(save, "setMinSize:"_sel, NSMakeSize(sizes.min, 20));
        objc::send<void>(save, "setMaxSize:"_sel, NSMakeSize(sizes.max, 20));
        EXPECT_EQ(shownWidth(), sizes.width) << sizes.min << "..." << sizes.max;
    }
}

// An item given what it already has keeps its button; a change makes the toolbar show it anew.
TEST_F(ToolbarTest, AnItemGivenWhatItHasKeepsItsButton) {
    id save = objc::send<id>(objc::send<id>(toolbar, "items"_sel), "objectAtIndex:"_sel, NSUInteger(2));
    QToolBar* bar = cocoa::appkit::toolbarWidget(toolbar);
    const QAction* shown = bar->actions().at(2);
    objc::send<void>(save, "setLabel:"_sel, cocoa::makeNSString("Save"));
    objc::send<void>(save, "setEnabled:"_sel, YES);
    objc::send<void>(save, "setNavigational:"_sel, NO);
    objc::send<void>(save, "setMinSize:"_sel, NSMakeSize(0, 0));
    objc::send<void>(save, "setImage:"_sel, nil);
    objc::send<void>(save, "setView:"_sel, nil);
    EXPECT_EQ(cocoa::appkit::toolbarWidget(toolbar)->actions().at(2), shown);
    objc::send<void>(save, "setLabel:"_sel, cocoa::makeNSString("Keep"));
    const QAction* changed = cocoa::appkit::toolbarWidget(toolbar)->actions().at(2);
    EXPECT_NE(changed, shown);
    EXPECT_EQ(changed->text(), "Keep");
    objc::send<void>(save, "setEnabled:"_sel, NO);
    EXPECT_FALSE(cocoa::appkit::toolbarWidget(toolbar)->actions().at(2)->isEnabled());
}

// Laying the items in again leaves nothing of the earlier buttons and spaces behind.
TEST_F(ToolbarTest, ShowingTheItemsAnewKeepsNothingOfTheOldOnes) {
    id save = objc::send<id>(objc::send<id>(toolbar, "items"_sel), "objectAtIndex:"_sel, NSUInteger(2));
    QToolBar* bar = cocoa::appkit::toolbarWidget(toolbar);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto before = bar->findChildren<QObject*>().size();
    for (const char* label : { "One", "Two", "Three", "Save" })
        objc::send<void>(save, "setLabel:"_sel, cocoa::makeNSString(label));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(bar->findChildren<QObject*>().size(), before);
}

// A navigational item leads, beside the window's buttons, wherever it stands among the items.
TEST_F(ToolbarTest, ANavigationalItemComesFirst) {
    id save = objc::send<id>(objc::send<id>(toolbar, "items"_sel), "objectAtIndex:"_sel, NSUInteger(2));
    QToolBar* bar = cocoa::appkit::toolbarWidget(toolbar);
    EXPECT_EQ(bar->actions().at(2)->text(), "Save");
    objc::send<void>(save, "setNavigational:"_sel, YES);
    EXPECT_TRUE(objc::send<BOOL>(save, "isNavigational"_sel));
    EXPECT_EQ(bar->actions().at(0)->text(), "Save");
    EXPECT_EQ(identifiers(toolbar).front(), "Open") << "the items keep their order";
}

class FrameworkToolbarTest : public FrameworkTest {
protected:
    Ref<ToolbarButton> addButton(const char* name, std::int64_t style = ToolbarButton::PushButton) {
        auto button = New<ToolbarButton>();
        button->setName(name);
        button->setCaption(name);
        button->setButtonStyle(style);
        toolbar->AddButton(button);
        return button;
    }

    id nativeToolbar() const { return objc::toId(toolbar->Handle()); }

    Ref<rendo::Window> window = makeFrameworkWindow();
    Ref<rendo::Toolbar> toolbar = New<rendo::Toolbar>();
};

// The framework's own item method, kept so that the replacement can call it.
IMP s_originalItemMethod = nullptr;

TEST_F(FrameworkToolbarTest, AReplacedItemMethodReceivesTheRequest) {
    s_log.clear();
    Class cls = objc_getClass("RDOToolbarDelegate");
    const SEL selector = "toolbar:itemForItemIdentifier:willBeInsertedIntoToolbar:"_sel;
    s_originalItemMethod = method_getImplementation(class_getInstanceMethod(cls, selector));
    ReplacedMethod replaced(
        "RDOToolbarDelegate", "toolbar:itemForItemIdentifier:willBeInsertedIntoToolbar:",
        [](id self, SEL cmd, id native, id identifier, BOOL insert) -> id {
            s_log.push_back("asked " + text(identifier));
            return reinterpret_cast<id (*)(id, SEL, id, id, BOOL)>(s_originalItemMethod)(self, cmd, native,
                                                                                         identifier, insert);
        },
        "@@:@@c");
    addButton("Save");
    addButton("Gap", ToolbarButton::FlexibleSpace);
    EXPECT_EQ(s_log, (std::vector<std::string> { "asked Save" }));
    EXPECT_EQ(identifiers(nativeToolbar()),
              (std::vector<std::string> { "Save", "NSToolbarFlexibleSpaceItem" }));
    id item =
        objc::send<id>(objc::send<id>(nativeToolbar(), "items"_sel), "objectAtIndex:"_sel, NSUInteger(0));
    EXPECT_EQ(text(objc::send<id>(item, "label"_sel)), "Save");
}

// A window that adds its toolbar while it is constructed, as windows built from a layout do.
class WindowBuildingItsToolbar : public rendo::Window {
public:
    WindowBuildingItsToolbar() { AddControl(toolbar); }
    Ref<rendo::Toolbar> toolbar = New<rendo::Toolbar>();
};

TEST_F(FrameworkToolbarTest, AToolbarAddedInTheWindowsConstructorIsItsToolbar) {
    auto built = makeFrameworkWindow<WindowBuildingItsToolbar>();
    EXPECT_EQ(objc::send<id>(objc::toId(built->Handle()), "toolbar"_sel),
              objc::toId(built->toolbar->Handle()));
}

TEST_F(FrameworkToolbarTest, ClickingAButtonRaisesAction) {
    addButton("Open");
    auto general = addButton("General", ToolbarButton::ToggleButton);
    window->AddControl(toolbar);
    EXPECT_EQ(objc::send<id>(objc::toId(window->Handle()), "toolbar"_sel), nativeToolbar());
    EXPECT_EQ(toolbar->Count(), 2);
    EXPECT_EQ(toolbar->Item(1), general);
    EXPECT_THROW(toolbar->Item(2), rendo::OutOfBoundsException);

    std::vector<std::string> actions;
    toolbar->Action = [&](Ref<ToolbarButton> item) { actions.push_back(item->Name().str()); };
    window->Show();
    QTest::mouseClick(buttonAt(nativeToolbar(), 1), Qt::LeftButton);
    QTest::mouseClick(buttonAt(nativeToolbar(), 0), Qt::LeftButton);
    EXPECT_EQ(actions, (std::vector<std::string> { "General", "Open" }));
    EXPECT_TRUE(general->Pressed());
    EXPECT_TRUE(buttonAt(nativeToolbar(), 1)->isChecked());
    general->setPressed(false);
    EXPECT_EQ(objc::send<id>(nativeToolbar(), "selectedItemIdentifier"_sel), nil);
    EXPECT_FALSE(buttonAt(nativeToolbar(), 1)->isChecked());

    general->setIcon(New<rendo::Picture>(16, 16));
    general->setCaption("Settings");
    EXPECT_EQ(buttonAt(nativeToolbar(), 1)->text().toStdString(), "Settings");
    EXPECT_FALSE(buttonAt(nativeToolbar(), 1)->icon().isNull());
}

} // namespace

} // namespace kivo::test
