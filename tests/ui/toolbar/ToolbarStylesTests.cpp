// How a window's title bar holds its toolbar: the toolbar styles' rows, the size and display modes,
// the baseline separator, bordered items and the older title bar that a view of the program's in the
// frame view asks for. The window keeps its frame; the content takes what the chrome leaves.

#include "tests/ui/FrameworkTest.h"

#include "platform/cocoa/appkit/toolbar/Toolbar.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/graphics/Picture.h"
#include "platform/rendo/ui/toolbar/Toolbar.h"
#include "tests/support/Harness.h"
#include "tests/support/ObjCTestHelpers.h"
#include "tests/support/RenderWindow.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace kivo::test {

namespace {

using rendo::New;
using rendo::Ref;
using rendo::ToolbarButton;

constexpr NSInteger kAutomatic = 0;
constexpr NSInteger kExpanded = 1;
constexpr NSInteger kPreference = 2;
constexpr NSInteger kUnified = 3;
constexpr NSInteger kUnifiedCompact = 4;
constexpr int kWidth = 600;

id itemAt(id toolbar, NSUInteger index) {
    return objc::send<id>(objc::send<id>(toolbar, "items"_sel), "objectAtIndex:"_sel, index);
}

// A square of one colour, so that an icon shows as ink.
Ref<rendo::Picture> squareIcon(rendo::Color color) {
    auto picture = New<rendo::Picture>(32, 32);
    auto g = picture->Graphics();
    g->setDrawingColor(color);
    g->FillRectangle(4, 4, 24, 24);
    return picture;
}

class ToolbarStyleTest : public FrameworkTest {
protected:
    ToolbarStyleTest() {
        open(window, toolbar);
        frame = objc::send<NSRect>(native(), "frame"_sel);
    }

    // Shows `into` with `bar` and its buttons; `beforeShown` runs before the toolbar joins the window.
    void open(const Ref<rendo::Window>& into, const Ref<rendo::Toolbar>& bar,
              const std::function<void()>& beforeShown = {}) {
        into->setTitle("Styles");
        into->setBounds(New<rendo::Rect>(100, 100, kWidth, 300));
        addButton(*bar, "Open", ToolbarButton::PushButton, squareIcon(rendo::RGB(40, 90, 200)));
        addButton(*bar, "Gap", ToolbarButton::FlexibleSpace);
        addButton(*bar, "Save", ToolbarButton::PushButton, squareIcon(rendo::RGB(200, 60, 40)));
        addButton(*bar, "Accounts", ToolbarButton::PushButton, squareIcon(rendo::RGB(40, 160, 60)));
        if (beforeShown)
            beforeShown();
        into->AddControl(bar);
        into->Show();
        processEvents();
    }

    static void addButton(rendo::Toolbar& bar, const char* name, std::int64_t style,
                          Ref<rendo::Picture> icon = nullptr) {
        auto button = New<ToolbarButton>();
        button->setName(name);
        button->setCaption(name);
        button->setButtonStyle(style);
        if (icon)
            button->setIcon(icon);
        bar.AddButton(button);
    }

    id native() const { return objc::toId(window->Handle()); }
    id nativeToolbar() const { return objc::toId(toolbar->Handle()); }
    QToolBar* strip() const { return cocoa::appkit::toolbarWidget(nativeToolbar()); }
    id item(NSUInteger index) const { return itemAt(nativeToolbar(), index); }
    // The Qt button showing the item of that label.
    QToolButton* buttonOf(const char* label) const {
        for (QAction* action : strip()->actions())
            if (action->text() == label)
                return qobject_cast<QToolButton*>(strip()->widgetForAction(action));
        ADD_FAILURE() << "no button " << label;
        return nullptr;
    }
    // The rows of the item's button that show its icon's blue.
    int iconInkHeight() const {
        QToolButton* button = buttonOf("Open");
        const QImage image = button->grab().toImage();
        int rows = 0;
        for (int y = 0; y < image.height(); ++y) {
            bool blue = false;
            for (int x = 0; x < image.width() && !blue; ++x)
                blue = image.pixelColor(x, y).blue() > 150 && image.pixelColor(x, y).red() < 100;
            rows += blue;
        }
        return rows;
    }

