// The icons page. Goal: one updateSymbol with "Colorize" on, as each keystroke in a name box runs it,
// under 4 ms, measured until the previews are painted, beside a Qt yardstick in the same rounds: a
// line edit whose icon is tinted and shown on two buttons, two labels and a combo box row.

#include "bench/OnScreen.h"
#include "bench/ShownPage.h"
#include "bridge/core/OSVersionFlags.h"
#include "demo/pages/icons/pageIcons.h"
#include "platform/objc/AutoreleasePool.h"

#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

namespace {

constexpr int kIconsWidth = 434;
constexpr int kIconsHeight = 300;

// A theme icon tinted at each change of the name and shown on every preview.
class QtIconsPage final : public QWidget {
public:
    QtIconsPage() {
        resize(kIconsWidth, kIconsHeight);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_name = new QLineEdit(this));
        for (auto& button : m_buttons)
            layout->addWidget(button = new QPushButton("Button", this));
        for (auto& label : m_labels)
            layout->addWidget(label = new QLabel(this));
        layout->addWidget(m_row = new QComboBox(this));
        m_row->addItem("PopupMenu");
        show();
        m_exposed = bench::waitUntilExposed(this);
    }
    bool exposed() const { return m_exposed; }

    void setName(const QString& name) {
        m_name->setText(name);
        QImage image = QIcon::fromTheme(name, QIcon::fromTheme("folder")).pixmap(32, 32).toImage();
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter tint(&image);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(image.rect(), Qt::red);
        tint.end();
        const QPixmap pixmap = QPixmap::fromImage(image);
        for (auto* button : m_buttons)
            button->setIcon(pixmap);
        for (auto* label : m_labels)
            label->setPixmap(pixmap);
        m_row->setItemIcon(0, QIcon(pixmap.scaled(16, 16, Qt::KeepAspectRatio)));
        repaint();
    }

private:
    QLineEdit* m_name;
    std::array<QPushButton*, 2> m_buttons {};
    std::array<QLabel*, 2> m_labels {};
    QComboBox* m_row;
    bool m_exposed { false };
};

void iconsPageColouredKeystroke(benchmark::State& state) {
    objc::AutoreleasePool pool;
    KIVO::operatingSystemisAtLeastBigSur = true;
    KIVO::operatingSystemisAtLeastMojave = true;
    bench::ShownPage<pageIcons> shown(kIconsWidth, kIconsHeight);
    QtIconsPage yardstick;
    if (!shown.exposed() || !yardstick.exposed())
        return state.SkipWithError("a window was never exposed");
    shown.page().colorizeSymbol()->setValue(true);
    const char* names[] = { "bell", "folder", "info.circle", "exclamationmark.triangle" };
    std::size_t at = 0;
    bench::InterleavedRounds rounds(state, shown.topLevel(), &yardstick);
    rounds.run(
        [&] {
            at = (at + 1) % std::size(names);
            objc::AutoreleasePool round;
            shown.page().symbolName()->setText(names[at]);
            shown.paint();
        },
        [&] { yardstick.setName(names[at]); });
    rounds.report("coloured keystroke", "Qt coloured keystroke");
}
BENCHMARK(iconsPageColouredKeystroke)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
