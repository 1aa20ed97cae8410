// The files page's report. Goal: the report on "/" (a volume root: every item and volume key, and
// the folder's size given up after its short walk) under 50 ms, until painted in a text area, beside
// a Qt yardstick in the same rounds: a text edit filled with QFileInfo's and QStorageInfo's facts.

#include "bench/OnScreen.h"
#include "bench/ShownPage.h"
#include "bridge/core/OSVersionFlags.h"
#include "demo/pages/files/FileInfoReport.h"
#include "platform/objc/AutoreleasePool.h"

#include <QDateTime>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTextEdit>
#include <benchmark/benchmark.h>

namespace {

constexpr int kReportWidth = 500;
constexpr int kReportHeight = 700;

// The report's text area filling a shown window.
class ShownReport final : public bench::ShownWindow {
public:
    ShownReport()
        : ShownWindow(kReportWidth, kReportHeight) {
        m_area->setLeft(0);
        m_area->setTop(0);
        m_area->setWidth(kReportWidth);
        m_area->setHeight(kReportHeight);
        m_area->setMultiline(true);
        window()->AddControl(m_area);
        show();
    }

    void report(const rendo::Ref<rendo::FolderItem>& item) {
        m_area->setText("");
        demo::updateFileInfo(item, m_area);
        paint();
    }

private:
    rendo::Ref<rendo::TextArea> m_area = rendo::New<rendo::TextArea>();
};

class QtReport final : public QTextEdit {
public:
    QtReport() {
        resize(kReportWidth, kReportHeight);
        show();
        m_exposed = bench::waitUntilExposed(this);
    }
    bool exposed() const { return m_exposed; }
    void report(const QString& path) {
        const QFileInfo file(path);
        const QStorageInfo volume(path);
        QStringList rows { "Name: \t" + file.fileName(),
                           "Where: \t" + file.absoluteFilePath(),
                           "Modified:\t" + file.lastModified().toString(),
                           QString("Access: \t%1 %2 %3")
                               .arg(file.isReadable())
                               .arg(file.isWritable())
                               .arg(file.isExecutable()),
                           "VolumeName\t" + volume.name(),
                           "VolumeFormat\t" + QString(volume.fileSystemType()),
                           QString("VolumeTotalCapacity\t%1").arg(volume.bytesTotal()),
                           QString("VolumeAvailableCapacity\t%1").arg(volume.bytesAvailable()),
                           QString("VolumeIsReadOnly\t%1").arg(volume.isReadOnly()) };
        setPlainText(rows.join('\n'));
        repaint();
    }

private:
    bool m_exposed { false };
};

void filesReportOfTheRoot(benchmark::State& state) {
    objc::AutoreleasePool pool;
    KIVO::operatingSystemisAtLeastBigSur = true;
    ShownReport shown;
    QtReport yardstick;
    if (!shown.exposed() || !yardstick.exposed())
        return state.SkipWithError("a window was never exposed");
    const auto root = rendo::New<rendo::FolderItem>("/");
    bench::InterleavedRounds rounds(state, shown.topLevel(), &yardstick);
    rounds.run(
        [&] {
            objc::AutoreleasePool round;
            shown.report(root);
        },
        [&] { yardstick.report("/"); });
    rounds.report("report of /", "Qt report of /");
}
BENCHMARK(filesReportOfTheRoot)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