    // What the title bar and its toolbar take of the window's height.
    double chrome() const {
        return objc::send<NSRect>(native(), "frame"_sel).size.height -
               objc::send<NSRect>(native(), "contentLayoutRect"_sel).size.height;
    }
    // The middle of the window buttons' row, from the window's top.
    double titleRowMiddle() const {
        const NSRect close = objc::send<NSRect>(
            objc::send<id>(native(), "standardWindowButton:"_sel, NSInteger(0)), "frame"_sel);
        return NSMidY(close);
    }
    double contentHeight() const {
        return objc::send<NSRect>(objc::send<id>(native(), "contentView"_sel), "frame"_sel).size.height;
    }
    void setStyle(NSInteger style) {
        objc::send<void>(native(), "setToolbarStyle:"_sel, style);
        processEvents();
    }
    void sendToToolbar(const char* selector, NSUInteger value) {
        objc::send<void>(nativeToolbar(), sel_registerName(selector), value);
        processEvents();
    }

    // The frame and content stay as they are, while the content follows the chrome.
    void expectFrameKeptAndContentUnderChrome() const {
        EXPECT_TRUE(NSEqualRects(objc::send<NSRect>(native(), "frame"_sel), frame));
        EXPECT_DOUBLE_EQ(contentHeight(), frame.size.height - chrome());
    }

    Ref<rendo::Window> window = makeFrameworkWindow();
    Ref<rendo::Toolbar> toolbar = New<rendo::Toolbar>();
    NSRect frame {};
};

struct StyleCase {
    NSInteger style;
    double chrome;
    double titleRow;
    QRect strip;
    int icon;
    Qt::ToolButtonStyle buttons;
};

TEST_F(ToolbarStyleTest, EachStyleGivesItsRowsAndTheContentTheRest) {
    const StyleCase cases[] = {
        { kAutomatic, 52, 52, QRect(78, 0, kWidth - 78, 52), 24, Qt::ToolButtonTextUnderIcon },
        { kExpanded, 88, 28, QRect(0, 28, kWidth, 60), 32, Qt::ToolButtonTextUnderIcon },
        { kPreference, 88, 28, QRect(0, 28, kWidth, 60), 32, Qt::ToolButtonTextUnderIcon },
        { kUnified, 52, 52, QRect(78, 0, kWidth - 78, 52), 24, Qt::ToolButtonTextUnderIcon },
        { kUnifiedCompact, 38, 38, QRect(78, 0, kWidth - 78, 38), 24, Qt::ToolButtonIconOnly },
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.style);
        setStyle(c.style);
        EXPECT_EQ(objc::send<NSInteger>(native(), "toolbarStyle"_sel), c.style);
        EXPECT_DOUBLE_EQ(chrome(), c.chrome);
        EXPECT_DOUBLE_EQ(titleRowMiddle(), c.titleRow / 2);
        EXPECT_EQ(strip()->geometry(), c.strip);
        EXPECT_EQ(strip()->iconSize(), QSize(c.icon, c.icon));
        EXPECT_EQ(strip()->toolButtonStyle(), c.buttons);
        EXPECT_EQ(iconInkHeight(), c.icon * 3 / 4) << "the image is drawn at the row's size";
        expectFrameKeptAndContentUnderChrome();
    }
}

struct ModeCase {
    NSInteger style;
    NSUInteger sizeMode;
    NSUInteger displayMode;
    double chrome;
    int icon;
    Qt::ToolButtonStyle buttons;
};

