// Files on the clipboard and in drags, as another program sees and gives them.

#include "kit/util/ClipboardFiles.h"
#include "platform/rendo/core/TextFunctions.h"
#include "platform/rendo/ui/listbox/Listbox.h"
#include "tests/kit/KitTest.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

#include <fstream>

namespace kivo::test {
namespace {

using rendo::FolderItem;
using rendo::New;
using rendo::Ref;

class ClipboardFilesTest : public KitTest {
protected:
    ClipboardFilesTest() { QGuiApplication::clipboard()->clear(); }

    static Ref<FolderItem> fileNamed(const std::string& name) {
        const auto path = folder() / name;
        std::ofstream(path) << "x";
        return New<FolderItem>(rendo::String(path.string()));
    }
    static void putOnClipboard(const QList<QUrl>& urls, const QString& text = {}) {
        auto* data = new QMimeData;
        if (!urls.isEmpty())
            data->setUrls(urls);
        if (!text.isEmpty())
            data->setText(text);
        QGuiApplication::clipboard()->setMimeData(data);
    }
    static std::vector<std::string> pathsOf(const std::vector<Ref<FolderItem>>& files) {
        std::vector<std::string> paths;
        for (const auto& file : files)
            paths.push_back(file->NativePath().str());
        return paths;
    }

    Ref<rendo::Clipboard> clipboard = New<rendo::Clipboard>();
};

// Other programs get the file as a URL list and its name as text, in UTF-8 and in UTF-16.
TEST_F(ClipboardFilesTest, OneFileTravelsAsAURLAndItsName) {
    const auto file = fileNamed("Résumé final.txt");
    KIVO::setFolderitem(clipboard, file);
    const QMimeData* shown = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(shown, nullptr);
    const QList<QUrl> urls = shown->urls();
    ASSERT_EQ(urls.size(), 1);
    EXPECT_EQ(urls[0].toLocalFile().toStdString(), file->NativePath().str());
    EXPECT_TRUE(shown->data("text/uri-list").contains("R%C3%A9sum%C3%A9%20final.txt"));
    EXPECT_EQ(QString::fromUtf8(shown->data("text/plain;charset=utf-8")), "Résumé final.txt");
    const QByteArray utf16 = shown->data("text/plain;charset=utf-16");
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(utf16.data()), utf16.size() / 2),
              "Résumé final.txt");
    EXPECT_EQ(shown->text(), "Résumé final.txt") << "pasting into a text field gives the name";
    EXPECT_TRUE(KIVO::folderitemAvailable(clipboard));
    EXPECT_EQ(KIVO::folderitem(clipboard)->NativePath(), file->NativePath());
}

TEST_F(ClipboardFilesTest, TextOrAWebLinkIsNoFile) {
    struct Case {
        const char* name;
        QList<QUrl> urls;
        QString text;
    } cases[] = {
        { "only text", {}, "hello" },
        { "a web link", { QUrl("https://host/etc/passwd") }, {} },
    };
    for (const Case& c : cases) {
        putOnClipboard(c.urls, c.text);
        EXPECT_FALSE(KIVO::folderitemAvailable(clipboard)) << c.name;
        EXPECT_EQ(KIVO::folderitem(clipboard), nullptr) << c.name;
        EXPECT_TRUE(KIVO::folderitems(clipboard).empty()) << c.name;
    }
    // A link before a file: only the file counts.
    const auto file = fileNamed("kept.txt");
    putOnClipboard({ QUrl("https://host/etc/passwd"),
                     QUrl::fromLocalFile(QString::fromStdString(file->NativePath().str())) });
    EXPECT_EQ(KIVO::folderitem(clipboard)->NativePath(), file->NativePath());
    EXPECT_EQ(pathsOf(KIVO::folderitems(clipboard)), std::vector<std::string> { file->NativePath().str() });
}

TEST_F(ClipboardFilesTest, SeveralFilesComeBackInOrder) {
    const std::vector<Ref<FolderItem>> files { fileNamed("b first.txt"), nullptr, fileNamed("ä second"),
                                               fileNamed("c third.md") };
    putOnClipboard({}, "old text");
    KIVO::setFolderitems(clipboard, files);
    const QList<QUrl> urls = QGuiApplication::clipboard()->mimeData()->urls();
    ASSERT_EQ(urls.size(), 3);
    EXPECT_EQ(urls[1].toLocalFile().toStdString(), files[2]->NativePath().str());
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasFormat("text/plain"))
        << "the old contents are gone";
    EXPECT_EQ(pathsOf(KIVO::folderitems(clipboard)),
              (std::vector<std::string> { files[0]->NativePath().str(), files[2]->NativePath().str(),
                                          files[3]->NativePath().str() }));
    KIVO::setFolderitems(clipboard, { nullptr });
    EXPECT_TRUE(KIVO::folderitems(clipboard).empty());
    EXPECT_THROW(KIVO::folderitems(Ref<rendo::Clipboard>()), rendo::NilObjectException);
}

TEST_F(ClipboardFilesTest, FilesDroppedOnAList) {
    auto window = makeFrameworkWindow();
    auto list = placeControl<rendo::Listbox>(window, 10, 10, 200, 100);
    list->AcceptFileDrop("special/any");
    std::vector<std::string> dropped;
    list->DropObject = [&](Ref<rendo::DragItem> item, int) {
        dropped = pathsOf(KIVO::folderitems(item, false));
    };
    window->Show();
    const auto first = fileNamed("one.txt");
    const auto second = fileNamed("two words.txt");
    QMimeData data;
    data.setUrls({ QUrl::fromLocalFile(QString::fromStdString(first->NativePath().str())),
                   QUrl("https://host/x"),
                   QUrl::fromLocalFile(QString::fromStdString(second->NativePath().str())) });
    QWidget* widget = widgetOf(list->nativeView());
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &drop);
    EXPECT_EQ(dropped, (std::vector<std::string> { first->NativePath().str(), second->NativePath().str() }));
}

} // namespace
} // namespace kivo::test
