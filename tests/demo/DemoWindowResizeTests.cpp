// The main window resized as the window manager resizes it (resize events from the platform): every
// size from its minimum upward lays out and repaints the sidebar and the page, checked on the
// rendered window, and every view comes back where it stood.

#include "tests/demo/DemoWindowTest.h"
#include "tests/demo/EveryPage.h"
#include "tests/support/RenderWindow.h"
#include "tests/ui/WindowInput.h"

#include "platform/objc/ObjC.h"

#include <QWindow>

#include <map>
#include <string>
#include <vector>

namespace kivo::test {
namespace {

class DemoWindowResizeTest : public DemoWindowTest {
protected:
    // Resizes the window's Qt window, as the window manager does, and lets the news arrive.
    static void resizeFromPlatform(const rendo::Ref<rendo::Window>& window, QSize size) {
        qtWindow(window)->resize(size);
        processEvents();
    }
    // Pixels of the rectangle (window points from its top left) darker than the window's light
    // backgrounds: text, icons, badges.
    static int inkIn(const QImage& image, const QRect& rect) {
        int ink = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                ink += qGray(image.pixel(x, y)) < 128;
        return ink;
    }
    static std::string describe(NSRect r) {
        return QString("%1,%2 %3x%4")
            .arg(r.origin.x)
            .arg(r.origin.y)
            .arg(r.size.width)
            .arg(r.size.height)
            .toStdString();
    }
    // The view and its superviews with their frames, for failure messages.
    static std::string describeChain(id view) {
        std::string chain;
        for (; view; view = objc::send<id>(view, "superview"_sel))
            chain += std::string(object_getClassName(view)) + " " +
                     describe(objc::send<NSRect>(view, "frame"_sel)) + " < ";
        return chain;
    }
    // The frame of every view in sight from `view` down.
    static void collectFrames(id view, std::map<id, NSRect>& frames) {
        if (objc::send<BOOL>(view, "isHidden"_sel))
            return;
        frames[view] = objc::send<NSRect>(view, "frame"_sel);
        id subviews = objc::send<id>(view, "subviews"_sel);
        for (NSUInteger i = 0; i < objc::send<NSUInteger>(subviews, "count"_sel); ++i)
            collectFrames(objc::send<id>(subviews, "objectAtIndex:"_sel, i), frames);
    }
};

TEST_F(DemoWindowResizeTest, EverySizeFromTheMinimumUpLaysOutAndPaintsTheSidebarAndThePage) {
    auto window = openWindow(true);
    ASSERT_TRUE(runUntil([&] { return qtWindow(window)->isExposed(); }));
    showPage(*window, demoPageID::information);
    processEvents();
    const QSize designed = qtWindow(window)->size();
    const QSize minimum = qtWindow(window)->minimumSize();
    const QRect sidebarRows(10, 120, 180, 500);
    const QRect page(240, 120, 540, 500);
    const QImage first = renderWindow(window);
    ASSERT_GT(inkIn(first, sidebarRows), 500);
    for (const QSize between : { QSize(100, 100), minimum, QSize(300, 200), QSize(designed.width(), 90) }) {
        resizeFromPlatform(window, between);
        resizeFromPlatform(window, designed);
        const QImage back = renderWindow(window);
        EXPECT_GT(inkIn(back, sidebarRows), inkIn(first, sidebarRows) * 9 / 10)
            << "the sidebar's rows after " << between.width() << " x " << between.height();
        EXPECT_GE(inkIn(back, page), inkIn(first, page) * 9 / 10)
            << "the page after " << between.width() << " x " << between.height();
    }
}

// Locked edges move a view by what the window grew or shrank; a length that could not go below
// zero while the window shrank comes back in full when it grows again.
TEST_F(DemoWindowResizeTest, EveryViewStandsWhereItStoodAfterTheWindowGoesToItsSmallestAndBack) {
    auto window = openWindow(true);
    ASSERT_TRUE(runUntil([&] { return qtWindow(window)->isExposed(); }));
    const QSize designed = qtWindow(window)->size();
    id content = objc::send<id>(objc::toId(window->Handle()), "contentView"_sel);
    renderWindow(window);
    std::map<id, NSRect> before;
    collectFrames(content, before);
    for (const QSize step : { QSize(600, 400), QSize(100, 100), QSize(400, 300), designed })
        resizeFromPlatform(window, step);
    std::map<id, NSRect> after;
    collectFrames(content, after);
    for (const auto& [view, frame] : before) {
        if (after.contains(view)) {
            EXPECT_EQ(describe(after[view]), describe(frame)) << describeChain(view);
        }
    }
}

// Grown and shrunk again, the window showed the Controls page where it had been centred in the larger
// window (from x 301, its right column cut), and after another page and back from x 242. After any
// sequence of sizes a page lies as it does in a window opened at the last size: the page area's pixels
// are those of such a window.
TEST_F(DemoWindowResizeTest, APageLiesAsInAWindowOpenedAtItsLastSize) {
    struct resizeCase {
        const char* name;
        std::vector<QSize> sizes;
        bool anotherPageAndBack;
    };
    const QSize last(521, 421);
    const resizeCase cases[] = {
        { "grown, then shrunk", { QSize(1151, 872), last }, false },
        { "grown further, then shrunk", { QSize(1151, 872), QSize(1400, 1000), last }, false },
        { "shrunk at once", { last }, false },
        { "shrunk, then another page and back", { QSize(1151, 872), last }, true },
    };
    const auto pageArea = [](const rendo::Ref<demoWindow>& window, const QImage& picture) {
        return shownRect(window->scrollViewOnPagePanel()->nativeView(), picture);
    };
    const auto settled = [](const rendo::Ref<demoWindow>& window) {
        return waitUntilSettled(cocoa::widgetOfWindow(objc::toId(window->Handle())));
    };
    const auto settledPicture = [&](const rendo::Ref<demoWindow>& window) {
        EXPECT_TRUE(settled(window));
        return renderWindow(window);
    };

    auto opened = openWindow();
    opened->setWidth(last.width());
    opened->setHeight(last.height());
    opened->Show();
    showPage(*opened, demoPageID::controls);
    const QImage expected = settledPicture(opened);
    const QRect area = pageArea(opened, expected);
    ASSERT_GT(area.width(), 200);
    opened->close();

    for (const resizeCase& resize : cases) {
        SCOPED_TRACE(resize.name);
        auto window = openWindow(true);
        showPage(*window, demoPageID::controls);
        ASSERT_TRUE(settled(window));
        for (const QSize size : resize.sizes)
            resizeFromPlatform(window, size);
        if (resize.anotherPageAndBack) {
            showPage(*window, demoPageID::labels);
            ASSERT_TRUE(settled(window));
            showPage(*window, demoPageID::controls);
        }
        const QImage shown = settledPicture(window);
        ASSERT_EQ(shown.size(), expected.size());
        ASSERT_EQ(pageArea(window, shown), area);
        int differing = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                differing += shown.pixel(x, y) != expected.pixel(x, y);
        EXPECT_LE(differing, area.width() * area.height() / 200)
            << "pixels of the page area unlike a window opened at " << last.width() << " x " << last.height();
        window->close();
    }
}

} // namespace
} // namespace kivo::test