// Regular icons are 32 points, small ones 24; the row fits the items and a shared row keeps at
// least its style's height.
TEST_F(ToolbarStyleTest, SizeAndDisplayModesSetTheIconsAndTheRowsHeight) {
    const ModeCase cases[] = {
        { kUnified, 1, 0, 60, 32, Qt::ToolButtonTextUnderIcon },
        { kUnified, 2, 0, 52, 24, Qt::ToolButtonTextUnderIcon },
        { kUnified, 2, 3, 52, 24, Qt::ToolButtonTextOnly },
        { kExpanded, 2, 0, 28 + 52, 24, Qt::ToolButtonTextUnderIcon },
        { kExpanded, 2, 3, 28 + 24, 24, Qt::ToolButtonTextOnly },
        { kExpanded, 1, 2, 28 + 44, 32, Qt::ToolButtonIconOnly },
        { kExpanded, 0, 3, 28 + 28, 32, Qt::ToolButtonTextOnly },
        { kUnifiedCompact, 1, 1, 44, 32, Qt::ToolButtonIconOnly },
        { kUnifiedCompact, 0, 3, 38, 24, Qt::ToolButtonTextOnly },
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.style << " size " << c.sizeMode << " display " << c.displayMode);
        setStyle(c.style);
        sendToToolbar("setSizeMode:", c.sizeMode);
        sendToToolbar("setDisplayMode:", c.displayMode);
        EXPECT_EQ(objc::send<NSUInteger>(nativeToolbar(), "sizeMode"_sel), c.sizeMode);
        EXPECT_DOUBLE_EQ(chrome(), c.chrome);
        EXPECT_EQ(strip()->iconSize(), QSize(c.icon, c.icon));
        EXPECT_EQ(strip()->toolButtonStyle(), c.buttons);
        EXPECT_LE(buttonOf("Open")->geometry().bottom(), strip()->height()) << "the items fit their row";
        expectFrameKeptAndContentUnderChrome();
    }
}

// The separator is the title bar's last line of pixels, darker than the band above it.
TEST_F(ToolbarStyleTest, TheBaselineSeparatorShowsOnlyWhileTheToolbarAsksForIt) {
    for (const NSInteger style : { kUnified, kExpanded }) {
        setStyle(style);
        const int last = int(chrome()) - 1;
        const auto lineAndBand = [&] {
            const QImage image = renderWindow(window);
            return std::pair(image.pixelColor(40, last), image.pixelColor(40, last - 4));
        };
        EXPECT_TRUE(objc::send<BOOL>(nativeToolbar(), "showsBaselineSeparator"_sel));
        auto [line, band] = lineAndBand();
        EXPECT_LT(line.lightness(), band.lightness()) << style;
        objc::send<void>(nativeToolbar(), "setShowsBaselineSeparator:"_sel, NO);
        std::tie(line, band) = lineAndBand();
        EXPECT_EQ(line, band) << style;
        objc::send<void>(nativeToolbar(), "setShowsBaselineSeparator:"_sel, YES);
        EXPECT_LT(lineAndBand().first.lightness(), lineAndBand().second.lightness()) << style;
    }
}

// An item's template image is drawn in the bar's text colour, and again when a switch to dark changes
// the palette: its own black would vanish on a dark bar.
TEST_F(ToolbarStyleTest, ATemplateItemImageFollowsTheAppearance) {
    id image = objc::send<id>(classNamed("NSImage"), "imageNamed:"_sel, ns("NSFlowViewTemplate"));
    ASSERT_TRUE(objc::send<BOOL>(image, "isTemplate"_sel));
    objc::send<void>(item(0), "setImage:"_sel, image);
    const auto ink = [&] {
        QToolButton* button = buttonOf("Open");
        return button ? inkGreys(button->icon(), button->iconSize()) : std::pair(255, 0);
    };
    ASSERT_TRUE(runUntil([&] { return ink().second < 100; })) << "dark ink in light mode";
    objc::send<void>(
        native(), "setAppearance:"_sel,
        objc::send<id>(classNamed("NSAppearance"), "appearanceNamed:"_sel, ns("NSAppearanceNameDarkAqua")));
    EXPECT_TRUE(runUntil([&] { return ink().first > 160; })) << "light ink in dark mode";
}

