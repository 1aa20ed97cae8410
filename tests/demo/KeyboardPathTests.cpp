// A keyboard path through every page, in Aqua and Dark Aqua: from the sidebar, Tab visits each control
// of the page that can take the focus once, in reading order (rows from the top, columns from the
// left), and Shift+Tab the same controls in reverse; a letter typed while a text field has the focus
// lands in it. At each stop the focused control shows in the page area, scrolled there if need be,
// with its whole focus ring in sight.

#include "tests/demo/DemoWindowTest.h"
#include "tests/demo/EveryPage.h"
#include "tests/demo/ShownInk.h"
#include "tests/ui/WindowInput.h"

#include "demo/mainwindow/demoPages.h"
#include "demo/pages/gallery/pageCheatSheet.h"
#include "kit/native/NSScroller.h"
#include "kit/native/VqScrollView.h"
#include "platform/rendo/ui/controls/ComboBox.h"
#include "platform/rendo/ui/controls/TextField.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kivo::test {
namespace {

bool isKindOfClass(id object, const char* className) {
    return objc::send<BOOL>(object, "isKindOfClass:"_sel, objc_getClass(className));
}

std::string classNameOf(id view) {
    return view ? object_getClassName(view) : "nothing";
}

std::string classNamesOf(const std::vector<id>& views) {
    std::string names;
    for (id view : views)
        names += classNameOf(view) + " ";
    return names;
}

class KeyboardPathTest : public DemoWindowTest, public ::testing::WithParamInterface<pageRow> {
protected:
    ~KeyboardPathTest() override { resetApplicationAppearance(); }

    id responder() const { return objc::send<id>(objc::toId(window->Handle()), "firstResponder"_sel); }

    // The page's views that can take the focus, in the order of the view tree.
    std::vector<id> focusableViews() const {
        std::vector<id> views;
        collect(pagePanel(*window)->nativeView(), views);
        return views;
    }
    static void collect(id view, std::vector<id>& views) {
        if (objc::send<BOOL>(view, "canBecomeKeyView"_sel))
            views.push_back(view);
        id subviews = objc::send<id>(view, "subviews"_sel);
        for (NSUInteger i = 0; i < objc::send<NSUInteger>(subviews, "count"_sel); ++i)
            collect(objc::send<id>(subviews, "objectAtIndex:"_sel, i), views);
    }

    // From the sidebar clicked with the page showing, Tab through the page and Shift+Tab back.
    void tabThroughPageAndBack();
    // Tab from the sidebar through the page, until each of the page's controls had the focus or the
    // focus left the page: the controls in the order visited, typing a letter into each text field.
    std::vector<id> tabThroughPage() {
        std::vector<id> visited;
        while (visited.size() < pageViews.size()) {
            press(window, Qt::Key_Tab, tabModifiers());
            id now = responder();
            if (std::ranges::find(pageViews, now) == pageViews.end())
                break;
            visited.push_back(now);
            expectShownWithItsRing(now);
            if (focusedText())
                expectTypingReaches(now);
        }
        return visited;
    }
    // Shift+Tab until the focus is back at the sidebar: what had the focus on the way.
    std::vector<id> shiftTabToSidebar() {
        std::vector<id> visited;
        for (std::size_t step = 0; step <= pageViews.size(); ++step) {
            press(window, Qt::Key_Backtab, Qt::ShiftModifier | tabModifiers());
            if (responder() == sidebar)
                return visited;
            visited.push_back(responder());
            expectShownWithItsRing(responder());
        }
        ADD_FAILURE() << "Shift+Tab never came back to the sidebar: " << classNamesOf(visited);
        return visited;
    }
    // A text area that takes typed tabs (the script on AppleScript) is left with Control-Tab, Qt's Meta.
    Qt::KeyboardModifiers tabModifiers() const {
        const auto area = std::dynamic_pointer_cast<rendo::TextArea>(window->Focus());
        return area && area->AllowTabs() ? Qt::MetaModifier : Qt::NoModifier;
    }
    void expectTypingReaches(id field) {
        type(window, "q");
        EXPECT_NE(focusedText().value_or("").find('q'), std::string::npos)
            << "a letter typed into " << classNameOf(field);
        EXPECT_EQ(responder(), field) << "typing keeps the focus";
    }
    // The text of the focused control, when it is one a person types into.
    std::optional<std::string> focusedText() const {
        const auto focus = window->Focus();
        if (auto field = std::dynamic_pointer_cast<rendo::TextField>(focus); field && !field->ReadOnly())
            return field->Text().str();
        if (auto area = std::dynamic_pointer_cast<rendo::TextArea>(focus); area && !area->ReadOnly())
            return area->Text().str();
        if (auto box = std::dynamic_pointer_cast<rendo::ComboBox>(focus))
            return box->Text().str();
        return std::nullopt;
    }

