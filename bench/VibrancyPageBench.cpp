// The vibrancy page. Goal: a theme change (the effect control's view given Dark Aqua, then the
// system's theme again) under 16 ms, measured until painted, beside a Qt yardstick in the same
// rounds: a window of the same kinds of controls whose palette turns dark and light.

#include "bench/OnScreen.h"
#include "bench/ShownPage.h"
#include "bridge/hooks/RendoCanvasDelegates.h"
#include "demo/pages/appearance/pageVibrancy.h"
#include "platform/objc/AutoreleasePool.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <benchmark/benchmark.h>

namespace {

constexpr int kVibrancyWidth = 600;
constexpr int kVibrancyHeight = 400;
constexpr std::int64_t kSystemRow = 0;
constexpr std::int64_t kDarkAquaRow = 3;

// Labels, a slider, a search field, buttons, a menu and options, as the page holds them.
class QtSamplePage final : public QWidget {
public:
    QtSamplePage() {
        resize(kVibrancyWidth, kVibrancyHeight);
        auto* grid = new QGridLayout(this);
        for (int row = 0; row < 4; ++row)
            grid->addWidget(new QLabel(QStringLiteral("Label Color"), this), row, 0);
        grid->addWidget(new QSlider(Qt::Horizontal, this), 4, 0);
        grid->addWidget(new QLineEdit(this), 5, 0);
        grid->addWidget(new QPushButton(QStringLiteral("Button"), this), 6, 0);
        grid->addWidget(new QPushButton(QStringLiteral("Button"), this), 6, 1);
        auto* menu = new QComboBox(this);
        menu->addItems({ QStringLiteral("One"), QStringLiteral("Two") });
        grid->addWidget(menu, 6, 2);
        for (int row = 0; row < 3; ++row)
            grid->addWidget(new QCheckBox(QStringLiteral("Option"), this), row, 3);
        show();
        m_exposed = bench::waitUntilExposed(this);
    }
    bool exposed() const { return m_exposed; }

private:
    bool m_exposed { false };
};

void vibrancyThemeChange(benchmark::State& state) {
    objc::AutoreleasePool pool;
    RendoCanvasDelegates::init();
    bench::ShownPage<pageVibrancy> shown(kVibrancyWidth, kVibrancyHeight);
    QtSamplePage yardstick;
    if (!shown.exposed() || !yardstick.exposed())
        return state.SkipWithError("a window was never exposed");
    const auto& themes = shown.page().tbThemeSelector();
    const QPalette light = yardstick.palette();
    QPalette dark = light;
    dark.setColor(QPalette::Window, Qt::black);
    dark.setColor(QPalette::WindowText, Qt::white);
    bool darkNext = true;
    bench::InterleavedRounds rounds(state, shown.topLevel(), &yardstick);
    rounds.run(
        [&] {
            themes->setListIndex(darkNext ? kDarkAquaRow : kSystemRow);
            darkNext = !darkNext;
            shown.paint();
        },
        [&] {
            yardstick.setPalette(darkNext ? light : dark);
            yardstick.repaint();
        });
    rounds.report("vibrancy theme change", "Qt palette change");
}
BENCHMARK(vibrancyThemeChange)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
