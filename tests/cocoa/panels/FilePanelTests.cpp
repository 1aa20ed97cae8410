#include "platform/cocoa/appkit/panels/SavePanelTypes.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "tests/cocoa/panels/PanelTest.h"
#include "tests/support/FileDialogs.h"
#include "tests/support/KeyInput.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

#include <filesystem>
#include <fstream>

namespace kivo::test {

namespace {

class FilePanelTest : public PanelTest {
protected:
    FilePanelTest() {
        std::filesystem::create_directories(m_folder);
        for (const char* name : { "a.txt", "b.txt", "c.png" })
            std::ofstream(m_folder / name) << "x";
    }
    ~FilePanelTest() override { std::filesystem::remove_all(m_folder); }

    static id panel(const char* className, const char* factory) {
        return objc::send<id>(classNamed(className), factory);
    }
    id folderURL() const {
        return objc::send<id>(classNamed("NSURL"), "fileURLWithPath:"_sel, ns(m_folder.string()));
    }
    static std::string pathOf(id url) { return text(objc::send<id>(url, "path"_sel)); }

    std::filesystem::path m_folder = sandboxHome() / "panel-files";
};

TEST_F(FilePanelTest, OpenPanelDescribesItselfAndReturnsTheDriversChoice) {
    id open = panel("NSOpenPanel", "openPanel");
    objc::send<void>(open, "setAllowsMultipleSelection:"_sel, YES);
    objc::send<void>(open, "setDirectoryURL:"_sel, folderURL());
    objc::send<void>(open, "setPrompt:"_sel, ns("Import"));
    objc::send<void>(open, "setMessage:"_sel, ns("Pick some files"));
    cocoa::PanelRequest seen;
    cocoa::setPanelDriverForTesting([&](const cocoa::PanelRequest& request) {
        seen = request;
        return cocoa::PanelAnswer { .response = 1, .paths = { m_folder / "a.txt", m_folder / "b.txt" } };
    });
    EXPECT_EQ(objc::send<NSInteger>(open, "runModal"_sel), 1);
    EXPECT_EQ(seen.kind, cocoa::PanelKind::Open);
    EXPECT_EQ(seen.directory, m_folder);
    EXPECT_EQ(seen.message, "Pick some files");
    EXPECT_EQ(seen.buttons, std::vector<std::string> { "Import" });
    EXPECT_TRUE(seen.allowsMultipleSelection);
    id urls = objc::send<id>(open, "URLs"_sel);
    ASSERT_EQ(objc::send<NSUInteger>(urls, "count"_sel), 2u);
    EXPECT_EQ(pathOf(objc::send<id>(urls, "objectAtIndex:"_sel, NSUInteger(1))),
              (m_folder / "b.txt").string());
    EXPECT_EQ(pathOf(objc::send<id>(open, "URL"_sel)), (m_folder / "a.txt").string());
}

TEST_F(FilePanelTest, NoChoiceIsCancelAndClearsTheLastOne) {
    id save = panel("NSSavePanel", "savePanel");
    std::vector<std::filesystem::path> answer { m_folder / "new.txt" };
    cocoa::setPanelDriverForTesting(
        [&](const cocoa::PanelRequest&) { return cocoa::PanelAnswer { .response = 1, .paths = answer }; });
    EXPECT_EQ(objc::send<NSInteger>(save, "runModal"_sel), 1);
    answer.clear();
    EXPECT_EQ(objc::send<NSInteger>(save, "runModal"_sel), 0);
    EXPECT_EQ(objc::send<id>(save, "URL"_sel), nil);
}

TEST_F(FilePanelTest, SheetAndBackgroundCompletionsRunOnceAndAreReleased) {
    cocoa::setPanelDriverForTesting([&](const cocoa::PanelRequest&) {
        return cocoa::PanelAnswer { .response = 1, .paths = { m_folder / "a.txt" } };
    });
    id window = makeWindow(NSMakeRect(100, 100, 400, 300), kDocumentStyle);
    for (bool sheet : { true, false }) {
        id open = panel("NSOpenPanel", "openPanel");
        std::vector<NSInteger> responses;
        std::weak_ptr<int> alive;
        id block = recordingBlock(responses, alive);
        if (sheet)
            objc::send<void>(open, "beginSheetModalForWindow:completionHandler:"_sel, window, block);
        else
            objc::send<void>(open, "beginWithCompletionHandler:"_sel, block);
        objc_release(block);
        EXPECT_TRUE(responses.empty());
        ASSERT_TRUE(runUntil([&] { return !responses.empty(); }));
        processEvents();
        EXPECT_EQ(responses, std::vector<NSInteger> { 1 });
        EXPECT_TRUE(alive.expired());
    }
    objc_release(window);
}

TEST_F(FilePanelTest, BadInputRaises) {
    id save = panel("NSSavePanel", "savePanel");
    id webURL = objc::send<id>(classNamed("NSURL"), "URLWithString:"_sel, ns("https://example.com/"));
    EXPECT_THROW(objc::send<void>(save, "setDirectoryURL:"_sel, webURL), objc::Exception);
    EXPECT_THROW(objc::send<void>(save, "beginSheetModalForWindow:completionHandler:"_sel, ns("x"), id(nil)),
                 objc::Exception);
    EXPECT_THROW(objc::send<void>(save, "setAllowsMultipleSelection:"_sel, YES), objc::Exception);
}

TEST_F(FilePanelTest, RunModalShowsAQtFileDialogConfiguredFromThePanel) {
    id save = panel("NSSavePanel", "savePanel");
    objc::send<void>(save, "setDirectoryURL:"_sel, folderURL());
    objc::send<void>(save, "setNameFieldStringValue:"_sel, ns("report.txt"));
    objc::send<void>(save, "setAllowedFileTypes:"_sel, cocoa::makeNSArray({ ns("txt") }));
    id accessory = makeView(NSMakeRect(0, 0, 120, 30));
    objc::send<void>(save, "setAccessoryView:"_sel, accessory);
    QWidget* accessoryWidget = widgetOf(accessory);
    QWidget* accessoryParent = accessoryWidget->parentWidget();
    QFileDialog::AcceptMode mode {};
    QStringList filters;
    bool accessoryShown = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = waitForDialog<QFileDialog>();
        ASSERT_NE(dialog, nullptr);
        mode = dialog->acceptMode();
        filters = dialog->nameFilters();
        accessoryShown = accessoryWidget->window() == dialog && accessoryWidget->isVisible();
        press(dialog->windowHandle(), Qt::Key_A, Qt::ControlModifier);
        type(dialog->windowHandle(), "report.txt");
        press(dialog->windowHandle(), Qt::Key_Return);
    });
    EXPECT_EQ(objc::send<NSInteger>(save, "runModal"_sel), 1);
    EXPECT_EQ(mode, QFileDialog::AcceptSave);
    EXPECT_EQ(filters, QStringList { "*.txt" });
    EXPECT_EQ(pathOf(objc::send<id>(save, "URL"_sel)), (m_folder / "report.txt").string());
    EXPECT_TRUE(accessoryShown);
    EXPECT_EQ(accessoryWidget->parentWidget(), accessoryParent) << "the view keeps its widget";
    objc_release(accessory);
}

