// The native views the kit's canvases host go with their canvas: a window holding one of each,
// closed and let go, leaves none of their Qt widgets behind (a process showing many pages in turn
// would otherwise keep every one until exit).

#include "bridge/hooks/RendoCanvasDelegates.h"
#include "kit/native/NSColorWell.h"
#include "kit/native/NSSearchField.h"
#include "kit/native/VqDestructiveButton.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/objc/AutoreleasePool.h"
#include "tests/kit/native/NativeTest.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace kivo::test {

TEST_F(NativeTest, AClosedWindowLeavesNoWidgetOfItsHostedViews) {
    RendoCanvasDelegates::init();
    std::vector<std::pair<std::string, QPointer<QWidget>>> widgets;
    {
        // What the window's life autoreleased goes with it, not with the test's own pool.
        objc::AutoreleasePool pool;
        auto shown = rendo::New<rendo::Window>();
        const std::pair<std::string, rendo::Ref<rendo::RectControl>> controls[] = {
            { "search field", placeControl<KIVO::NSSearchField>(shown, 10, 10, 200, 22) },
            { "colour well", placeControl<KIVO::NSColorWell>(shown, 10, 40, 44, 24) },
            { "destructive button", placeControl<VqDestructiveButton>(shown, 10, 80, 90, 22) },
        };
        shown->Show();
        processEvents();
        for (const auto& [name, control] : controls)
            for (id hosted : subviewsOf(viewOf(control)))
                widgets.emplace_back(name, cocoa::widgetOfView(hosted));
        shown->close();
    }
    ASSERT_EQ(widgets.size(), 3u);
    const auto allGone = [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return std::ranges::none_of(widgets, [](const auto& entry) { return bool(entry.second); });
    };
    EXPECT_TRUE(runUntil(allGone, std::chrono::seconds(5)));
    for (const auto& [name, widget] : widgets)
        EXPECT_FALSE(widget) << "the " << name << "'s widget is left behind";
}

} // namespace kivo::test