    // Reading order goes down a column, or from a column's end up to the top of the next column to its
    // right (a list beside its options): never up within a column, nor back to a column on the left.
    // Where the views lay before Tab scrolled any into sight counts.
    bool readsAfter(id before, id after) const {
        const NSRect first = startPlaces.at(before);
        const NSRect next = startPlaces.at(after);
        return topOf(first) <= bottomOf(next) || NSMaxX(first) <= next.origin.x;
    }
    // Where the view lies in the window, y downward.
    double topOf(NSRect inWindow) const { return windowHeight() - NSMaxY(inWindow); }
    double bottomOf(NSRect inWindow) const { return windowHeight() - inWindow.origin.y; }
    static NSRect bounds(id view) { return objc::send<NSRect>(view, "bounds"_sel); }
    static NSRect inWindow(id view) {
        return objc::send<NSRect>(view, "convertRect:toView:"_sel, bounds(view), nil);
    }
    double windowHeight() const {
        id content = objc::send<id>(objc::toId(window->Handle()), "contentView"_sel);
        return bounds(content).size.height;
    }

    // The focused control shows in the page area, as much of it as the area has room for, and a ring
    // is drawn around it: the pixels just outside it differ from the drawing without the focus. Where
    // the area has room for the ring, the whole ring shows in it.
    void expectShownWithItsRing(id focused) {
        id ringed = ringedView(focused);
        // The window's geometry as a picture of its size: only the ring's neighbourhood is drawn, in
        // the focused and the unfocused state (two whole-window pictures a stop made the walk slow).
        processEvents();
        QWidget* top = cocoa::widgetOfWindow(objc::toId(window->Handle()));
        const QImage frame(top->size(), QImage::Format_Mono);
        const QRect whole = pictureRect(ringed, frame);
        const QRect seen = whole & pageArea(frame);
        EXPECT_GE(seen.width() + 1, std::min(whole.width(), pageArea(frame).width()))
            << classNameOf(ringed) << " at " << whole.x() << "," << whole.y()
            << " shows whole in the page area, across";
        EXPECT_GE(seen.height() + 1, std::min(whole.height(), pageArea(frame).height()))
            << classNameOf(ringed) << " at " << whole.x() << "," << whole.y()
            << " shows whole in the page area, down";

        const RingInk ink = ringInk(focused, seen.adjusted(-kRingWidth, -kRingWidth, kRingWidth, kRingWidth),
                                    pageArea(frame));
        EXPECT_GE(ink.all, seen.width() + seen.height()) << classNameOf(ringed) << " draws a focus ring";
        if (whole.width() + 2 * kRingWidth <= pageArea(frame).width() &&
            whole.height() + 2 * kRingWidth <= pageArea(frame).height())
            expectWholeRing(ink, ringed);
    }
    // A ring reaches at most this far beyond the view's focus ring shape.
    static constexpr int kRingWidth = 3;
    // What the ring of the focused view changes in the window, outside the view's focus ring shape
    // (a push button's bezel lies inside its frame): the pixels in all, within `around` (the view's
    // rectangle and the ring's width round it, or as much as may show), and the rectangle they span
    // within `sight`, where the window shows them to a person.
    struct RingInk {
        QRect shape;
        int all = 0;
        QRect inSight;
    };
    RingInk ringInk(id focused, const QRect& around, const QRect& sight) {
        id ringed = ringedView(focused);
        QWidget* top = cocoa::widgetOfWindow(objc::toId(window->Handle()));
        const QRect grabbed = around & top->rect();
        RingInk ink;
        ink.shape = pictureRect(ringed, objc::send<NSRect>(ringed, "focusRingMaskBounds"_sel),
                                QImage(top->size(), QImage::Format_Mono));
        const QImage picture = top->grab(grabbed).toImage();
        id nativeWindow = objc::toId(window->Handle());
        objc::send<BOOL>(nativeWindow, "makeFirstResponder:"_sel, nil);
        processEvents();
        const QImage unfocused = top->grab(grabbed).toImage();
        objc::send<BOOL>(nativeWindow, "makeFirstResponder:"_sel, focused);
        for (int y = grabbed.top(); y <= grabbed.bottom(); ++y)
            for (int x = grabbed.left(); x <= grabbed.right(); ++x) {
                const QPoint at = QPoint(x, y) - grabbed.topLeft();
                if (ink.shape.contains(x, y) || picture.pixel(at) == unfocused.pixel(at))
                    continue;
                ++ink.all;
                if (sight.contains(x, y))
                    ink.inSight |= QRect(x, y, 1, 1);
            }
        return ink;
    }
    // The whole ring shows: its ink reaches as far beyond the shape on each of the four sides (a ring
    // goes round a mask drawn inside the shape, as the file well's, as evenly), where a ring cut at
    // the sight's edge, or lying under the menu bar, leaves that side short.
    static void expectWholeRing(const RingInk& ink, id ringed) {
        const QRect& shape = ink.shape;
        const QRect& shown = ink.inSight;
        const int above = shape.top() - shown.top();
        const int below = shown.bottom() - shape.bottom();
        const int left = shape.left() - shown.left();
        const int right = shown.right() - shape.right();
        EXPECT_TRUE(above > 0 && above == below && above == left && above == right)
            << classNameOf(ringed) << " at " << shape.x() << "," << shape.y() << ": its ring shows whole, "
            << "reaching beyond it " << above << " above, " << below << " below, " << left << " left and "
            << right << " right";
    }
    // The ring of a scroll view's document goes around the scroll view.
    static id ringedView(id focused) {
        id superview = objc::send<id>(focused, "superview"_sel);
        const bool isDocument = isKindOfClass(superview, "NSScrollView") &&
                                objc::send<id>(superview, "documentView"_sel) == focused;
        return isDocument ? superview : focused;
    }
    static QRect pictureRect(id view, const QImage& picture) {
        return pictureRect(view, bounds(view), picture);
    }
    // A rectangle of the view's bounds.
    static QRect pictureRect(id view, NSRect part, const QImage& picture) {
        const NSRect rect = objc::send<NSRect>(view, "convertRect:toView:"_sel, part, nil);
        return QRect(int(std::lround(rect.origin.x)), int(std::lround(picture.height() - NSMaxY(rect))),
                     int(std::lround(rect.size.width)), int(std::lround(rect.size.height)));
    }
    // The page panel below the toolbar, where the page can be seen.
    QRect pageArea(const QImage& picture) const {
        QRect area = shownRect(pagePanel(*window)->nativeView(), picture);
        id content = objc::send<id>(objc::toId(window->Handle()), "contentView"_sel);
        area.setTop(
            std::max(area.top(), pictureRect(content, picture).top() + window->partialToolie()->layoutInset));
        return area;
    }

