#pragma once

// A framework window shown on screen for a benchmark that measures until painted: the kit started,
// an application registered while the window lives, and the window waited on until exposed. A page
// fills it with ShownPage, a list box of its own with ShownListbox; other benchmarks add their
// controls before show(). Every benchmark that shows the framework's windows shows them through here.

#include "bench/OnScreen.h"
#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationClasses.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/appkit/views/WidgetPlacement.h"
#include "platform/objc/Types.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/ui/RectControl.h"
#include "platform/rendo/ui/Window.h"

#include <QWidget>

#include <algorithm>
#include <string>

namespace bench {

// The widget Qt paints for a control.
inline QWidget* widgetOf(const rendo::Ref<rendo::RectControl>& control) {
    return cocoa::widgetOfView(control->nativeView());
}

// A window at (40, 40) of the given size, not yet shown. Windows built one after another (as
// bench::Built does) each have an application of their own and give the one before back when they go.
class ShownWindow {
public:
    ShownWindow(int width, int height) {
        Foundation::init();
        AppKit::init();
        m_previousApp = rendo::Application::instance();
        rendo::Application::registerInstance(m_app);
        m_window->setBounds(rendo::New<rendo::Rect>(40, 40, width, height));
    }
    ~ShownWindow() {
        m_window->closeForQuit();
        rendo::Application::registerInstance(m_previousApp);
    }
    ShownWindow(const ShownWindow&) = delete;
    ShownWindow& operator=(const ShownWindow&) = delete;

    // Shows the window and runs the event loop until it is exposed.
    void show() {
        m_window->Show();
        m_exposed = waitUntilExposed(topLevel());
    }
    bool exposed() const { return m_exposed; }
    // Paints the whole window at once, as its next update would.
    void paint() { topLevel()->repaint(); }
    // What the window's next update does, at once, after views have moved: the widgets follow their
    // frames, then Qt paints.
    void placeAndPaint() {
        cocoa::appkit::placeWidgetsNow();
        paint();
    }
    QWidget* topLevel() const { return cocoa::widgetOfWindow(objc::toId(m_window->Handle())); }
    const rendo::Ref<rendo::Window>& window() const { return m_window; }

private:
    rendo::Ref<rendo::Application> m_previousApp;
    rendo::Ref<rendo::Application> m_app = rendo::New<rendo::Application>();
    rendo::Ref<rendo::Window> m_window = rendo::New<rendo::Window>();
    bool m_exposed { false };
};

// A page of class P filling a shown window, closed before the window, as the main window does.
template <class P> class ShownPage : public ShownWindow {
public:
    ShownPage(int width, int height)
        : ShownWindow(width, height) {
        m_page->EmbedWithin(window(), 0, 0, width, height);
        show();
    }
    ~ShownPage() { m_page->close(); }

    P& page() { return *m_page; }

private:
    rendo::Ref<P> m_page = rendo::New<P>();
};

// A list box of class L at (10, 10) in a shown window, for benchmarks that paint its visible rows:
// the benchmark fills the list, then shows it, and paint() does at once what the window's next
// update of the list would. `cells` is the benchmark's count of the cells it painted.
template <class L> class ShownListbox : public ShownWindow {
public:
    ShownListbox(int width, int height)
        : ShownWindow(width + 20, height + 40) {
        list->setLeft(10);
        list->setTop(10);
        list->setWidth(width);
        list->setHeight(height);
    }

    void show() {
        window()->AddControl(list);
        ShownWindow::show();
    }
    void paint() { widgetOf(list)->repaint(); }

    // Reports the cells each paint drew and fails the run when a paint drew fewer than `inSight`
    // (a list that was not shown, or drew less than it shows), rather than reporting a figure.
    void requireCellsPerPaint(benchmark::State& state, std::int64_t inSight) const {
        const std::int64_t paints = std::max<std::int64_t>(state.iterations(), 1);
        state.counters["cells per paint"] = double(cells) / double(paints);
        if (cells < inSight * paints)
            state.SkipWithError(("the list drew " + std::to_string(cells) + " cells in " +
                                 std::to_string(paints) + " paints, fewer than the " +
                                 std::to_string(inSight) + " in sight each")
                                    .c_str());
    }

    std::int64_t cells = 0;
    rendo::Ref<L> list = rendo::New<L>();
};

} // namespace bench
