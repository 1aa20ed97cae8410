#pragma once

// Shared fixture of the main window's document tests: the shell's fixture with real dialogs (a test
// answers them as a person would, with keys), an empty autosave folder, the system's recent documents
// cleared and "NSCloseAlwaysConfirmsChanges" off unless a test turns it on.

#include "bridge/core/AppKitAccessors.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "demo/mainwindow/demoWindow.h"
#include "kit/util/AppFolders.h"
#include "tests/app/ShellTest.h"
#include "tests/rendo/dialogs/DialogTestSupport.h"
#include "tests/support/KeyInput.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QTextDocument>

#include <filesystem>
#include <fstream>
#include <optional>

namespace kivo::test {

class DocumentTest : public ShellTest {
protected:
    DocumentTest() {
        rendo::setDialogDriver(nullptr);
        setCloseAlwaysConfirmsChanges(false);
        std::filesystem::remove_all(autosaveFolder());
        std::filesystem::create_directories(autosaveFolder());
        objc::send<void>(AppKit::NSDocumentControllerSharedDocumentController(), "clearRecentDocuments:"_sel,
                         nil);
    }
    ~DocumentTest() override { setCloseAlwaysConfirmsChanges(false); }

    static void setCloseAlwaysConfirmsChanges(bool on) {
        objc::send<void>(Foundation::NSUserDefaultsStandard(), "setBool:forKey:"_sel, BOOL(on),
                         Foundation::NSString("NSCloseAlwaysConfirmsChanges"));
    }

    static std::filesystem::path autosaveFolder() {
        rendo::String reason;
        return std::filesystem::weakly_canonical(
            KIVO::folderAutoSave(rendo::App(), reason)->NativePath().str());
    }

    static rendo::Ref<rendo::FolderItem> item(const std::filesystem::path& path) {
        return rendo::New<rendo::FolderItem>(path.string());
    }

    // A file of this test's folder with the text.
    static std::filesystem::path textFile(const std::string& name, const std::string& text = "text\n") {
        auto path = folder() / name;
        std::ofstream(path) << text;
        return path;
    }

    static std::string contentsOf(const std::filesystem::path& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The system's recent documents, newest first.
    static std::vector<std::string> recentDocuments() {
        id urls =
            objc::send<id>(AppKit::NSDocumentControllerSharedDocumentController(), "recentDocumentURLs"_sel);
        std::vector<std::string> paths;
        for (NSUInteger i = 0; i < objc::send<NSUInteger>(urls, "count"_sel); ++i)
            paths.push_back(
                Foundation::textOf(objc::send<id>(objc::send<id>(urls, "objectAtIndex:"_sel, i), "path"_sel))
                    .str());
        return paths;
    }

    // A hidden main window titled `title`, in `state`.
    static rendo::Ref<demoWindow> window(const rendo::String& title,
                                         documentState state = documentState::saved) {
        auto made = rendo::New<demoWindow>();
        made->setTitle(title);
        made->setState(state);
        return made;
    }

    // What a message box showed: its message and its explanation.
    struct BoxTexts {
        QString message;
        QString explanation;
    };

    // The text as a person reads it, also where the box shows it as rich text.
    static QString readable(const QString& text) {
        if (!Qt::mightBeRichText(text))
            return text;
        QTextDocument document;
        document.setHtml(text);
        return document.toPlainText();
    }

    // Answers the next modal message box with Return once it shows, keeping its texts.
    static std::unique_ptr<QTimer> confirmNextBox(std::optional<BoxTexts>& seen) {
        return whenModalShows<QMessageBox>([&seen](QMessageBox& box) {
            seen = BoxTexts { readable(box.text()), readable(box.informativeText()) };
            press(box.windowHandle(), Qt::Key_Return);
        });
    }

    // Answers the next save dialog once it shows: keeps the name it suggests, then types `path` over
    // it and presses Return, or presses Escape when `path` is empty.
    static std::unique_ptr<QTimer> answerSaveDialog(QString& suggested, const std::filesystem::path& path) {
        return whenModalShows<QFileDialog>([&suggested, path](QFileDialog& dialog) {
            // The dialog opens with the focus in its name field.
            suggested = QFileInfo(dialog.selectedFiles().value(0)).fileName();
            if (path.empty()) {
                press(dialog.windowHandle(), Qt::Key_Escape);
                return;
            }
            press(dialog.windowHandle(), Qt::Key_A, Qt::ControlModifier);
            type(dialog.windowHandle(), path.string());
            press(dialog.windowHandle(), Qt::Key_Return);
        });
    }
};

} // namespace kivo::test