    rendo::Ref<demoWindow> window = openWindow(true);
    id sidebar = nil;
    std::vector<id> pageViews;
    std::map<id, NSRect> startPlaces;
};

// In each appearance the theme pop-up names: a ring drawn in the accent of one may not show in another.
TEST_P(KeyboardPathTest, TabVisitsEveryControlOnceEachWay) {
    for (const appearance look :
         { appearance::light, appearance::dark, appearance::vibrantLight, appearance::vibrantDark }) {
        SCOPED_TRACE(caseName(GetParam().name, look));
        setApplicationAppearance(look);
        tabThroughPageAndBack();
        if (HasFatalFailure())
            return;
    }
}

void KeyboardPathTest::tabThroughPageAndBack() {
    const auto list = window->sourceList();
    ASSERT_TRUE(runUntil([&] { return list->Height() >= 26 * list->RowHeight(); }));
    // The page as its row shows it, then a click on the sidebar's first header, which keeps the page:
    // the lower rows may lie out of sight.
    showPage(*window, GetParam().page);
    // Rows dropping into place (the information rows) have no place to be scrolled to yet.
    ASSERT_TRUE(runUntil([&] { return window->VqStackView1()->animating.IsEmpty(); }));
    clickAt(window, QPoint(list->Left() + 60, list->Top() + 2 * list->RowHeight() + list->RowHeight() / 2));
    ASSERT_EQ(list->ListIndex(), sidebarRowOf(GetParam().page));
    processEvents();
    sidebar = responder();
    ASSERT_TRUE(isKindOfClass(sidebar, "NSView")) << "the clicked sidebar has the focus";

    pageViews = focusableViews();
    for (id view : pageViews)
        startPlaces[view] = inWindow(view);
    const std::vector<id> forward = tabThroughPage();
    for (id view : pageViews)
        EXPECT_EQ(std::ranges::count(forward, view), 1) << classNameOf(view) << " visited by Tab";
    for (std::size_t i = 1; i < forward.size(); ++i)
        EXPECT_TRUE(readsAfter(forward[i - 1], forward[i]))
            << classNameOf(forward[i]) << " comes after " << classNameOf(forward[i - 1])
            << " though it lies above it, not in a column to its right";
    if (forward.empty())
        return;

    if (responder() != forward.back()) {
        press(window, Qt::Key_Backtab, Qt::ShiftModifier | tabModifiers());
        ASSERT_EQ(responder(), forward.back())
            << "Shift+Tab comes back into the page from " << classNameOf(responder());
    }
    std::vector<id> backward = shiftTabToSidebar();
    std::ranges::reverse(backward);
    backward.push_back(forward.back());
    EXPECT_EQ(classNamesOf(backward), classNamesOf(forward)) << "Shift+Tab goes the same way back";
    EXPECT_EQ(backward, forward);
}

// The toolbar's controls join the window's loop: from the sidebar, Tab goes on through the page and
// then the toolbar, left to right, back round to the sidebar; Shift+Tab the same way back, and a
// letter typed while the search field has the focus lands in it.
TEST_F(KeyboardPathTest, TheToolbarsControlsCloseTheLoopBothWays) {
    const auto list = window->sourceList();
    ASSERT_TRUE(runUntil([&] { return list->Height() >= 26 * list->RowHeight(); }));
    clickAt(window, QPoint(list->Left() + 60, list->Top() + list->RowHeight() / 2));
    processEvents();
    sidebar = responder();
    ASSERT_TRUE(isKindOfClass(sidebar, "NSView")) << "the clicked sidebar has the focus";
    id close = objc::send<id>(objc::toId(window->Handle()), "standardWindowButton:"_sel, NSInteger(0));
    std::vector<id> toolbarViews;
    collect(objc::send<id>(close, "superview"_sel), toolbarViews);
    std::ranges::sort(toolbarViews, {}, [](id view) { return inWindow(view).origin.x; });
    ASSERT_EQ(toolbarViews.size(), 3u) << classNamesOf(toolbarViews);

    const auto round = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        std::vector<id> visited;
        for (int step = 0; step < 200 && responder() != sidebar; ++step) {
            const id before = responder();
            if (std::ranges::find(toolbarViews, before) != toolbarViews.end())
                visited.push_back(before);
            press(window, key, modifiers | tabModifiers());
            if (responder() == before) {
                ADD_FAILURE() << "the focus sticks at " << classNameOf(before);
                break;
            }
        }
        return visited;
    };
    press(window, Qt::Key_Tab, tabModifiers());
    EXPECT_EQ(round(Qt::Key_Tab, {}), toolbarViews) << "Tab goes through the toolbar and back to the sidebar";
    press(window, Qt::Key_Backtab, Qt::ShiftModifier);
    std::vector<id> back = round(Qt::Key_Backtab, Qt::ShiftModifier);
    std::ranges::reverse(back);
    EXPECT_EQ(back, toolbarViews) << "Shift+Tab goes through the toolbar and back to the sidebar";
    ASSERT_EQ(responder(), sidebar);

