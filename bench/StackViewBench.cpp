// The stack view over many rows, in a shown window, offscreen. Each row is a row container holding
// one label. Goals: a layout pass and a scroll step over 200 rows under 8 ms each; building and
// showing 10,000 rows in at most half the time a Qt scroll area with a column of 10,000 labels takes
// (measured here as well); a scroll step at 10,000 rows under 4 ms. A scroll step is one position
// assignment, which places the rows, plus the paint that follows.

#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "kit/stackview/VqStackView.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/ui/Window.h"
#include "platform/rendo/ui/controls/Label.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

constexpr int kRowHeight = 24;

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

rendo::Ref<VqStackViewItem> labelledRow(int index) {
    auto row = rendo::New<VqStackViewItem>();
    row->setHeight(kRowHeight);
    auto label = rendo::New<rendo::Label>();
    label->setLeft(8);
    label->setTop(4);
    label->setWidth(200);
    label->setHeight(16);
    label->setText("Row " + std::to_string(index));
    row->AddControl(label);
    return row;
}

// A window with a stack view of `rows` rows, shown and laid out.
class ShownStack {
public:
    explicit ShownStack(int rows) {
        Foundation::init();
        AppKit::init();
        rendo::Application::registerInstance(m_app);
        // Layout passes and scrolling are measured without animation.
        objc::send<void>(Foundation::NSUserDefaultsStandard(), "setBool:forKey:"_sel, BOOL(YES),
                         Foundation::NSString("animationDisabledForThisApplication"));
        m_window->setBounds(rendo::New<rendo::Rect>(40, 40, 400, 628));
        m_stack->setHeight(600);
        m_stack->defaultRowHeight = kRowHeight;
        m_window->AddControl(m_stack);
        for (int index = 0; index < rows; ++index)
            m_stack->append(labelledRow(index), false);
        m_window->Show();
        settle();
    }
    ~ShownStack() {
        m_window->closeForQuit();
        rendo::Application::registerInstance(nullptr);
    }

    // Runs the event loop until the pending pass has run, then paints what it moved.
    void settle() {
        while (m_stack->awaitingLayoutUpdate() > 0)
            QCoreApplication::processEvents();
        paint();
    }
    void paint() { cocoa::widgetOfWindow(objc::toId(m_window->Handle()))->repaint(); }

    VqStackView& stack() { return *m_stack; }

private:
    // Drained last, while the application still exists: closing the window autoreleases what
    // must go with it, as a turn of the event loop would drain it.
    objc::AutoreleasePool m_closing;
    rendo::Ref<rendo::Application> m_app = rendo::New<rendo::Application>();
    rendo::Ref<rendo::Window> m_window = rendo::New<rendo::Window>();
    rendo::Ref<VqStackView> m_stack = rendo::New<VqStackView>();
};

void layoutPassOver200Rows(benchmark::State& state) {
    ShownStack shown(200);
    int step = 0;
    for (auto _ : state) {
        // A height change of the first row moves every row below it.
        shown.stack().item(0)->setHeight(kRowHeight + (++step % 2), false);
        const auto start = std::chrono::steady_clock::now();
        shown.stack().updateLayoutInternal(false, nullptr, "bench");
        shown.paint();
        state.SetIterationTime(secondsSince(start));
    }
}
BENCHMARK(layoutPassOver200Rows)->UseManualTime()->Unit(benchmark::kMillisecond);

void scrollStep(benchmark::State& state) {
    ShownStack shown(int(state.range(0)));
    double position = 0;
    for (auto _ : state) {
        position = position == 0 ? 37 : 0;
        const auto start = std::chrono::steady_clock::now();
        shown.stack().setScrollPosition(position);
        shown.paint();
        state.SetIterationTime(secondsSince(start));
    }
}
BENCHMARK(scrollStep)->Arg(200)->Arg(10'000)->UseManualTime()->Unit(benchmark::kMillisecond);

// From nothing to the first laid-out, painted window.
void buildAndShow10000Rows(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        {
            ShownStack shown(10'000);
            state.SetIterationTime(secondsSince(start));
        }
    }
}
BENCHMARK(buildAndShow10000Rows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The yardstick: a Qt scroll area holding a column of 10,000 labels, built and shown.
void qtScrollAreaWith10000Labels(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        {
            QScrollArea area;
            auto* column = new QWidget;
            auto* layout = new QVBoxLayout(column);
            for (int index = 0; index < 10'000; ++index)
                layout->addWidget(new QLabel("Row " + QString::number(index)));
            area.setWidget(column);
            area.resize(400, 600);
            area.show();
            QCoreApplication::processEvents();
            area.repaint();
            state.SetIterationTime(secondsSince(start));
        }
    }
}
BENCHMARK(qtScrollAreaWith10000Labels)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