TEST_F(FilePanelTest, CancelEndsAShowingSheet) {
    id window = makeWindow(NSMakeRect(100, 100, 400, 300), kDocumentStyle);
    objc::send<void>(window, "makeKeyAndOrderFront:"_sel, id(nil));
    id open = panel("NSOpenPanel", "openPanel");
    std::vector<NSInteger> responses;
    std::weak_ptr<int> alive;
    id block = recordingBlock(responses, alive);
    objc::send<void>(open, "beginSheetModalForWindow:completionHandler:"_sel, window, block);
    objc_release(block);
    auto* dialog = waitForDialog<QFileDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    objc::send<void>(open, "cancel:"_sel, id(nil));
    ASSERT_TRUE(runUntil([&] { return !responses.empty(); }));
    processEvents();
    EXPECT_EQ(responses, std::vector<NSInteger> { 0 });
    EXPECT_TRUE(alive.expired());
    objc::send<void>(window, "close"_sel);
    objc_release(window);
}

// At its default size, the dialog of an open and of a save panel shows a file's size and date whole:
// each text, in the list's font with the cell's margins, fits its column, and the column ends inside
// the list (they read "407...tes" and "16/12/2026 ...:23").
TEST_F(FilePanelTest, TheDialogShowsSizesAndDatesWhole) {
    std::ofstream(m_folder / "report.txt") << std::string(407, 'x');
    for (const char* factory : { "openPanel", "savePanel" }) {
        SCOPED_TRACE(factory);
        id shown = panel(factory[0] == 'o' ? "NSOpenPanel" : "NSSavePanel", factory);
        objc::send<void>(shown, "setDirectoryURL:"_sel, folderURL());
        std::vector<NSInteger> responses;
        std::weak_ptr<int> alive;
        id block = recordingBlock(responses, alive);
        objc::send<void>(shown, "beginWithCompletionHandler:"_sel, block);
        objc_release(block);
        auto* dialog = waitForDialog<QFileDialog>();
        ASSERT_NE(dialog, nullptr);
        auto* details = qobject_cast<QTreeView*>(shownFileList(*dialog));
        ASSERT_NE(details, nullptr) << "the list of details";
        QModelIndex file;
        ASSERT_TRUE(runUntil([&] {
            const QModelIndex first = details->model()->index(0, 0, details->rootIndex());
            file =
                details->model()->match(first, Qt::DisplayRole, "report.txt", 1, Qt::MatchExactly).value(0);
            return file.isValid() && !file.siblingAtColumn(1).data().toString().isEmpty();
        }));
        processEvents();
        const int margins =
            2 * (details->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, details) + 1);
        for (const int column : { 1, 3 }) {
            const QString cell = file.siblingAtColumn(column).data().toString();
            SCOPED_TRACE(cell.toStdString());
            EXPECT_LE(details->fontMetrics().horizontalAdvance(cell) + margins, details->columnWidth(column));
            EXPECT_LE(details->columnViewportPosition(column) + details->columnWidth(column),
                      details->viewport()->width());
        }
        objc::send<void>(shown, "cancel:"_sel, id(nil));
        ASSERT_TRUE(runUntil([&] { return !responses.empty(); }));
        processEvents();
    }
}