// A bordered item keeps its bezel at rest: its picture differs from the plain item's.
TEST_F(ToolbarStyleTest, ABorderedItemShowsItsBezel) {
    const auto itemPicture = [&] {
        QToolButton* button = buttonOf("Open");
        return renderWindow(window).copy(QRect(button->mapTo(button->window(), QPoint()), button->size()));
    };
    const QImage plain = itemPicture();
    objc::send<void>(item(0), "setBordered:"_sel, YES);
    EXPECT_TRUE(objc::send<BOOL>(item(0), "isBordered"_sel));
    EXPECT_FALSE(buttonOf("Open")->autoRaise());
    EXPECT_NE(itemPicture(), plain);
    EXPECT_TRUE(buttonOf("Save")->autoRaise()) << "only that item";
    objc::send<void>(item(0), "setBordered:"_sel, NO);
    EXPECT_EQ(itemPicture(), plain);
}

// Preference items keep together in the middle of their row; Expanded ones start at its left.
TEST_F(ToolbarStyleTest, PreferenceItemsAreCentred) {
    const auto itemsSpan = [&] {
        return std::pair(buttonOf("Open")->geometry().left(), buttonOf("Accounts")->geometry().right());
    };
    setStyle(kPreference);
    auto [left, right] = itemsSpan();
    EXPECT_NEAR((left + right) / 2.0, kWidth / 2.0, 2);
    EXPECT_LT(right - left, kWidth / 2) << "the flexible space is a plain one";
    setStyle(kExpanded);
    EXPECT_LT(itemsSpan().first, 20);
    EXPECT_GT(itemsSpan().second, kWidth - 20) << "the flexible space takes the room";
}

TEST_F(ToolbarStyleTest, AHiddenToolbarTakesNoRoom) {
    setStyle(kExpanded);
    objc::send<void>(nativeToolbar(), "setVisible:"_sel, NO);
    processEvents();
    EXPECT_DOUBLE_EQ(chrome(), 28);
    EXPECT_FALSE(strip()->isVisible());
    expectFrameKeptAndContentUnderChrome();
    objc::send<void>(nativeToolbar(), "setVisible:"_sel, YES);
    processEvents();
    EXPECT_DOUBLE_EQ(chrome(), 88);
    EXPECT_TRUE(strip()->isVisible());
}

// While a view of the program's lies in the frame view, beside the content view and the title bar,
// the title has its row above the toolbar, whatever the style; the style itself is kept.
TEST_F(ToolbarStyleTest, AViewInTheFrameViewGivesTheOlderTitleBar) {
    setStyle(kUnifiedCompact);
    id frameView = objc::send<id>(objc::send<id>(native(), "contentView"_sel), "superview"_sel);
    id marker = objc::send<id>(makeView(NSMakeRect(0, frame.size.height - 1, 1, 1)), "autorelease"_sel);
    objc::send<void>(marker, "setAutoresizingMask:"_sel, NSUInteger(NSViewMinYMargin));
    objc::send<void>(frameView, "addSubview:"_sel, marker);
    processEvents();
    EXPECT_DOUBLE_EQ(chrome(), 88);
    EXPECT_DOUBLE_EQ(titleRowMiddle(), 14);
    EXPECT_EQ(strip()->geometry(), QRect(0, 28, kWidth, 60));
    EXPECT_EQ(objc::send<NSInteger>(native(), "toolbarStyle"_sel), kUnifiedCompact);
    expectFrameKeptAndContentUnderChrome();

    objc::send<void>(native(), "setTitleVisibility:"_sel, NSInteger(1));
    EXPECT_DOUBLE_EQ(chrome(), 52) << "a hidden title lets the toolbar up into its row";
    EXPECT_EQ(strip()->geometry(), QRect(78, 0, kWidth - 78, 52));
    objc::send<void>(native(), "setTitleVisibility:"_sel, NSInteger(0));

    objc::send<void>(marker, "removeFromSuperview"_sel);
    processEvents();
    EXPECT_DOUBLE_EQ(chrome(), 38);
    EXPECT_EQ(strip()->geometry(), QRect(78, 0, kWidth - 78, 38));
    expectFrameKeptAndContentUnderChrome();
}

