// The flex view's layout pass, in a shown window, offscreen: items of 64 × 64 points under ten
// headers, one plain pass per run with the view's width alternating by 80 points, so that every
// row flows again. Goals: a linear fit (O(N)) and at most 2 ms at 10,000 items; Qt's own list view
// in icon mode takes 2.74 ms to relayout 10,000 items on the build machine (measured here as well).

#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "kit/flexview/VqFlexView.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/ui/Window.h"

#include <QApplication>
#include <QListView>
#include <QStandardItemModel>
#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kItemSide = 64;
constexpr int kHeaders = 10;
constexpr int kNarrow = 800;
constexpr int kWidthStep = 80;

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A window with a flex view of `count` items, a header before each tenth of them, shown and laid out.
class ShownFlexView {
public:
    explicit ShownFlexView(int count) {
        Foundation::init();
        AppKit::init();
        rendo::Application::registerInstance(m_app);
        m_window->setBounds(rendo::New<rendo::Rect>(40, 40, kNarrow + kWidthStep + 20, 628));
        m_flex->setWidth(kNarrow);
        m_flex->setHeight(600);
        m_window->AddControl(m_flex);
        m_flex->cellSpacingHorizontal = 4;
        m_flex->cellSpacingVertical = 4;
        for (int index = 0; index < count; ++index) {
            if (index % (count / kHeaders) == 0)
                m_flex->append(made(kNarrow, 24, true));
            m_flex->append(made(kItemSide, kItemSide, false));
        }
        m_window->Show();
        while (m_flex->awaitingLayoutUpdate() > 0)
            QCoreApplication::processEvents();
    }
    ~ShownFlexView() {
        m_window->closeForQuit();
        rendo::Application::registerInstance(nullptr);
    }

    // The other of the two widths; the pass that follows flows every row again.
    void alternateWidth() {
        m_wide = !m_wide;
        m_flex->setWidth(kNarrow + (m_wide ? kWidthStep : 0));
    }
    VqFlexView& flex() { return *m_flex; }

private:
    static rendo::Ref<VqFlexViewItem> made(int width, int height, bool header) {
        auto item = rendo::New<VqFlexViewItem>();
        item->setWidth(width);
        item->setHeight(height);
        item->setIsHeaderRow(header);
        return item;
    }

    rendo::Ref<rendo::Application> m_app = rendo::New<rendo::Application>();
    rendo::Ref<rendo::Window> m_window = rendo::New<rendo::Window>();
    rendo::Ref<VqFlexView> m_flex = rendo::New<VqFlexView>();
    bool m_wide { false };
};

void flexViewLayoutPass(benchmark::State& state) {
    // The window's close autoreleases what must go while the application still exists.
    objc::AutoreleasePool closing;
    ShownFlexView shown(int(state.range(0)));
    for (auto _ : state) {
        // The pass autoreleases the headers it brings to the front, as a turn of the event loop would.
        objc::AutoreleasePool pool;
        shown.alternateWidth();
        const auto start = std::chrono::steady_clock::now();
        shown.flex().updateLayoutInternal(false);
        state.SetIterationTime(secondsSince(start));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(flexViewLayoutPass)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oAuto);

// Qt's list view in icon mode, wrapping 10,000 items of 64 × 64 points, relaid out at the two
// widths in turn.
void qtListViewIconModeRelayout(benchmark::State& state) {
    QStandardItemModel model;
    for (int index = 0; index < 10000; ++index) {
        auto* row = new QStandardItem(QString::number(index));
        row->setSizeHint(QSize(kItemSide, kItemSide));
        model.appendRow(row);
    }
    QListView view;
    view.setViewMode(QListView::IconMode);
    view.setResizeMode(QListView::Adjust);
    view.setSpacing(4);
    view.setModel(&model);
    view.resize(kNarrow, 600);
    view.show();
    QCoreApplication::processEvents();
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        view.resize(kNarrow + (wide ? kWidthStep : 0), 600);
        const auto start = std::chrono::steady_clock::now();
        view.doItemsLayout();
        state.SetIterationTime(secondsSince(start));
    }
}
BENCHMARK(qtListViewIconModeRelayout)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