std::vector<std::string> textsIn(id array) {
    std::vector<std::string> texts;
    for (NSUInteger i = 0, n = objc::send<NSUInteger>(array, "count"_sel); i < n; ++i) {
        id item = objc::send<id>(array, "objectAtIndex:"_sel, i);
        texts.push_back(text(cocoa::isNSString(item) ? item : objc::send<id>(item, "identifier"_sel)));
    }
    return texts;
}

id strings(std::initializer_list<const char*> texts) {
    std::vector<id> items;
    for (const char* entry : texts)
        items.push_back(ns(entry));
    return cocoa::makeNSArray(items);
}

TEST_F(FilePanelTest, AllowedTypesTakeIdentifiersAndExtensionsAndAnswerAsContentTypes) {
    id save = panel("NSSavePanel", "savePanel");
    objc::send<void>(save, "setAllowedFileTypes:"_sel, strings({ "public.jpeg", "tif" }));
    EXPECT_EQ(textsIn(objc::send<id>(save, "allowedFileTypes"_sel)),
              (std::vector<std::string> { "public.jpeg", "tif" }));
    EXPECT_EQ(textsIn(objc::send<id>(save, "allowedContentTypes"_sel)),
              (std::vector<std::string> { "public.jpeg", "public.tiff" }));
    id first = objc::send<id>(objc::send<id>(save, "allowedContentTypes"_sel), "firstObject"_sel);
    EXPECT_TRUE(objc::send<BOOL>(first, "isKindOfClass:"_sel, objc_getClass("UTType")));

    cocoa::PanelRequest seen;
    cocoa::setPanelDriverForTesting([&](const cocoa::PanelRequest& request) {
        seen = request;
        return cocoa::PanelAnswer {};
    });
    objc::send<NSInteger>(save, "runModal"_sel);
    for (const char* extension : { "jpg", "jpeg", "tif" })
        EXPECT_NE(std::find(seen.allowedExtensions.begin(), seen.allowedExtensions.end(), extension),
                  seen.allowedExtensions.end())
            << extension;

    cocoa::setReportedOSVersion(10, 15);
    EXPECT_FALSE(objc::send<BOOL>(save, "respondsToSelector:"_sel, sel_registerName("allowedContentTypes")));
    cocoa::resetReportedOSVersion();
    EXPECT_TRUE(objc::send<BOOL>(save, "respondsToSelector:"_sel, sel_registerName("allowedContentTypes")));
}

