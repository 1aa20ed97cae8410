// A keyboard path through every page, in Aqua and Dark Aqua: from the sidebar, Tab visits each control
// of the page that can take the focus once, in reading order (rows from the top, columns from the
// left), and Shift+Tab the same controls in reverse; a letter typed while a text field has the focus
// lands in it. At each stop the focused control shows in the page area, scrolled there if need be,
// with a focus ring around it.

#include "tests/demo/DemoWindowTest.h"
#include "tests/demo/EveryPage.h"
#include "tests/ui/WindowInput.h"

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
    // is drawn around it: the pixels just outside it differ from the drawing without the focus.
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

        const QRect around = whole.adjusted(-3, -3, 3, 3) & seen.adjusted(-3, -3, 3, 3) & frame.rect();
        const QImage picture = top->grab(around).toImage();
        id nativeWindow = objc::toId(window->Handle());
        objc::send<BOOL>(nativeWindow, "makeFirstResponder:"_sel, nil);
        processEvents();
        const QImage unfocused = top->grab(around).toImage();
        objc::send<BOOL>(nativeWindow, "makeFirstResponder:"_sel, focused);
        int ring = 0;
        for (int y = around.top(); y <= around.bottom(); ++y)
            for (int x = around.left(); x <= around.right(); ++x) {
                const QPoint at = QPoint(x, y) - around.topLeft();
                ring += !whole.contains(x, y) && picture.pixel(at) != unfocused.pixel(at);
            }
        EXPECT_GE(ring, seen.width() + seen.height()) << classNameOf(ringed) << " draws a focus ring";
    }
    // The ring of a scroll view's document goes around the scroll view.
    static id ringedView(id focused) {
        id superview = objc::send<id>(focused, "superview"_sel);
        const bool isDocument = isKindOfClass(superview, "NSScrollView") &&
                                objc::send<id>(superview, "documentView"_sel) == focused;
        return isDocument ? superview : focused;
    }
    static QRect pictureRect(id view, const QImage& picture) {
        const NSRect rect = inWindow(view);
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

TEST_P(KeyboardPathTest, TabVisitsEveryControlOnceEachWay) {
    for (const appearance look : { appearance::light, appearance::dark }) {
        SCOPED_TRACE(look == appearance::dark ? "Dark Aqua" : "Aqua");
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

// Choosing the pages one after another with the Down key: each page shows, and the focus stays in the
// sidebar, so the next key press chooses the next page.
TEST_F(DemoWindowTest, PagesChosenWithTheKeysLeaveTheFocusInTheSidebar) {
    const auto window = openWindow(true);
    const auto list = window->sourceList();
    ASSERT_TRUE(runUntil([&] { return list->Height() >= 26 * list->RowHeight(); }));
    clickAt(window, QPoint(list->Left() + 60, list->Top() + list->RowHeight() / 2));
    const auto responder = [&] { return objc::send<id>(objc::toId(window->Handle()), "firstResponder"_sel); };
    const id sidebar = responder();
    ASSERT_TRUE(isKindOfClass(sidebar, "NSView")) << "the clicked sidebar has the focus";
    for (const demo::sidebarRow& row : demo::kSidebarRows) {
        if (!row.page)
            continue;
        for (int press = 0; press < 3 && list->ListIndex() < sidebarRowOf(*row.page); ++press)
            kivo::test::press(window, Qt::Key_Down);
        processEvents();
        ASSERT_EQ(list->ListIndex(), sidebarRowOf(*row.page)) << row.caption;
        EXPECT_EQ(responder(), sidebar) << row.caption << " keeps the focus in the sidebar";
    }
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