// Systems before 11 have only the older title bar.
TEST_F(ToolbarStyleTest, BeforeElevenTheTitleHasItsRowAboveTheToolbar) {
    cocoa::setReportedOSVersion(10, 15);
    setStyle(kAutomatic);
    EXPECT_DOUBLE_EQ(chrome(), 88);
    EXPECT_EQ(strip()->geometry(), QRect(0, 28, kWidth, 60));
    objc::send<void>(native(), "setTitleVisibility:"_sel, NSInteger(1));
    EXPECT_DOUBLE_EQ(chrome(), 52);
    cocoa::resetReportedOSVersion();
    setStyle(kAutomatic);
    EXPECT_DOUBLE_EQ(chrome(), 52);
}

// A segmented control and a search field as the views of the first and third items, each with the
// room around it that the bridge gives a view item.
void giveItemsViews(id toolbar) {
    const auto setView = [toolbar](NSUInteger index, const char* className, NSSize size) {
        id view = objc::send<id>(objc::send<id>(classNamed(className), "alloc"_sel), "initWithFrame:"_sel,
                                 NSMakeRect(0, 0, size.width, size.height));
        id item = itemAt(toolbar, index);
        objc::send<void>(item, "setView:"_sel, view);
        objc_release(view);
        const NSSize room = NSMakeSize(size.width + 5, size.height + 2);
        objc::send<void>(item, "setMinSize:"_sel, room);
        objc::send<void>(item, "setMaxSize:"_sel, room);
    };
    setView(0, "NSSegmentedControl", NSMakeSize(72, 24));
    setView(2, "NSSearchField", NSMakeSize(150, 22));
}

// What a window shows of its toolbar: the row and the frames of the item views in the title bar.
struct ShownRow {
    QRect strip;
    NSRect segmented;
    NSRect search;
};

ShownRow shownRow(id toolbar) {
    const auto viewFrame = [toolbar](NSUInteger index) {
        return objc::send<NSRect>(objc::send<id>(itemAt(toolbar, index), "view"_sel), "frame"_sel);
    };
    return { cocoa::appkit::toolbarWidget(toolbar)->geometry(), viewFrame(0), viewFrame(2) };
}

// Small text-only items in a row of their own still leave room for their views, whether the style
// comes before or after the modes.
TEST_F(ToolbarStyleTest, ARowOfItsOwnFitsItsViewsWhateverTheOrderOfTheChanges) {
    giveItemsViews(nativeToolbar());
    for (const NSInteger style : { kExpanded, kPreference }) {
        SCOPED_TRACE(style);
        setStyle(kUnified);
        sendToToolbar("setSizeMode:", 2);
        sendToToolbar("setDisplayMode:", 3);
        setStyle(style);
        const double changedChrome = chrome();
        const ShownRow changed = shownRow(nativeToolbar());

        auto freshWindow = makeFrameworkWindow();
        auto freshToolbar = New<rendo::Toolbar>();
        open(freshWindow, freshToolbar, [&] {
            id bar = objc::toId(freshToolbar->Handle());
            giveItemsViews(bar);
            objc::send<void>(bar, "setSizeMode:"_sel, NSUInteger(2));
            objc::send<void>(bar, "setDisplayMode:"_sel, NSUInteger(3));
            objc::send<void>(objc::toId(freshWindow->Handle()), "setToolbarStyle:"_sel, style);
        });
        const ShownRow fresh = shownRow(objc::toId(freshToolbar->Handle()));
        const id freshNative = objc::toId(freshWindow->Handle());
        EXPECT_DOUBLE_EQ(changedChrome,
                         objc::send<NSRect>(freshNative, "frame"_sel).size.height -
                             objc::send<NSRect>(freshNative, "contentLayoutRect"_sel).size.height);
        EXPECT_EQ(changed.strip, fresh.strip);
        EXPECT_TRUE(NSEqualRects(changed.segmented, fresh.segmented));
        EXPECT_TRUE(NSEqualRects(changed.search, fresh.search));
        for (const NSRect& view : { changed.segmented, changed.search }) {
            EXPECT_GE(view.origin.y, changed.strip.top());
            EXPECT_LE(NSMaxY(view), changed.strip.top() + changed.strip.height())
                << "the view is not cut off";
        }
        expectFrameKeptAndContentUnderChrome();
        freshWindow->closeForQuit();
    }
}