TEST_F(FilePanelTest, NamesGetTheExtensionTheirTypesRequire) {
    struct Case {
        const char* name;
        std::vector<std::string> types;
        bool allowsOther;
        const char* saved;
    };
    const Case cases[] = {
        { "photo", { "jpg" }, false, "photo.jpg" },
        { "photo.JPG", { "jpg" }, false, "photo.JPG" },
        { "photo.jpeg", { "public.jpeg" }, false, "photo.jpeg" },
        { "photo.png", { "jpg" }, false, "photo.png.jpg" },
        { "photo.png", { "jpg" }, true, "photo.png" },
        { "photo", { "jpg" }, true, "photo.jpg" },
        { ".profile", { "txt" }, false, ".profile.txt" },
        { "anything.x", {}, false, "anything.x" },
    };
    for (const Case& c : cases) {
        cocoa::appkit::FilePanelState state;
        cocoa::appkit::setAllowedTypes(state, c.types);
        state.allowsOtherFileTypes = c.allowsOther;
        EXPECT_EQ(cocoa::appkit::nameForAllowedTypes(c.name, state), c.saved) << c.name;
    }
    cocoa::appkit::FilePanelState state;
    cocoa::appkit::setAllowedTypes(state, { "tif" });
    EXPECT_EQ(cocoa::appkit::nameForChangedTypes("photo.jpg", { "jpg", "jpeg" }, state), "photo.tif");
    EXPECT_EQ(cocoa::appkit::nameForChangedTypes("photo", { "jpg" }, state), "photo.tif");
    EXPECT_EQ(cocoa::appkit::nameForChangedTypes("photo.tif", { "jpg" }, state), "photo.tif");
}

TEST_F(FilePanelTest, TagsAndTheHideExtensionSwitchTravelBothWays) {
    id save = panel("NSSavePanel", "savePanel");
    EXPECT_FALSE(objc::send<BOOL>(save, "showsTagField"_sel));
    objc::send<void>(save, "setShowsTagField:"_sel, YES);
    objc::send<void>(save, "setCanSelectHiddenExtension:"_sel, YES);
    objc::send<void>(save, "setAllowsOtherFileTypes:"_sel, YES);
    objc::send<void>(save, "setTagNames:"_sel, strings({ "Red", "Work" }));
    EXPECT_TRUE(objc::send<BOOL>(save, "allowsOtherFileTypes"_sel));
    cocoa::PanelRequest seen;
    cocoa::setPanelDriverForTesting([&](const cocoa::PanelRequest& request) {
        seen = request;
        return cocoa::PanelAnswer { .response = 1,
                                    .paths = { m_folder / "x.png" },
                                    .tagNames = std::vector<std::string> { "Blue" },
                                    .extensionHidden = true };
    });
    EXPECT_EQ(objc::send<NSInteger>(save, "runModal"_sel), 1);
    EXPECT_TRUE(seen.showsTagField);
    EXPECT_TRUE(seen.canSelectHiddenExtension);
    EXPECT_FALSE(seen.extensionHidden);
    EXPECT_EQ(seen.tagNames, (std::vector<std::string> { "Red", "Work" }));
    EXPECT_EQ(textsIn(objc::send<id>(save, "tagNames"_sel)), std::vector<std::string> { "Blue" });
    EXPECT_TRUE(objc::send<BOOL>(save, "isExtensionHidden"_sel));

    // An answer without them leaves what the panel held.
    cocoa::setPanelDriverForTesting([&](const cocoa::PanelRequest&) {
        return cocoa::PanelAnswer { .response = 1, .paths = { m_folder } };
    });
    objc::send<NSInteger>(save, "runModal"_sel);
    EXPECT_EQ(textsIn(objc::send<id>(save, "tagNames"_sel)), std::vector<std::string> { "Blue" });
    EXPECT_TRUE(objc::send<BOOL>(save, "isExtensionHidden"_sel));
}

