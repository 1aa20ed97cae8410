// The toolbar playground, driven through its window: its toolbar at reported macOS 11 and 10.15, the
// delegate's item requests, the icons following the full-colour choice, what each option sends and
// keeps, how a new window puts the kept options back, the older title bar's close-and-reopen cycle,
// the one window, and members added to its radio-button sets at run time. Pictures of the window go
// where saveScreenshot keeps them.

#include "bridge/appkit/AppKitImages.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/foundation/ColorDefaults.h"
#include "bridge/support/ObjCValues.h"
#include "demo/mainwindow/toolbarControls.h"
#include "demo/windows/toolbarPlayground.h"
#include "kit/util/InterfaceSettings.h"
#include "kit/util/KitState.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/system/System.h"
#include "tests/demo/DemoWindowTest.h"
#include "tests/demo/ReportedSystemVersion.h"
#include "tests/support/RenderWindow.h"
#include "tests/ui/FrameworkTest.h"
#include "tests/ui/WindowInput.h"

namespace kivo::test {
namespace {

using Playground = rendo::Ref<class toolbarPlayground>;

const char* const kPlaygroundKeys[] = { "toolbarPlayground.subTitle", "toolbarColor",
                                        "toolbarColorizeShould",      "gui.coerceCatalinaStyleTitlebar",
                                        "gui.bottomBarThickness",     "NSWindow Frame toolbarPlayground" };

id playgroundDefaults() {
    return Foundation::NSUserDefaultsStandard();
}

id storedPlaygroundObject(const char* key) {
    return objc::send<id>(playgroundDefaults(), "objectForKey:"_sel, cocoa::makeNSString(key));
}

class ToolbarPlaygroundTest : public DemoWindowTest {
protected:
    ToolbarPlaygroundTest() {
        clearKeys();
        KIVO::setFullColorIconsUsersChoice(application, false);
        version.report(11, 0);
    }
    ~ToolbarPlaygroundTest() override {
        clearKeys();
        KIVO::pinstripesShouldDraw = false;
    }

    static void clearKeys() {
        for (const char* key : kPlaygroundKeys)
            objc::send<void>(playgroundDefaults(), "removeObjectForKey:"_sel, cocoa::makeNSString(key));
    }

    Playground shown() {
        auto window = toolbarPlayground();
        window->Show();
        processEvents();
        return window;
    }
    static id native(const Playground& window) { return objc::toId(window->Handle()); }
    static id toolbar(const Playground& window) { return objc::send<id>(native(window), "toolbar"_sel); }
    static NSUInteger itemCount(const Playground& window) {
        return objc::send<NSUInteger>(objc::send<id>(toolbar(window), "items"_sel), "count"_sel);
    }
    static id item(const Playground& window, NSUInteger position) {
        return objc::send<id>(objc::send<id>(toolbar(window), "items"_sel), "objectAtIndex:"_sel, position);
    }
    static std::string imageDescription(const Playground& window, NSUInteger position) {
        return text(objc::send<id>(objc::send<id>(item(window, position), "image"_sel),
                                   "accessibilityDescription"_sel));
    }
    static std::string imageName(const Playground& window, NSUInteger position) {
        return text(objc::send<id>(objc::send<id>(item(window, position), "image"_sel), "name"_sel));
    }
    static std::string namedImage(const char* name) {
        return text(objc::send<id>(AppKit::NSImageFromName(name), "name"_sel));
    }
    // The playground that the close-and-reopen cycle put up in place of `old`.
    Playground replacementOf(const Playground& old) {
        for (std::int64_t i = 0; i < application->WindowCount(); ++i)
            if (auto window = std::dynamic_pointer_cast<class toolbarPlayground>(application->Window(i)))
                if (window != old && window->Visible())
                    return window;
        return nullptr;
    }
    // The program's 1 x 1 views in the window's frame view.
    static std::size_t olderTitleBarViews(const Playground& window) {
        id frameView = objc::send<id>(objc::send<id>(native(window), "contentView"_sel), "superview"_sel);
        id subviews = objc::send<id>(frameView, "subviews"_sel);
        std::size_t found = 0;
        for (NSUInteger i = 0; i < objc::send<NSUInteger>(subviews, "count"_sel); ++i) {
            const NSRect frame =
                objc::send<NSRect>(objc::send<id>(subviews, "objectAtIndex:"_sel, i), "frame"_sel);
            found += frame.size.width == 1 && frame.size.height == 1;
        }
        return found;
    }
    // Makes the window the key window, as a click on it would.
    static void activate(const rendo::Ref<rendo::Window>& window) {
        ASSERT_TRUE(activateAndWait(objc::toId(window->Handle())));
    }
    rendo::Ref<rendo::Window> makeOtherWindow() {
        auto other = rendo::New<rendo::Window>();
        other->Show();
        return other;
    }
    // The window's picture, saved for a person to look at.
    static QImage savePicture(const Playground& window, const char* name) {
        const QImage picture = renderWindow(window);
        EXPECT_TRUE(saveScreenshot(picture, name)) << name;
        return picture;
    }
    // The title bar and the toolbar: what lies above the content in the window's picture.
    static QImage titleAndToolbar(const Playground& window, const QImage& picture) {
        const NSRect content =
            objc::send<NSRect>(objc::send<id>(native(window), "contentView"_sel), "frame"_sel);
        return picture.copy(0, 0, picture.width(), picture.height() - int(content.size.height));
    }