    id search = toolbarViews.back();
    for (int step = 0; step < 10 && responder() != search; ++step)
        press(window, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(responder(), search) << "Shift+Tab from the sidebar soon reaches the search field";
    type(window, "q");
    EXPECT_EQ(text(objc::send<id>(search, "stringValue"_sel)), "q");
    EXPECT_EQ(responder(), search) << "typing keeps the focus";
}

// The sidebar's search field lies just below the window's chrome (the menu bar, here): Shift+Tab from
// the sidebar gives it the focus, and its ring shows whole, not under the menu bar.
TEST_F(KeyboardPathTest, TheSidebarSearchFieldShowsItsWholeRing) {
    const auto list = window->sourceList();
    ASSERT_TRUE(runUntil([&] { return list->Height() >= 26 * list->RowHeight(); }));
    QWidget* top = cocoa::widgetOfWindow(objc::toId(window->Handle()));
    for (const appearance look : { appearance::light, appearance::dark }) {
        SCOPED_TRACE(look == appearance::dark ? "Dark Aqua" : "Aqua");
        setApplicationAppearance(look);
        clickAt(window, QPoint(list->Left() + 60, list->Top() + list->RowHeight() / 2));
        press(window, Qt::Key_Backtab, Qt::ShiftModifier);
        id field = responder();
        ASSERT_TRUE(objc::send<BOOL>(field, "isDescendantOf:"_sel, window->sidebarSearch()->nativeView()))
            << "Shift+Tab from the sidebar reaches its search field, not " << classNameOf(field);
        ASSERT_TRUE(waitUntilSettled(top));
        const QRect shown = pictureRect(field, QImage(top->size(), QImage::Format_Mono));
        expectWholeRing(
            ringInk(field, shown.adjusted(-kRingWidth, -kRingWidth, kRingWidth, kRingWidth), top->rect()),
            field);
    }
}

// Choosing the pages one after another with the Down key, then back with Up: each press moves to the
// next page row, passing over the section headers, and shows that page; the focus stays in the
// sidebar, so the next key press chooses the next page.
TEST_F(DemoWindowTest, PagesChosenWithTheKeysLeaveTheFocusInTheSidebar) {
    const auto window = openWindow(true);
    const auto list = window->sourceList();
    ASSERT_TRUE(runUntil([&] { return list->Height() >= 26 * list->RowHeight(); }));
    clickAt(window, QPoint(list->Left() + 60, list->Top() + list->RowHeight() / 2));
    const auto responder = [&] { return objc::send<id>(objc::toId(window->Handle()), "firstResponder"_sel); };
    const id sidebar = responder();
    ASSERT_TRUE(isKindOfClass(sidebar, "NSView")) << "the clicked sidebar has the focus";
    std::vector<std::int64_t> pageRows;
    for (const pageRow& page : kEveryPage)
        pageRows.push_back(sidebarRowOf(page.page));
    const auto walk = [&](Qt::Key key, const std::vector<std::int64_t>& rows) {
        for (std::int64_t row : rows) {
            const rendo::Ref<rendo::ContainerControl> before = window->currentContainer;
            press(window, key);
            processEvents();
            ASSERT_EQ(list->ListIndex(), row) << "one press, row " << row;
            EXPECT_EQ(responder(), sidebar) << "row " << row << " keeps the focus in the sidebar";
            if (demo::formOfPage(demoPageID(list->RowTag(row).IntegerValue())) == demo::pageForm::container) {
                EXPECT_NE(window->currentContainer, before) << "row " << row << " shows its page";
            }
        }
    };
    ASSERT_EQ(list->ListIndex(), pageRows.front()) << "the window opens on its first page";
    walk(Qt::Key_Down, std::vector(pageRows.begin() + 1, pageRows.end()));
    walk(Qt::Key_Up, std::vector(pageRows.rbegin() + 1, pageRows.rend()));
}

// Controls shows every kind twice, enabled and disabled. Tab from the sidebar goes round the enabled
// controls that take the keyboard and never stops on a disabled one, nor on a part of an enabled one
// that lies hidden over a disabled one (the file well's action button, parked beside its well while
// it does not show: its ring lay inside the disabled well). The enabled column fits across
// the page beside the captions, so the page never moves sideways; back round at the first control the
// page shows its top left again.
TEST_F(KeyboardPathTest, ControlsTabsThroughTheEnabledControlsOnly) {
    const auto list = window->sourceList();
    ASSERT_TRUE(runUntil([&] { return list->Height() >= 26 * list->RowHeight(); }));
    showPage(*window, demoPageID::controls);
    clickAt(window, QPoint(list->Left() + 60, list->Top() + 2 * list->RowHeight() + list->RowHeight() / 2));
    processEvents();
    sidebar = responder();
    const auto page = std::dynamic_pointer_cast<pageCheatSheet>(window->currentContainer);
    ASSERT_TRUE(page);
    const auto sampleHolding = [&](id view) -> std::pair<std::string, bool> {
        for (const auto& sample : page->samples())
            for (const auto& control : { sample.enabled, sample.disabled })
                if (isKindOfClass(view, "NSView") &&
                    objc::send<BOOL>(view, "isDescendantOf:"_sel, control->nativeView()))
                    return { sample.caption.str(), control == sample.enabled };
        return {};
    };
    const QImage frame(cocoa::widgetOfWindow(objc::toId(window->Handle()))->size(), QImage::Format_Mono);
    const VqScrollView& scroller = *window->scrollViewOnPagePanel();
    std::set<std::string> reached;
    for (int step = 0; step < 60 && (step == 0 || responder() != sidebar); ++step) {
        press(window, Qt::Key_Tab, tabModifiers());
        const auto [caption, enabled] = sampleHolding(responder());
        if (caption.empty())
            continue;
        EXPECT_TRUE(enabled) << "the disabled " << caption << " has the focus";
        for (const auto& sample : page->samples())
            EXPECT_FALSE(
                pictureRect(responder(), frame).intersects(pictureRect(sample.disabled->nativeView(), frame)))
                << "the focus of the " << caption << " lies over the disabled " << sample.caption.str();
        reached.insert(caption);
        EXPECT_EQ(scroller.hScrollBar()->value(), 0) << "the captions show beside the " << caption;
    }
    ASSERT_EQ(responder(), sidebar) << "Tab goes round to the sidebar";
    const std::set<std::string> takingKeys { "Push Button",         "Bevel Button",       "Check Box",
                                             "Radio Button",        "Pop-up Menu",        "Segmented Button",
                                             "Text Field",          "Text Area",          "Slider",
                                             "Disclosure Triangle", "Up/Down Arrows",     "Color Well",
                                             "Search Field",        "Destructive Button", "Switch",
                                             "Font Selector",       "File Well" };
    EXPECT_EQ(reached, takingKeys);

    press(window, Qt::Key_Tab);
    EXPECT_EQ(sampleHolding(responder()).first, "Push Button");
    EXPECT_EQ(scroller.hScrollBar()->value(), 0);
    EXPECT_EQ(scroller.vScrollbar()->value(), 0) << "the page shows from its top again";
}

INSTANTIATE_TEST_SUITE_P(EveryPage, KeyboardPathTest, ::testing::ValuesIn(kEveryPage),
                         [](const ::testing::TestParamInfo<pageRow>& info) {
                             std::string name;
                             for (char c : std::string(info.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

} // namespace
} // namespace kivo::test
namespace kivo::test {
namespace {

// With Files chosen from the keyboard far down the sidebar, the focus leaves the sidebar and Tab brings
// it back: the list keeps its scroll, so the selected row stays in sight.
TEST_F(KeyboardPathTest, TheSidebarKeepsItsPlaceWhenTabReturnsToIt) {
    const auto list = window->sourceList();
    ASSERT_TRUE(runUntil([&] { return list->Height() >= 26 * list->RowHeight(); }));
    clickAt(window, QPoint(list->Left() + 60, list->Top() + list->RowHeight() / 2));
    sidebar = responder();
    const std::int64_t files = sidebarRowOf(demoPageID::files);
    for (int step = 0; step < 30 && list->ListIndex() < files; ++step)
        press(window, Qt::Key_Down);
    ASSERT_EQ(list->ListIndex(), files);
    const auto& bar = *window->sourceBarScrollView()->vScrollbar();
    const std::int64_t scrolled = bar.value();
    ASSERT_GT(scrolled, 0) << "the sidebar scrolled down to the Files row";

    for (int step = 0; step < 40 && (step == 0 || responder() != sidebar); ++step)
        press(window, Qt::Key_Tab, tabModifiers());
    ASSERT_EQ(responder(), sidebar) << "Tab goes round to the sidebar";
    EXPECT_EQ(bar.value(), scrolled) << "the sidebar keeps its scroll";
}

// A source list scrolls by the least that shows the row the arrow keys select: not at all while the
// row is in sight (it once centred every selected row, and from a scrolled state could jump to the
// top), and just enough to bring a row from below the sight to its bottom edge.
TEST_F(KeyboardPathTest, TheSidebarArrowsScrollByTheLeastThatShowsTheRow) {
    const auto list = window->sourceList();
    ASSERT_TRUE(runUntil([&] { return list->Height() >= 26 * list->RowHeight(); }));
    clickAt(window, QPoint(list->Left() + 60, list->Top() + list->RowHeight() / 2));
    const VqScrollView& sidebarView = *window->sourceBarScrollView();
    const auto& bar = *sidebarView.vScrollbar();
    const double rowHeight = double(list->RowHeight());
    const NSRect area = sidebarView.visibleArea();
    // Where the row's top stands in the sight, by the list's place in the scroll view now.
    const auto rowTop = [&](std::int64_t row) {
        const double fromTop = double(row) * rowHeight;
        const double y = objc::send<BOOL>(list->nativeView(), "isFlipped"_sel)
                             ? fromTop
                             : double(list->Height()) - fromTop - rowHeight;
        const NSRect inView = objc::send<NSRect>(list->nativeView(), "convertRect:toView:"_sel,
                                                 NSMakeRect(0, y, 1, rowHeight), sidebarView.nativeView());
        const bool flipped = objc::send<BOOL>(sidebarView.nativeView(), "isFlipped"_sel);
        const double height = objc::send<NSRect>(sidebarView.nativeView(), "bounds"_sel).size.height;
        return (flipped ? inView.origin.y : height - NSMaxY(inView)) - area.origin.y;
    };
    const auto inSight = [&](std::int64_t row) {
        return rowTop(row) >= 0 && rowTop(row) + rowHeight <= area.size.height;
    };
    const auto step = [&](Qt::Key key) {
        const std::int64_t before = bar.value();
        const std::int64_t from = list->ListIndex();
        const std::int64_t row = list->selectableRowAfter(from, key == Qt::Key_Down);
        const bool wasInSight = inSight(row);
        press(window, key);
        processEvents();
        ASSERT_EQ(list->ListIndex(), row);
        if (wasInSight) {
            EXPECT_EQ(bar.value(), before) << "row " << row << " was in sight";
        } else if (key == Qt::Key_Down) {
            EXPECT_NEAR(rowTop(row) + rowHeight, area.size.height, 1) << "row " << row << " at the bottom";
        }
        EXPECT_TRUE(inSight(row)) << "row " << row;
    };
    bool scrolled = false;
    for (int press = 0; press < 40 && list->selectableRowAfter(list->ListIndex(), true) != list->ListIndex();
         ++press) {
        step(Qt::Key_Down);
        scrolled = scrolled || bar.value() > 0;
    }
    ASSERT_TRUE(scrolled) << "the walk went below the first sight";
    // Back up a few rows in sight, then down onto one in sight: from a scrolled state nothing moves.
    for (int press = 0; press < 4; ++press)
        step(Qt::Key_Up);
    step(Qt::Key_Down);
    EXPECT_GT(bar.value(), 0);
}

// Tab brought the focus back to the sidebar and nothing showed it: the list draws no focus ring, and
// its selected row looked the same with the focus and without. Measured by its own pixels, those
// that change when the focus leaves: the selected row takes the selection's colour where it was grey.
// (Its caption's contrast on that colour is the selected-row contrast check's.)
TEST_F(KeyboardPathTest, TheSidebarShowsWhenTabBringsTheFocusToIt) {
    const auto list = window->sourceList();
    ASSERT_TRUE(runUntil([&] { return list->Height() >= 26 * list->RowHeight(); }));
    const std::int64_t row = sidebarRowOf(demoPageID::controls);
    QWidget* top = cocoa::widgetOfWindow(objc::toId(window->Handle()));
    QWidget* content = widgetOf(window->controlsView());
    const QRect rowArea(content->mapTo(top, QPoint(list->Left(), list->Top() + int(row) * list->RowHeight())),
                        QSize(list->Width(), list->RowHeight()));
    for (const appearance look : { appearance::light, appearance::dark }) {
        SCOPED_TRACE(look == appearance::dark ? "Dark Aqua" : "Aqua");
        setApplicationAppearance(look);
        clickAt(window, QPoint(list->Left() + 60, list->Top() + int(row) * list->RowHeight() + 4));
        sidebar = responder();
        press(window, Qt::Key_Tab);
        ASSERT_NE(responder(), sidebar);
        ASSERT_TRUE(waitUntilSettled(top));
        const QImage away = top->grab().toImage();
        for (int step = 0; step < 40 && responder() != sidebar; ++step)
            press(window, Qt::Key_Tab, tabModifiers());
        ASSERT_EQ(responder(), sidebar) << "Tab goes round to the sidebar";
        ASSERT_TRUE(waitUntilSettled(top));
        const QImage focused = top->grab().toImage();

        int changed = 0;
        for (int y = rowArea.top(); y <= rowArea.bottom(); ++y)
            for (int x = rowArea.left(); x <= rowArea.right(); ++x)
                changed += focused.pixel(x, y) != away.pixel(x, y);
        EXPECT_GT(changed, rowArea.width() * rowArea.height() / 2) << "the selected row shows the focus";
        const QColor shown(commonestColour(focused, rowArea));
        const QColor before(commonestColour(away, rowArea));
        EXPECT_GE(shown.hsvSaturationF(), 0.5) << "the selection's colour: " << shown.name().toStdString();
        EXPECT_LT(before.hsvSaturationF(), 0.1) << "grey without the focus: " << before.name().toStdString();
    }
}

} // namespace
} // namespace kivo::test