// The person types tags and ticks the switch in the dialog; a format chosen while it shows renames
// the file and filters the folder.
TEST_F(FilePanelTest, TheShowingDialogOffersTagsAndTheSwitchAndFollowsTheTypes) {
    id save = panel("NSSavePanel", "savePanel");
    objc::send<void>(save, "setDirectoryURL:"_sel, folderURL());
    objc::send<void>(save, "setNameFieldStringValue:"_sel, ns("icon"));
    objc::send<void>(save, "setAllowedFileTypes:"_sel, strings({ "jpg" }));
    objc::send<void>(save, "setShowsTagField:"_sel, YES);
    objc::send<void>(save, "setCanSelectHiddenExtension:"_sel, YES);
    objc::send<void>(save, "setTagNames:"_sel, strings({ "Red" }));
    QString shownName, renamed;
    QStringList filters;
    QTimer::singleShot(0, [&] {
        auto* dialog = waitForDialog<QFileDialog>();
        ASSERT_NE(dialog, nullptr);
        auto typedName = [dialog] { return QFileInfo(dialog->selectedFiles().value(0)).fileName(); };
        shownName = typedName();
        objc::send<void>(save, "setAllowedFileTypes:"_sel, strings({ "public.tiff" }));
        renamed = typedName();
        filters = dialog->nameFilters();
        QWindow* window = dialog->windowHandle();
        press(window, Qt::Key_T, Qt::AltModifier);
        press(window, Qt::Key_End);
        type(window, ", Work");
        // A button's mnemonic focuses it and clicks it a moment later, as a pressed button shows.
        press(window, Qt::Key_H, Qt::AltModifier);
        ASSERT_TRUE(runUntil([] {
            auto* focused = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
            return focused && focused->isChecked();
        }));
        press(window, Qt::Key_Return);
    });
    EXPECT_EQ(objc::send<NSInteger>(save, "runModal"_sel), 1);
    EXPECT_EQ(shownName, "icon.jpg");
    EXPECT_TRUE(renamed == "icon.tif" || renamed == "icon.tiff") << renamed.toStdString();
    ASSERT_EQ(filters.size(), 1);
    EXPECT_TRUE(filters.front().contains("*.tif")) << filters.front().toStdString();
    EXPECT_EQ(pathOf(objc::send<id>(save, "URL"_sel)), (m_folder / renamed.toStdString()).string());
    EXPECT_EQ(textsIn(objc::send<id>(save, "tagNames"_sel)), (std::vector<std::string> { "Red", "Work" }));
    EXPECT_TRUE(objc::send<BOOL>(save, "isExtensionHidden"_sel));
}

} // namespace

} // namespace kivo::test

namespace kivo::test {

namespace {

// An open panel for files and folders together: Open returns the selected folder beside the files,
// a double click enters a folder, and a package is chosen whole; in the same folder, a files-only
// panel and a save panel meet a package too.
class FilesAndFoldersPanelTest : public FilePanelTest {
protected:
    FilesAndFoldersPanelTest() {
        std::filesystem::create_directories(m_folder / "sub");
        std::filesystem::create_directories(m_folder / "Thing.app" / "Contents");
        m_open = panel("NSOpenPanel", "openPanel");
        for (const char* setter :
             { "setCanChooseFiles:", "setCanChooseDirectories:", "setAllowsMultipleSelection:" })
            objc::send<void>(m_open, setter, YES);
        objc::send<void>(m_open, "setDirectoryURL:"_sel, folderURL());
    }

    // Runs the panel while `act` works the dialog; answers the paths chosen.
    std::vector<std::string> run(const std::function<void(QFileDialog&, QAbstractItemView&)>& act,
                                 NSInteger expected) {
        QTimer::singleShot(0, [&] {
            auto* dialog = waitForDialog<QFileDialog>();
            ASSERT_NE(dialog, nullptr);
            auto* view = shownFileList(*dialog);
            ASSERT_NE(view, nullptr);
            ASSERT_TRUE(runUntil([&] { return itemIndex(*view, "Thing.app").isValid(); }));
            act(*dialog, *view);
        });
        EXPECT_EQ(objc::send<NSInteger>(m_open, "runModal"_sel), expected);
        std::vector<std::string> paths;
        id urls = objc::send<id>(m_open, "URLs"_sel);
        for (NSUInteger i = 0, n = objc::send<NSUInteger>(urls, "count"_sel); i < n; ++i)
            paths.push_back(pathOf(objc::send<id>(urls, "objectAtIndex:"_sel, i)));
        std::ranges::sort(paths);
        return paths;
    }

    static QModelIndex itemIndex(const QAbstractItemView& view, const QString& name) {
        const QAbstractItemModel* model = view.model();
        const QModelIndex root = view.rootIndex();
        for (int row = 0; row < model->rowCount(root); ++row)
            if (model->index(row, 0, root).data().toString() == name)
                return model->index(row, 0, root);
        return {};
    }

    static QPoint itemPoint(const QAbstractItemView& view, const QString& name) {
        return view.visualRect(itemIndex(view, name)).center();
    }

    static void clickOpen(QFileDialog& dialog) {
        for (auto* button : dialog.findChildren<QAbstractButton*>())
            if (button->text().remove('&') == "Open" || button->text().remove('&') == "Choose")
                return button->click();
        ADD_FAILURE() << "no Open button";
    }

