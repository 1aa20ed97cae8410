// The list box comparison page expanding a folder of 2,000 files into the kit's list, each row with
// its 16-point icon, and the list painted. Goal: under 200 ms. The yardstick in the same rounds: a
// QTreeWidget filled from QDir with QFileIconProvider's icons, painted.

#include "bench/OnScreen.h"
#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationClasses.h"
#include "demo/pages/files/pageListboxDemo.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/ui/Window.h"

#include <QApplication>
#include <QDir>
#include <QFileIconProvider>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

constexpr int kFiles = 2000;
constexpr int kWidth = 600;
constexpr int kHeight = 600;

// A folder of files of a few types, so icons of several kinds are looked up.
std::filesystem::path folderOfFiles() {
    const auto folder = std::filesystem::temp_directory_path() / "kivo-listbox-bench";
    std::filesystem::create_directories(folder);
    const char* extensions[] = { ".txt", ".png", ".pdf", ".c", ".html" };
    for (int index = 0; index < kFiles; ++index)
        std::ofstream(folder / ("file" + std::to_string(index) + extensions[index % 5])) << index;
    return folder;
}

class ShownPage {
public:
    ShownPage() {
        Foundation::init();
        AppKit::init();
        rendo::Application::registerInstance(m_app);
        m_window->setBounds(rendo::New<rendo::Rect>(40, 40, kWidth, kHeight));
        m_page->EmbedWithin(m_window, 0, 0, kWidth, kHeight);
        m_window->Show();
        m_exposed = bench::waitUntilExposed(topLevel());
    }
    ~ShownPage() {
        m_page->close();
        m_window->closeForQuit();
        rendo::Application::registerInstance(nullptr);
    }

    bool exposed() const { return m_exposed; }
    QWidget* topLevel() { return cocoa::widgetOfWindow(objc::toId(m_window->Handle())); }
    const rendo::Ref<pageListboxDemo>& page() const { return m_page; }
    void paintList() { cocoa::widgetOfView(m_page->lbComparisonVq()->nativeView())->repaint(); }

private:
    rendo::Ref<rendo::Application> m_app = rendo::New<rendo::Application>();
    rendo::Ref<rendo::Window> m_window = rendo::New<rendo::Window>();
    rendo::Ref<pageListboxDemo> m_page = rendo::New<pageListboxDemo>();
    bool m_exposed { false };
};

void expandFolderOf2000Files(benchmark::State& state) {
    const auto folder = folderOfFiles();
    ShownPage shown;
    if (!shown.exposed()) {
        state.SkipWithError("the window was never exposed");
        return;
    }
    const auto& list = shown.page()->lbComparisonVq();
    list->setRowTagAt(1, rendo::New<rendo::FolderItem>(folder.string()));
    QTreeWidget tree;
    tree.setGeometry(700, 40, kWidth, kHeight);
    tree.show();
    bench::waitUntilExposed(&tree);
    QFileIconProvider icons;
    bench::InterleavedRounds rounds(state);
    rounds.run(
        [&] {
            objc::AutoreleasePool pool;
            list->setExpanded(1, true);
            shown.paintList();
            list->setExpanded(1, false);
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
