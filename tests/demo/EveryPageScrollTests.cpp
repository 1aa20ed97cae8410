// Every page at the window's default size, at 400 × 300 and at 1400 × 1000: each control of the page
// lies in the page area's visible rectangle or within what the page's shown scroll bars reach, no
// view that scrolls along with it cuts it, the page starts scrolled to its top left, and a scroll bar
// shows while the page is larger than the page area, and only then. Controls in a list, a text view
// or another view that scrolls its own content are that view's to reach. The pictures are written
// beside the test for a reviewer. At the default size no page, and no view on it, scrolls sideways: a
// paragraph wraps to the page area and every control shows across it.

#include "tests/demo/DemoWindowTest.h"
#include "tests/demo/EveryPage.h"
#include "tests/support/RenderWindow.h"
#include "tests/ui/WindowInput.h"

#include <gtest/gtest.h>

#include <QWindow>

#include <algorithm>
#include <optional>
#include <vector>

namespace kivo::test {
namespace {

struct windowSize {
    const char* name;
    QSize size; // empty: the size the window opens at
};

const windowSize kSizes[] = {
    { "default", {} },
    { "small", { 400, 300 } },
    { "large", { 1400, 1000 } },
};

constexpr QRectF kEverywhere { -1e6, -1e6, 2e6, 2e6 };

bool viewIsKind(id view, const char* className) {
    return objc::send<BOOL>(view, "isKindOfClass:"_sel, objc_getClass(className));
}

bool viewShows(id view) {
    return !objc::send<BOOL>(view, "isHiddenOrHasHiddenAncestor"_sel);
}

id subviewAt(id view, NSUInteger index) {
    return objc::send<id>(objc::send<id>(view, "subviews"_sel), "objectAtIndex:"_sel, index);
}

NSUInteger subviewCount(id view) {
    return objc::send<NSUInteger>(objc::send<id>(view, "subviews"_sel), "count"_sel);
}

// A view that scrolls its own content keeps a scroller among its subviews.
bool scrollsItsContent(id view) {
    for (NSUInteger index = 0; index < subviewCount(view); ++index)
        if (viewIsKind(subviewAt(view, index), "NSScroller"))
            return true;
    return false;
}

// How far a page scroller's bars move its content from where it rests now.
struct reach {
    double left { 0 }, up { 0 }, right { 0 }, down { 0 };
};

// A control of the page, what moves it into sight and the part of it the clipping views that scroll
// along with it leave: those cut it wherever it is scrolled to.
struct pageControl {
    id view;
    reach moves;
    QRectF within;
};

std::string pageCaseName(const char* page, const char* size) {
    const std::string name = caseName(page, appearance::light);
    return name.substr(0, name.size() - std::string("light").size()) + size;
}

class EveryPageScrollTest : public DemoWindowTest,
                            public ::testing::WithParamInterface<std::tuple<pageRow, windowSize>> {
protected:
    // The rectangle of a view in the window's content, from its top left, y downward.
    QRectF inContent(id view) const { return viewInContent(window, view); }

    // The scroll views over the page panel: the fixed panels' and the page containers'.
    std::vector<rendo::Ref<VqScrollView>> pageScrollers() const {
        return { window->startPage().splashScroller(), window->stackViewPanel().svScroller(),
                 window->scrollViewOnPagePanel() };
    }

    std::vector<rendo::Ref<KIVO::NSScroller>> pageBars() const {
        std::vector<rendo::Ref<KIVO::NSScroller>> bars;
        for (const auto& scroller : pageScrollers()) {
            bars.push_back(scroller->hScrollBar());
            bars.push_back(scroller->vScrollbar());
        }
        const auto& flex = demoWindowTesting::VqFlexView1(*window);
        bars.push_back(flex->hScrollbar());
        bars.push_back(flex->vScrollbar());
        return bars;
    }

    // A bar that scrolls a view: a scroll view's, or a page host's (the gallery shows bare scrollers).
    bool isScrollBar(id view) const {
        if (!viewIsKind(view, "NSScroller"))
            return false;
        if (viewIsKind(objc::send<id>(view, "superview"_sel), "NSScrollView"))
            return true;
        const auto bars = pageBars();
        return std::ranges::any_of(bars, [&](const auto& bar) { return bar->nativeView() == view; });
    }

    // The page panel below the toolbar, off the page scrollers' bars that show beside the content.
    QRectF pageArea() const {
        QRectF area = inContent(pagePanel(*window)->nativeView());
        area.setTop(window->partialToolie()->layoutInset - 1);
        for (const auto& bar : pageBars()) {
            if (!viewShows(bar->nativeView()) || bar->overlaysContent())
                continue;
            const QRectF shown = inContent(bar->nativeView());
            if (shown.height() > shown.width())
                area.setRight(std::min(area.right(), shown.left()));
            else
                area.setBottom(std::min(area.bottom(), shown.top()));
        }
        return area;
    }

    // What a scroll view over the page area reaches by the bars it shows.
    static reach scrollerReach(const VqScrollView& scroller) {
        reach result;
        if (const auto& h = scroller.hScrollBar(); viewShows(h->nativeView())) {
            result.left = double(h->value());
            result.right = double(h->maximum() - h->value());
        }
        if (const auto& v = scroller.vScrollbar(); viewShows(v->nativeView())) {
            result.up = double(v->value());
            result.down = double(v->maximum() - v->value());
        }
        return result;
    }

    // The flex view of the item pages scrolls them itself, by the bars it shows.
    reach flexReach() const {
        const auto& flex = demoWindowTesting::VqFlexView1(*window);
        reach result;
        if (const auto& h = flex->hScrollbar(); viewShows(h->nativeView())) {
            result.left = double(h->value());
            result.right = double(h->maximum() - h->value());
        }
        if (viewShows(flex->vScrollbar()->nativeView())) {
            result.up = flex->scrollPosition();
            result.down = double(flex->vScrollbar()->maximum()) - flex->scrollPosition();
        }
        return result;
    }

    // The scroll view or the flex view that scrolls the page from `view`, if it is one.
    std::optional<reach> hostReach(id view) const {
        for (const auto& scroller : pageScrollers())
            if (view == scroller->nativeView())
                return scrollerReach(*scroller);
        if (view == demoWindowTesting::VqFlexView1(*window)->nativeView())
            return flexReach();
        return std::nullopt;
    }

    // `below` counts the levels under a page host's viewport: the scrolled document cuts what lies
    // off it; how a page or an item clips its own controls is its design.
    void collectControls(id view, reach moves, QRectF within, int below,
                         std::vector<pageControl>& controls) const {
        if (objc::send<BOOL>(view, "isHidden"_sel) || viewIsKind(view, "NSScroller") ||
            viewIsKind(view, "NSClipView"))
            return;
        const std::optional<reach> hosted = hostReach(view);
        const bool host = hosted.has_value();
        if (host)
            moves = *hosted;
        else if (scrollsItsContent(view))
            return;
        const QRectF rect = inContent(view);
        if ((viewIsKind(view, "NSControl") || viewIsKind(view, "NSScrollView")) && !rect.isEmpty())
            controls.push_back({ view, moves, within });
        if (below == 1 && objc::send<BOOL>(view, "wantsDefaultClipping"_sel))
            within &= rect;
        for (NSUInteger index = 0; index < subviewCount(view); ++index)
            collectControls(subviewAt(view, index), moves, host ? kEverywhere : within,
                            host ? 0 : (below >= 0 ? below + 1 : below), controls);
    }

    rendo::Ref<demoWindow> window = openWindow(true);
};

TEST_P(EveryPageScrollTest, EveryControlCanBeScrolledIntoSight) {
    const auto& [row, size] = GetParam();
    ASSERT_TRUE(runUntil([&] { return qtWindow(window)->isExposed(); }));
    if (!size.size.isEmpty()) {
        qtWindow(window)->resize(size.size);
        processEvents();
    }
    showPage(*window, row.page);
    ASSERT_TRUE(waitUntilSettled(cocoa::widgetOfWindow(objc::toId(window->Handle()))))
        << "the page comes to rest";
    const QImage picture = renderWindow(window);
    EXPECT_TRUE(saveScreenshot(picture, pageCaseName(row.name, size.name)));

    const QRectF area = pageArea();
    std::vector<pageControl> controls;
    collectControls(pagePanel(*window)->nativeView(), {}, kEverywhere, -1, controls);
    for (const auto& [view, moves, within] : controls) {
        const QRectF reachable =
            area.adjusted(-moves.left - 1, -moves.up - 1, moves.right + 1, moves.down + 1);
        const QRectF rect = inContent(view);
        const std::string what = QString("%1 at %2,%3 %4x%5")
                                     .arg(object_getClassName(view))
                                     .arg(rect.x())
                                     .arg(rect.y())
                                     .arg(rect.width())
                                     .arg(rect.height())
                                     .toStdString();
        EXPECT_TRUE(reachable.contains(rect))
            << what << " lies beyond the page area " << area.x() << "," << area.y() << " " << area.width()
            << "x" << area.height() << " and what its scroll bars reach";
        EXPECT_TRUE(within.adjusted(-1, -1, 1, 1).contains(rect))
            << what << " is cut by a view it scrolls with, at " << within.x() << "," << within.y() << " "
            << within.width() << "x" << within.height();
    }
    if (size.size.isEmpty())
        for (id view : viewTree(pagePanel(*window)->nativeView()))
            if (isScrollBar(view) && viewShows(view)) {
                const QRectF bar = inContent(view);
                EXPECT_LE(bar.width(), bar.height())
                    << "a sideways bar at " << bar.x() << "," << bar.y() << " " << bar.width() << "x"
                    << bar.height() << ": at the default size no page scrolls sideways";
            }
    for (const auto& bar : pageBars()) {
        if (!viewShows(objc::send<id>(bar->nativeView(), "superview"_sel)))
            continue;
        EXPECT_EQ(viewShows(bar->nativeView()), bar->maximum() > 0)
            << "a bar shows while the page is larger than the page area, and only then";
        EXPECT_EQ(bar->value(), 0) << "the page starts at its top left";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPage, EveryPageScrollTest,
                         ::testing::Combine(::testing::ValuesIn(kEveryPage), ::testing::ValuesIn(kSizes)),
                         [](const auto& info) {
                             return pageCaseName(std::get<0>(info.param).name, std::get<1>(info.param).name);
                         });

} // namespace
} // namespace kivo::test
