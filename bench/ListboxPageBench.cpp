// The list box comparison page expanding a folder of 2,000 files into the kit's list, each row with
// its 16-point icon, and the list painted. Goal: under 200 ms. The yardstick in the same rounds: a
// QTreeWidget filled from QDir with QFileIconProvider's icons, painted.

#include "bench/OnScreen.h"
#include "bench/ShownPage.h"
#include "demo/pages/files/pageListboxDemo.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/rendo/files/FolderItem.h"

#include <QApplication>
#include <QDir>
#include <QFileIconProvider>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

constexpr int kFiles = 2000;
constexpr int kListboxWidth = 600;
constexpr int kListboxHeight = 600;

// A folder of files of a few types, so icons of several kinds are looked up.
std::filesystem::path folderOfFiles() {
    const auto folder = std::filesystem::temp_directory_path() / "kivo-listbox-bench";
    std::filesystem::create_directories(folder);
    const char* extensions[] = { ".txt", ".png", ".pdf", ".c", ".html" };
    for (int index = 0; index < kFiles; ++index)
        std::ofstream(folder / ("file" + std::to_string(index) + extensions[index % 5])) << index;
    return folder;
}

void expandFolderOf2000Files(benchmark::State& state) {
    const auto folder = folderOfFiles();
    bench::ShownPage<pageListboxDemo> shown(kListboxWidth, kListboxHeight);
    if (!shown.exposed()) {
        state.SkipWithError("the window was never exposed");
        return;
    }
    const auto& list = shown.page().lbComparisonVq();
    list->setRowTagAt(1, rendo::New<rendo::FolderItem>(folder.string()));
    QTreeWidget tree;
    tree.setGeometry(700, 40, kListboxWidth, kListboxHeight);
    tree.show();
    bench::waitUntilExposed(&tree);
    QFileIconProvider icons;
    bench::InterleavedRounds rounds(state, shown.topLevel(), &tree);
    rounds.run(
        [&] {
            objc::AutoreleasePool pool;
            // Collapsed first, as the yardstick is cleared first: each side's round starts from the
            // list the last one left and is timed until the folder's files have painted.
            list->setExpanded(1, false);
            list->setExpanded(1, true);
            bench::widgetOf(list)->repaint();
        },
        [&] {
            tree.clear();
            const QFileInfoList entries =
                QDir(QString::fromStdString(folder.string())).entryInfoList(QDir::Files);
            for (const QFileInfo& entry : entries) {
                auto* item = new QTreeWidgetItem(&tree, QStringList { entry.fileName() });
                item->setIcon(0, icons.icon(entry));
            }
            tree.repaint();
        });
    rounds.report("kit list", "QTreeWidget");
    state.counters["rows"] = kFiles;
    std::filesystem::remove_all(folder);
}
BENCHMARK(expandFolderOf2000Files)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

} // namespace