    ReportedSystemVersion version;
};

TEST_F(ToolbarPlaygroundTest, FromBigSurTheToolbarHasSevenItemsAndTheSearchItem) {
    auto window = shown();
    ASSERT_EQ(itemCount(window), 8u);
    // Left to right; the flexible spaces have no label.
    const char* labels[] = { nullptr, "App", "General", "Accounts", nullptr, "View", nullptr, "Search" };
    for (NSUInteger position = 0; position < 8; ++position) {
        id native = item(window, position);
        if (labels[position])
            EXPECT_EQ(text(objc::send<id>(native, "label"_sel)), labels[position]) << position;
        else
            EXPECT_EQ(text(objc::send<id>(native, "itemIdentifier"_sel)), "NSToolbarFlexibleSpaceItem")
                << position;
    }
    EXPECT_EQ(window->Toolbar11()->Item(0)->Caption(), "Untitled");
    EXPECT_EQ(window->Toolbar11()->Item(6)->ButtonStyle(), rendo::ToolbarButton::FlexibleSpace);
    EXPECT_TRUE(window->Toolbar11()->General->Pressed());
    EXPECT_FALSE(window->Toolbar11()->accounts->Pressed());

    id search = item(window, 7);
    EXPECT_EQ(text(objc::send<id>(search, "itemIdentifier"_sel)), demo::kSearchToolbarItemIdentifier);
    EXPECT_EQ(objc::send<id>(search, "searchField"_sel), window->NSSearchField1()->NSSearchFieldHandle());
    EXPECT_EQ(window->NSSearchField1()->placeholder(), "SEARCH NOW!");

    // The view item holds the segmented control, with room for it plus 5 x 2 (the control then
    // takes the room's width).
    id view = item(window, 5);
    id control = objc::toId(window->editView()->Handle());
    EXPECT_EQ(objc::send<id>(view, "view"_sel), control);
    const NSSize least = objc::send<NSSize>(view, "minSize"_sel);
    const NSSize most = objc::send<NSSize>(view, "maxSize"_sel);
    EXPECT_EQ(least.width, most.width);
    EXPECT_EQ(least.height, most.height);
    EXPECT_EQ(least.height, objc::send<NSRect>(control, "bounds"_sel).size.height + 2);
    const auto segment = [&](std::int64_t index) { return window->editView()->SegmentAt(index); };
    EXPECT_EQ(segment(0)->Caption(), "");
    EXPECT_EQ(segment(1)->Caption(), "");
    EXPECT_EQ(segment(0)->Tooltip(), "Make View - Use a template to make the icon");
    EXPECT_EQ(segment(1)->Tooltip(), "Grid View - Shows the most common icons in a grid layout");
    // The symbol or its fallback: the bridge asks once per run whether there are symbols.
    for (NSInteger index : { 0, 1 })
        EXPECT_NE(objc::send<id>(objc::toId(window->editView()->Handle()), "imageForSegment:"_sel, index),
                  nil);

    // Symbols while the user keeps grey icons.
    const char* symbols[] = { "Application", "general", "accounts" };
    for (NSUInteger position = 1; position <= 3; ++position)
        EXPECT_EQ(imageDescription(window, position), symbols[position - 1]) << position;

    EXPECT_FALSE(window->warning()->Visible());
    EXPECT_TRUE(window->GroupBox1()->Enabled());
    EXPECT_TRUE(window->TextField1()->Enabled());
    EXPECT_TRUE(window->tbColorGroup()->Enabled());
    EXPECT_TRUE(window->tbCatalinaStyle()->Enabled());
    EXPECT_TRUE(window->TBIisBordered()->Enabled());
    EXPECT_TRUE(window->hasTabBar()->Enabled());
    EXPECT_FALSE(window->hasTabBar()->Value()) << "alone";
    EXPECT_TRUE(window->styleButton(0)->Value());
    EXPECT_EQ(window->Title(), "Untitled");
    EXPECT_EQ(window->Width(), 629);
    EXPECT_EQ(window->Height(), 431);
    EXPECT_EQ(objc::send<NSInteger>(native(window), "animationBehavior"_sel), 3);
}

TEST_F(ToolbarPlaygroundTest, BeforeBigSurTheWarningShowsAndTheNewerOptionsAreOff) {
    version.report(10, 15);
    objc::send<void>(playgroundDefaults(), "setBool:forKey:"_sel, NO,
                     cocoa::makeNSString("gui.coerceCatalinaStyleTitlebar"));
    auto window = shown();
    ASSERT_EQ(itemCount(window), 7u) << "no search item";
    for (auto [position, name] : { std::pair { 1u, "NSImageNameApplicationIcon" },
                                   { 2u, "NSImageNamePreferencesGeneral" },
                                   { 3u, "NSImageNameUserAccounts" } })
        EXPECT_EQ(imageName(window, position), namedImage(name)) << position;

    EXPECT_TRUE(window->warning()->Visible());
    EXPECT_NE(window->Label1()->Text().str().find("requires running this project on macOS 11"),
              std::string::npos);
    EXPECT_NE(objc::send<id>(objc::toId(window->ImageWell1()->Handle()), "image"_sel), nil);
    EXPECT_FALSE(window->GroupBox1()->Enabled());
    EXPECT_FALSE(window->TextField1()->Enabled());
    EXPECT_FALSE(window->tbColorGroup()->Enabled());
    clickOn(window->styleButton(3));
    clickOn(window->colorizeSwitch());
    EXPECT_TRUE(window->styleButton(0)->Value()) << "disabled with its group";
    EXPECT_FALSE(window->colorizeSwitch()->value()) << "disabled with its group";
    EXPECT_TRUE(window->tbCatalinaStyle()->Value()) << "the older title bar is the only one";
    EXPECT_FALSE(window->tbCatalinaStyle()->Enabled());
    EXPECT_TRUE(window->TBIisBordered()->Enabled()) << "from 10.15";

    // The full-colour choice does not matter before macOS 11.
    KIVO::setFullColorIconsUsersChoice(application, false);
    processEvents();
    EXPECT_EQ(imageName(window, 1), namedImage("NSImageNameApplicationIcon"));
    EXPECT_FALSE(objc::send<BOOL>(playgroundDefaults(), "boolForKey:"_sel,
                                  cocoa::makeNSString("gui.coerceCatalinaStyleTitlebar")))
        << "neither read nor written";
    EXPECT_EQ(olderTitleBarViews(window), 0u) << "the system's own title bar";
    window->close();
    version.report(10, 14);
    EXPECT_FALSE(shown()->TBIisBordered()->Enabled()) << "before 10.15";
}

TEST_F(ToolbarPlaygroundTest, TheDelegateAnswersOnlyTheSearchIdentifierWithANewItemEachTime) {
    auto window = shown();
    EXPECT_EQ(window->RendoToolbarDelegate1_itemForIdentifier("com.kivo.demo.other", true), 0);
    EXPECT_EQ(window->RendoToolbarDelegate1_itemForIdentifier("ToolItem4", false), 0);
    const std::int64_t first =
        window->RendoToolbarDelegate1_itemForIdentifier(demo::kSearchToolbarItemIdentifier, true);
    const std::int64_t second =
        window->RendoToolbarDelegate1_itemForIdentifier(demo::kSearchToolbarItemIdentifier, false);
    ASSERT_NE(first, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(text(objc::send<id>(objc::toId(second), "label"_sel)), "Search");
    EXPECT_EQ(objc::send<id>(objc::toId(second), "searchField"_sel),
              window->NSSearchField1()->NSSearchFieldHandle());
}

TEST_F(ToolbarPlaygroundTest, TheIconsFollowTheFullColourChoiceAtOnce) {
    auto window = shown();
    ASSERT_EQ(imageDescription(window, 2), "general");
    KIVO::setFullColorIconsUsersChoice(application, true);
    ASSERT_TRUE(
        runUntil([&] { return imageName(window, 2) == namedImage("NSImageNamePreferencesGeneral"); }));
    EXPECT_EQ(imageName(window, 1), namedImage("NSImageNameApplicationIcon"));
    EXPECT_EQ(imageName(window, 3), namedImage("NSImageNameUserAccounts"));
    KIVO::setFullColorIconsUsersChoice(application, false);
    ASSERT_TRUE(runUntil([&] { return imageDescription(window, 3) == "accounts"; }));
}

// Items 1 to 3 are addressed by position; a shorter toolbar has its missing ones skipped.
TEST_F(ToolbarPlaygroundTest, MissingItemsAreSkippedAndWithoutItemsTheLogSaysWhy) {
    auto window = shown();
    rendo::System::clearDebugLog();
    while (itemCount(window) > 2)
        objc::send<void>(toolbar(window), "removeItemAtIndex:"_sel, NSInteger(2));
    KIVO::setFullColorIconsUsersChoice(application, true);
    ASSERT_TRUE(runUntil([&] { return imageName(window, 1) == namedImage("NSImageNameApplicationIcon"); }));
    clickOn(window->TBIisBordered());
    EXPECT_TRUE(objc::send<BOOL>(item(window, 1), "isBordered"_sel));
    EXPECT_TRUE(rendo::System::debugLogLines().empty());

    while (itemCount(window) > 0)
        objc::send<void>(toolbar(window), "removeItemAtIndex:"_sel, NSInteger(0));
    window->updateToolbarIcons();
    objc::send<void>(native(window), "setToolbar:"_sel, id(nil));
    window->updateToolbarIcons();
    EXPECT_EQ(rendo::System::debugLogLines(),
              (std::vector<rendo::String> {
                  "toolbarPlayground.updateToolbarIcons Toolbar item count is less than 1",
                  "toolbarPlayground.updateToolbarIcons Toolbar is NIL" }));
}

// Each radio button sends its index; the boxes send their state.
TEST_F(ToolbarPlaygroundTest, EachOptionActsOnTheWindowOrItsToolbarAtOnce) {
    auto window = shown();
    const auto toolbarValue = [&](SEL selector) { return objc::send<NSInteger>(toolbar(window), selector); };
    const auto windowValue = [&](SEL selector) { return objc::send<NSInteger>(native(window), selector); };

    clickOn(window->toolbarSize(2));
    EXPECT_EQ(toolbarValue("sizeMode"_sel), 2);
    clickOn(window->toolbarSize(1));
    EXPECT_EQ(toolbarValue("sizeMode"_sel), 1);
    clickOn(window->tbStyle(3));
    EXPECT_EQ(toolbarValue("displayMode"_sel), 3);
    clickOn(window->tbStyle(1));
    EXPECT_EQ(toolbarValue("displayMode"_sel), 1);
    clickOn(window->styleButton(4));
    EXPECT_EQ(windowValue("toolbarStyle"_sel), 4);
    clickOn(window->styleButton(2));
    EXPECT_EQ(windowValue("toolbarStyle"_sel), 2);

    clickOn(window->tbVisible());
    EXPECT_FALSE(objc::send<BOOL>(toolbar(window), "isVisible"_sel));
    clickOn(window->tbVisible());
    EXPECT_TRUE(objc::send<BOOL>(toolbar(window), "isVisible"_sel));
    clickOn(window->tbShowSeperator());
    EXPECT_FALSE(objc::send<BOOL>(toolbar(window), "showsBaselineSeparator"_sel));
    clickOn(window->tbWindowShowTitle());
    EXPECT_EQ(windowValue("titleVisibility"_sel), 1);
    clickOn(window->tbWindowShowTitle());
    EXPECT_EQ(windowValue("titleVisibility"_sel), 0);
    clickOn(window->tbTransparent());
    EXPECT_TRUE(objc::send<BOOL>(native(window), "titlebarAppearsTransparent"_sel));

    clickOn(window->TBIisBordered());
    for (NSUInteger position = 1; position <= 3; ++position)
        EXPECT_TRUE(objc::send<BOOL>(item(window, position), "isBordered"_sel)) << position;
    EXPECT_FALSE(objc::send<BOOL>(item(window, 5), "isBordered"_sel));
    clickOn(window->TBIisBordered());
    EXPECT_FALSE(objc::send<BOOL>(item(window, 2), "isBordered"_sel));
}

// Small text-only items in a style with a row of its own still show the segmented control and the
// search field whole, as a new window given the style first does.
TEST_F(ToolbarPlaygroundTest, TheToolbarRowFitsItsControlsWhicheverOptionComesFirst) {
    const auto bottoms = [](const Playground& window) {
        const auto bottom = [](id view) { return NSMaxY(objc::send<NSRect>(view, "frame"_sel)); };
        return std::pair(bottom(objc::toId(window->editView()->Handle())),
                         bottom(window->NSSearchField1()->NSSearchFieldHandle()));
    };
    // The views lie in the title bar, which shows them down to its bottom.
    const auto chrome = [](const Playground& window) {
        id titlebar = objc::send<id>(
            objc::send<id>(native(window), "standardWindowButton:"_sel, NSInteger(0)), "superview"_sel);
        return objc::send<NSRect>(titlebar, "frame"_sel).size.height;
    };
    for (const std::int64_t style : { 1, 2 }) {
        SCOPED_TRACE(style);
        auto window = shown();
        clickOn(window->toolbarSize(2));
        clickOn(window->tbStyle(3));
        clickOn(window->styleButton(style));
        const auto [segmented, search] = bottoms(window);
        EXPECT_LE(segmented, chrome(window));
        EXPECT_LE(search, chrome(window));
        const double changedChrome = chrome(window);
        window->close();

        auto fresh = shown();
        clickOn(fresh->styleButton(style));
        clickOn(fresh->toolbarSize(2));
        clickOn(fresh->tbStyle(3));
        EXPECT_EQ(bottoms(fresh), std::pair(segmented, search));
        EXPECT_DOUBLE_EQ(chrome(fresh), changedChrome);
        fresh->close();
    }
}

int s_playgroundTabBarToggles = 0;

// The box sends toggleTabBar: when clicked, and follows the window's tab group whenever the window
// becomes active, without toggling anything back.
TEST_F(ToolbarPlaygroundTest, TheTabBarBoxFollowsTheWindowWithoutTogglingItBack) {
    auto window = shown();
    s_playgroundTabBarToggles = 0;
    ReplacedMethod counting(
        object_getClassName(native(window)),
        "toggleTabBar:", [](id, SEL, id) { ++s_playgroundTabBarToggles; }, "v@:@");
    clickOn(window->hasTabBar());
    EXPECT_TRUE(window->hasTabBar()->Value());
    EXPECT_EQ(s_playgroundTabBarToggles, 1);

    // Alone, the window has no tabbed windows: the box goes off again.
    auto other = makeOtherWindow();
    activate(other);
    activate(window);
    EXPECT_FALSE(window->hasTabBar()->Value());
    EXPECT_EQ(s_playgroundTabBarToggles, 1);

    // Another window joins its tab group while the playground is in the background.
    activate(other);
    objc::send<void>(native(window), "addTabbedWindow:ordered:"_sel, objc::toId(other->Handle()),
                     NSInteger(1));
    activate(window);
    EXPECT_TRUE(window->hasTabBar()->Value());
    EXPECT_EQ(s_playgroundTabBarToggles, 1);
}

TEST_F(ToolbarPlaygroundTest, NoneOfTheUnkeptOptionsSurvivesClosing) {
    auto window = shown();
    clickOn(window->toolbarSize(2));
    clickOn(window->tbStyle(3));
    clickOn(window->styleButton(4));
    clickOn(window->tbTransparent());
    window->close();
    auto again = shown();
    ASSERT_NE(again, window);
    EXPECT_TRUE(again->toolbarSize(0)->Value());
    EXPECT_TRUE(again->tbStyle(0)->Value());
    EXPECT_TRUE(again->styleButton(0)->Value());
    EXPECT_FALSE(again->tbTransparent()->Value());
    EXPECT_EQ(objc::send<NSInteger>(toolbar(again), "sizeMode"_sel), 0);
    EXPECT_EQ(objc::send<NSInteger>(toolbar(again), "displayMode"_sel), 0);
    EXPECT_FALSE(objc::send<BOOL>(native(again), "titlebarAppearsTransparent"_sel));
}

TEST_F(ToolbarPlaygroundTest, TheSubtitleShowsAtOnceAndComesBackInTheNextWindow) {
    auto window = shown();
    clickOn(window->TextField1());
    type(window, "Draft");
    EXPECT_EQ(text(objc::send<id>(native(window), "subtitle"_sel)), "Draft");
    EXPECT_EQ(text(storedPlaygroundObject("toolbarPlayground.subTitle")), "Draft");
    window->close();
    auto again = shown();
    EXPECT_EQ(again->TextField1()->Text(), "Draft");
    EXPECT_EQ(text(objc::send<id>(native(again), "subtitle"_sel)), "Draft");
    again->close();

    // Before macOS 11 the stored subtitle still fills the disabled field.
    version.report(10, 15);
    auto older = shown();
    EXPECT_EQ(older->TextField1()->Text(), "Draft");
    EXPECT_FALSE(older->TextField1()->Enabled());
}

// The switch and the colour are the user's to store; opening puts them back without writing.
TEST_F(ToolbarPlaygroundTest, TheTintIsStoredOnlyByTheUserAndPutBackByTheNextWindow) {
    auto window = shown();
    id panel =
        objc::send<id>(reinterpret_cast<id>(NSClassFromString("NSColorPanel")), "sharedColorPanel"_sel);
    clickOn(window->colorizePicker());
    ASSERT_TRUE(runUntil([&] { return window->colorizePicker()->active(); }));
    objc::send<void>(panel, "setColor:"_sel, KIVO::NSColor(rendo::RGB(200, 30, 40)));
    objc::send<void>(panel, "orderOut:"_sel, id(nil));
    EXPECT_EQ(window->VqWC()->toolbarBackgroundNSColor(), 0) << "the switch is off";
    ASSERT_NE(storedPlaygroundObject("toolbarColor"), nil);

    clickOn(window->colorizeSwitch());
    ASSERT_TRUE(window->colorizeSwitch()->value());
    EXPECT_EQ(window->VqWC()->toolbarBackgroundNSColor(),
              objc::toInteger(window->colorizePicker()->NSColorValue()));
    EXPECT_TRUE(objc::send<BOOL>(playgroundDefaults(), "boolForKey:"_sel,
                                 cocoa::makeNSString("toolbarColorizeShould")));
    window->close();

    objc::send<void>(playgroundDefaults(), "removeObjectForKey:"_sel,
                     cocoa::makeNSString("toolbarColorizeShould"));
    objc::send<void>(playgroundDefaults(), "setBool:forKey:"_sel, YES,
                     cocoa::makeNSString("toolbarColorizeShould"));
    auto again = shown();
    EXPECT_TRUE(again->colorizeSwitch()->value());
    EXPECT_EQ(again->colorizePicker()->rendoColor(), rendo::RGB(200, 30, 40));
    EXPECT_NE(again->VqWC()->toolbarBackgroundNSColor(), 0);

    clickOn(again->colorizeSwitch());
    EXPECT_EQ(again->VqWC()->toolbarBackgroundNSColor(), 0) << "off hides the tint";
    EXPECT_FALSE(objc::send<BOOL>(playgroundDefaults(), "boolForKey:"_sel,
                                  cocoa::makeNSString("toolbarColorizeShould")));
    again->close();

    // A switch stored on with no colour: the well keeps its own, and opening stores none.
    objc::send<void>(playgroundDefaults(), "removeObjectForKey:"_sel, cocoa::makeNSString("toolbarColor"));
    objc::send<void>(playgroundDefaults(), "setBool:forKey:"_sel, YES,
                     cocoa::makeNSString("toolbarColorizeShould"));
    auto third = shown();
    EXPECT_EQ(third->colorizePicker()->rendoColor(), rendo::RGB(255, 255, 255));
    EXPECT_EQ(storedPlaygroundObject("toolbarColor"), nil);
}

TEST_F(ToolbarPlaygroundTest, TheBottomBarShortensTheBackgroundAndComesBackAboveZeroOnly) {
    auto window = shown();
    const auto thickness = [](const Playground& w) {
        return objc::send<double>(native(w), "contentBorderThicknessForEdge:"_sel, NSInteger(1));
    };
    clickOn(window->bottomBar());
    press(window, Qt::Key_Home);
    press(window, Qt::Key_PageUp);
    press(window, Qt::Key_PageUp);
    ASSERT_EQ(window->bottomBar()->Value(), 40);
    EXPECT_EQ(thickness(window), 40);
    EXPECT_FALSE(
        objc::send<BOOL>(native(window), "autorecalculatesContentBorderThicknessForEdge:"_sel, NSInteger(1)));
    EXPECT_EQ(window->windowBackground()->Height(), window->Height() - 40);
    EXPECT_EQ(objc::send<NSInteger>(playgroundDefaults(), "integerForKey:"_sel,
                                    cocoa::makeNSString("gui.bottomBarThickness")),
              40);
    savePicture(window, "toolbar-playground-bottom-bar-40");
    window->close();

    auto again = shown();
    EXPECT_EQ(again->bottomBar()->Value(), 40);
    EXPECT_EQ(thickness(again), 40);
    EXPECT_EQ(again->windowBackground()->Height(), again->Height() - 40);
    again->setHeight(again->Height() + 30);
    EXPECT_EQ(again->windowBackground()->Height(), again->Height() - 40) << "locked on all sides";
    clickOn(again->bottomBar());
    press(again, Qt::Key_Home);
    EXPECT_EQ(thickness(again), 0);
    EXPECT_EQ(objc::send<NSInteger>(playgroundDefaults(), "integerForKey:"_sel,
                                    cocoa::makeNSString("gui.bottomBarThickness")),
              0);
    again->close();

    auto third = shown();
    EXPECT_EQ(third->bottomBar()->Value(), 0);
    EXPECT_TRUE(
        objc::send<BOOL>(native(third), "autorecalculatesContentBorderThicknessForEdge:"_sel, NSInteger(1)))
        << "nothing sent";
    EXPECT_EQ(third->windowBackground()->Height(), third->Height());
}

int s_playgroundStyleSends = 0;

// A window whose style is Preferences opens with it selected, and the style is not sent again; a
// click sends it.
TEST_F(ToolbarPlaygroundTest, TheWindowsToolbarStyleIsShownWithoutBeingSentAgain) {
    for (NSInteger style : { 2, 4, 0 }) {
        auto window = toolbarPlayground();
        objc::send<void>(native(window), "setToolbarStyle:"_sel, style);
        s_playgroundStyleSends = 0;
        ReplacedMethod counting(
            object_getClassName(native(window)),
            "setToolbarStyle:", [](id, SEL, NSInteger) { ++s_playgroundStyleSends; }, "v@:q");
        window->Show();
        EXPECT_TRUE(window->styleButton(style)->Value()) << style;
        EXPECT_TRUE(window->styleButton(style)->Enabled()) << style;
        EXPECT_EQ(s_playgroundStyleSends, 0) << style;
        clickOn(window->styleButton(3));
        EXPECT_EQ(s_playgroundStyleSends, 1) << style;
        window->close();
    }
}

TEST_F(ToolbarPlaygroundTest, TheOlderTitleBarClosesAndReopensTheWindowInItsFrame) {
    auto window = shown();
    window->setLeft(130);
    window->setTop(170);
    processEvents();
    const NSRect frame = objc::send<NSRect>(native(window), "frame"_sel);
    ASSERT_EQ(olderTitleBarViews(window), 0u);

    clickOn(window->tbCatalinaStyle());
    EXPECT_TRUE(window->isClosed());
    EXPECT_TRUE(objc::send<BOOL>(playgroundDefaults(), "boolForKey:"_sel,
                                 cocoa::makeNSString("gui.coerceCatalinaStyleTitlebar")));
    Playground older;
    ASSERT_TRUE(runUntil([&] { return bool(older = replacementOf(window)); }));
    EXPECT_EQ(toolbarPlayground(), older);
    const NSRect reopened = objc::send<NSRect>(native(older), "frame"_sel);
    EXPECT_EQ(reopened.origin.x, frame.origin.x);
    EXPECT_EQ(reopened.origin.y, frame.origin.y);
    EXPECT_EQ(reopened.size.width, frame.size.width);
    EXPECT_EQ(reopened.size.height, frame.size.height);
    EXPECT_EQ(olderTitleBarViews(older), 1u);
    EXPECT_TRUE(older->tbCatalinaStyle()->Value());
    EXPECT_EQ(storedPlaygroundObject("NSWindow Frame toolbarPlayground"), nil)
        << "the saved frame served once";
    EXPECT_NE(objc::send<NSInteger>(native(older), "animationBehavior"_sel), 3);
    savePicture(older, "toolbar-playground-older-title-bar");

    // Off again: the same cycle, with the title bar of macOS 11.
    clickOn(older->tbCatalinaStyle());
    Playground newer;
    ASSERT_TRUE(runUntil([&] { return bool(newer = replacementOf(older)); }));
    EXPECT_EQ(olderTitleBarViews(newer), 0u);
    EXPECT_FALSE(newer->tbCatalinaStyle()->Value());

    // An ordinary close and reopening takes the default place and the document-window animation.
    newer->close();
    auto ordinary = shown();
    EXPECT_EQ(objc::send<NSInteger>(native(ordinary), "animationBehavior"_sel), 3);
}

// The main window's "Toolbars" row and reopen show the one playground, brought to the front.
TEST_F(ToolbarPlaygroundTest, OneWindowForEveryRequestUntilItCloses) {
    const auto inFront = [this](const Playground& window) {
        return runUntil(
            [&] { return application->Window(0).get() == static_cast<rendo::WindowBase*>(window.get()); });
    };
    auto main = openWindow(true);
    showPage(*main, demoWindow::pageID::toolbars);
    auto first = toolbarPlayground();
    EXPECT_TRUE(first->Visible());
    EXPECT_TRUE(inFront(first));
    activate(main);
    showPage(*main, demoWindow::pageID::labels);
    showPage(*main, demoWindow::pageID::toolbars);
    EXPECT_EQ(toolbarPlayground(), first);
    EXPECT_TRUE(inFront(first)) << "brought to the front";
    activate(main);
    toolbarPlayground::reopen();
    EXPECT_TRUE(inFront(first));
    EXPECT_EQ(toolbarPlayground(), first);

    first->close();
    auto second = toolbarPlayground();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->controlsNamed("styleButton").size(), 5u) << "its sets built anew";
    EXPECT_EQ(second->controlsNamed("toolbarSize").size(), 3u);
}

// A member made at run time copies its set's first member in the layout, Index included.
TEST_F(ToolbarPlaygroundTest, RunTimeMembersCopyTheirTemplateAndCallTheSetsHandler) {
    auto window = shown();
    auto compact = toolbarPlayground::styleButton::addedTo(window);
    EXPECT_EQ(compact->Caption(), "Unified Compact");
    EXPECT_FALSE(compact->Value());
    EXPECT_EQ(compact->Index(), 4);
    EXPECT_EQ(compact->Name(), "styleButton");
    EXPECT_EQ(compact->Left(), 40);
    EXPECT_EQ(compact->Top(), 184);
    EXPECT_EQ(compact->Parent(), rendo::Ref<rendo::RectControl>(window->GroupBox1()));
    EXPECT_EQ(window->controlsNamed("styleButton").size(), 6u);
    window->styleButton(4)->setVisible(false);
    clickOn(compact);
    EXPECT_EQ(objc::send<NSInteger>(native(window), "toolbarStyle"_sel), 4)
        << "the compact style, not Automatic";

    auto size = toolbarPlayground::toolbarSize::addedTo(window);
    EXPECT_EQ(size->Caption(), "Default");
    EXPECT_TRUE(size->Value());
    EXPECT_EQ(size->Index(), 0);
    EXPECT_EQ(size->Left(), window->toolbarSize(0)->Left());
    EXPECT_EQ(size->Top(), window->toolbarSize(0)->Top());
    auto display = toolbarPlayground::tbStyle::addedTo(window);
    EXPECT_EQ(display->Caption(), "Default");
    EXPECT_EQ(display->Parent(), rendo::Ref<rendo::RectControl>(window->GroupBox2()));

    EXPECT_THROW(toolbarPlayground::tbStyle::addedTo(makeOtherWindow()), rendo::IllegalCastException);
    EXPECT_THROW(toolbarPlayground::tbStyle::addedTo(nullptr), rendo::NilObjectException);
    EXPECT_THROW(window->toolbarSize_Action(window->tbStyle(1)), rendo::IllegalCastException);
}

TEST_F(ToolbarPlaygroundTest, PinstripesShowBehindTheControlsWhenWanted) {
    KIVO::pinstripesShouldDraw = true;
    auto window = shown();
    const QImage striped = renderWindow(window);
    KIVO::pinstripesShouldDraw = false;
    window->windowBackground()->Invalidate(true);
    const QImage plain = renderWindow(window);
    ASSERT_EQ(striped.size(), plain.size());
    EXPECT_NE(striped, plain);
}

// For a person to look at: the playground at 11 and at 10.15, a small text-only toolbar, and the
// Preferences style with a subtitle; the toolbar's options and the subtitle change what the title
// bar and toolbar show.
TEST_F(ToolbarPlaygroundTest, PicturesOfThePlayground) {
    auto window = shown();
    const QImage regular = titleAndToolbar(window, savePicture(window, "toolbar-playground-11"));
    clickOn(window->toolbarSize(2));
    clickOn(window->tbStyle(3));
    processEvents();
    EXPECT_NE(titleAndToolbar(window, savePicture(window, "toolbar-playground-small-text-only")), regular)
        << "a small text-only toolbar shows";
    window->close();
    window = shown();
    clickOn(window->styleButton(2));
    clickOn(window->TextField1());
    processEvents();
    const QImage untitled = titleAndToolbar(window, renderWindow(window));
    type(window, "Subtitle");
    processEvents();
    EXPECT_NE(titleAndToolbar(window, savePicture(window, "toolbar-playground-preferences-style")), untitled)
        << "the subtitle shows";
    window->close();
    version.report(10, 15);
    auto older = shown();
    savePicture(older, "toolbar-playground-10.15");
}

} // namespace
} // namespace kivo::test