// Ink: a pixel clearly darker or more coloured than the grey band.
int inkIn(const QImage& image, const QRect& area) {
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ink += image.pixelColor(x, y).hslSaturation() > 80 || qGray(image.pixel(x, y)) < 120;
    return ink;
}

// From the first column of ink in the area to the last.
int inkWidthIn(const QImage& image, const QRect& area) {
    int first = area.right() + 1;
    int last = area.left() - 1;
    for (int x = area.left(); x <= area.right(); ++x)
        if (inkIn(image, QRect(x, area.top(), 1, area.height())) > 0) {
            first = std::min(first, x);
            last = x;
        }
    return std::max(0, last - first + 1);
}

// Two flexible spaces share what the items leave, but the first, where the title goes, gets the
// title's width first: the title shows as whole as in a window twice as wide.
TEST_F(ToolbarStyleTest, AUnifiedTitleGetsItsRoomBeforeTheSpacesShareTheRest) {
    addButton(*toolbar, "Gap2", ToolbarButton::FlexibleSpace);
    window->setTitle("The styles of a window's toolbar");
    setStyle(kUnified);
    const auto titleWidth = [&] {
        processEvents();
        const QWidget* open = buttonOf("Open");
        const QWidget* save = buttonOf("Save");
        const int left = open->mapTo(open->window(), QPoint(open->width(), 0)).x();
        const int right = save->mapTo(save->window(), QPoint()).x();
        return inkWidthIn(renderWindow(window), QRect(left, 0, right - left, int(titleRowMiddle() * 2)));
    };
    const int shown = titleWidth();
    window->setWidth(2 * kWidth);
    EXPECT_GT(shown, 150);
    EXPECT_EQ(shown, titleWidth()) << "the title is cut with room to spare";
}

struct PictureCase {
    const char* name;
    NSInteger style;
    NSUInteger sizeMode;
    NSUInteger displayMode;
    // Where the items show (the first icon or label) and where the title shows, from the top left.
    QRect items;
    QRect title;
};

// The pictures land in KIVO_TOOLBAR_PICTURES when set, for a person to look at.
TEST_F(ToolbarStyleTest, PicturesOfTheStyles) {
    const char* wanted = std::getenv("KIVO_TOOLBAR_PICTURES");
    const std::filesystem::path folder = wanted ? std::filesystem::path(wanted) : sandboxHome() / "toolbars";
    std::filesystem::create_directories(folder);
    const PictureCase cases[] = {
        { "toolbar-expanded.png", kExpanded, 0, 0, QRect(0, 28, 80, 60), QRect(250, 4, 100, 20) },
        { "toolbar-unified.png", kUnified, 0, 0, QRect(78, 0, 80, 52), QRect(160, 10, 100, 30) },
        { "toolbar-unified-compact.png", kUnifiedCompact, 0, 0, QRect(78, 0, 60, 38),
          QRect(130, 5, 100, 28) },
        { "toolbar-small-text-only.png", kExpanded, 2, 3, QRect(0, 28, 80, 24), QRect(250, 4, 100, 20) },
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        setStyle(c.style);
        sendToToolbar("setSizeMode:", c.sizeMode);
        sendToToolbar("setDisplayMode:", c.displayMode);
        const QImage image = renderWindow(window);
        ASSERT_TRUE(image.save(QString::fromStdString((folder / c.name).string())));
        EXPECT_EQ(image.height(), int(frame.size.height));
        EXPECT_GT(inkIn(image, c.items), 20) << "the first item shows in its row";
        EXPECT_GT(inkIn(image, c.title), 5) << "the title shows in its row";
    }
}

} // namespace

} // namespace kivo::test