    id m_open = nil;
};

TEST_F(FilesAndFoldersPanelTest, OpenReturnsTheSelectedFilesAndFolders) {
    const auto chosen = run(
        [](QFileDialog& dialog, QAbstractItemView& view) {
            QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, itemPoint(view, "sub"));
            QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ControlModifier, itemPoint(view, "a.txt"));
            clickOpen(dialog);
        },
        1);
    EXPECT_EQ(chosen, (std::vector { (m_folder / "a.txt").string(), (m_folder / "sub").string() }));
}

TEST_F(FilesAndFoldersPanelTest, ADoubleClickEntersAFolderAndChoosesAPackage) {
    QString entered;
    const auto chosen = run(
        [&](QFileDialog& dialog, QAbstractItemView& view) {
            QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, itemPoint(view, "sub"));
            runUntil([&] { return dialog.directory().dirName() == "sub"; });
            entered = dialog.directory().dirName();
            dialog.setDirectory(QString::fromStdString(m_folder.string()));
            ASSERT_TRUE(runUntil([&] { return itemIndex(view, "Thing.app").isValid(); }));
            QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, itemPoint(view, "Thing.app"));
        },
        1);
    EXPECT_EQ(entered, "sub");
    EXPECT_EQ(chosen, std::vector { (m_folder / "Thing.app").string() });
}

// Choosing files only, a package is still chosen whole, and Open on a folder enters it.
TEST_F(FilesAndFoldersPanelTest, AFilesOnlyPanelChoosesAPackageAndEntersAFolder) {
    objc::send<void>(m_open, "setCanChooseDirectories:"_sel, NO);
    QString entered;
    const auto chosen = run(
        [&](QFileDialog& dialog, QAbstractItemView& view) {
            QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, itemPoint(view, "sub"));
            clickOpen(dialog);
            runUntil([&] { return dialog.directory().dirName() == "sub"; });
            entered = dialog.directory().dirName();
            dialog.setDirectory(QString::fromStdString(m_folder.string()));
            ASSERT_TRUE(runUntil([&] { return itemIndex(view, "Thing.app").isValid(); }));
            QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, itemPoint(view, "Thing.app"));
            clickOpen(dialog);
        },
        1);
    EXPECT_EQ(entered, "sub");
    EXPECT_EQ(chosen, std::vector { (m_folder / "Thing.app").string() });
}

// Saving over a package asks first, and takes the package's own path, not a path inside it.
TEST_F(FilesAndFoldersPanelTest, ASavePanelReplacesAPackageOnlyWhenTheUserAgrees) {
    std::filesystem::create_directories(m_folder / "Letter.rtfd");
    for (const bool agree : { false, true }) {
        SCOPED_TRACE(agree);
        id save = panel("NSSavePanel", "savePanel");
        objc::send<void>(save, "setDirectoryURL:"_sel, folderURL());
        objc::send<void>(save, "setNameFieldStringValue:"_sel, ns("Letter.rtfd"));
        QString asked;
        QTimer::singleShot(0, [&] {
            auto* dialog = waitForDialog<QFileDialog>();
            ASSERT_NE(dialog, nullptr);
            QTimer::singleShot(0, [&] {
                auto* box = waitForDialog<QMessageBox>();
                ASSERT_NE(box, nullptr);
                asked = box->text();
                box->button(agree ? QMessageBox::Yes : QMessageBox::No)->click();
                if (!agree)
                    QTimer::singleShot(0, dialog, &QDialog::reject);
            });
            press(dialog->windowHandle(), Qt::Key_Return);
        });
        EXPECT_EQ(objc::send<NSInteger>(save, "runModal"_sel), agree ? 1 : 0);
        EXPECT_TRUE(asked.startsWith("Letter.rtfd already exists")) << asked.toStdString();
        if (agree) {
            EXPECT_EQ(pathOf(objc::send<id>(save, "URL"_sel)), (m_folder / "Letter.rtfd").string());
        }
    }
}

TEST_F(FilesAndFoldersPanelTest, TheDriverIsToldWhatMayBeChosen) {
    cocoa::PanelRequest seen;
    cocoa::setPanelDriverForTesting([&](const cocoa::PanelRequest& request) {
        seen = request;
        return cocoa::PanelAnswer { .response = 1, .paths = { m_folder / "sub" } };
    });
    EXPECT_EQ(objc::send<NSInteger>(m_open, "runModal"_sel), 1);
    EXPECT_TRUE(seen.canChooseFiles);
    EXPECT_TRUE(seen.canChooseDirectories);
}

} // namespace

} // namespace kivo::test
