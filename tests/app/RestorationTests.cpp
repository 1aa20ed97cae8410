#include "app/restoration/appKitWindowRestora.h"
#include "bridge/hooks/RendoToolbarDelegate.h"
#include "demo/mainwindow/demoWindow.h"
#include "demo/windows/preferencesWindow.h"
#include "demo/windows/quicktimePlayerWindow.h"
#include "kit/native/NSSearchField.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/rendo/app/AppleEvent.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/system/Keyboard.h"
#include "platform/rendo/ui/Screen.h"
#include "tests/app/ShellTest.h"
#include "tests/demo/ReportedSystemVersion.h"
#include "tests/support/DebugLog.h"
#include "tests/support/SpecialFiles.h"
#include "tests/ui/WindowInput.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kivo::test {
namespace {

// A main window that keeps itself out of the file.
class OptedOutWindow : public demoWindow {
public:
    bool doNotRestore() override { return true; }
};

// Counts the saves window restoration makes of it.
class SaveCountingWindow : public demoWindow {
public:
    rendo::Ref<rendo::JSONItem> storeData() override {
        ++saves;
        return demoWindow::storeData();
    }
    int saves { 0 };
};

// Counts each "terminate:" the application receives, then lets its own implementation take it.
class TerminateRequests {
public:
    TerminateRequests() {
        s_count = 0;
        s_original = method_getImplementation(method());
        method_setImplementation(method(), &arrived);
    }
    ~TerminateRequests() { method_setImplementation(method(), s_original); }
    static int count() { return s_count; }

private:
    static Method method() {
        return class_getInstanceMethod(object_getClass(AppKit::NSApplicationSharedApplication),
                                       "terminate:"_sel);
    }
    static void arrived(id self, SEL cmd, id sender) {
        ++s_count;
        reinterpret_cast<void (*)(id, SEL, id)>(s_original)(self, cmd, sender);
    }
    static inline int s_count = 0;
    static inline IMP s_original = nullptr;
};

class RestorationTest : public ShellTest {
protected:
    ~RestorationTest() override { rendo::Keyboard::setStateForTesting(std::nullopt); }

    static std::string readFile(const std::filesystem::path& path) {
        std::stringstream text;
        text << std::ifstream(path).rdbuf();
        return text.str();
    }
    static void writeRestorationFile(const std::string& text) {
        std::filesystem::create_directories(restorationFile().parent_path());
        std::ofstream(restorationFile()) << text;
    }
    rendo::Ref<rendo::FolderItem> textFile(const std::string& name) {
        auto path = folder() / name;
        std::ofstream(path) << "restored text\n";
        return rendo::New<rendo::FolderItem>(path.string());
    }
    template <class W> rendo::Ref<W> shown(int left, int top) {
        auto window = rendo::New<W>();
        window->Show();
        window->setLeft(left);
        window->setTop(top);
        return window;
    }
    void restore() { rendo::New<appKitWindowRestora>()->constructor(); }
    bool allShown(std::int64_t count) {
        return runUntil([&] {
            if (application->WindowCount() != count)
                return false;
            for (std::int64_t i = 0; i < count; ++i)
                if (!std::dynamic_pointer_cast<rendo::Window>(application->Window(i))->Visible())
                    return false;
            return true;
        });
    }
    rendo::Ref<rendo::Window> window(std::int64_t i) {
        return std::dynamic_pointer_cast<rendo::Window>(application->Window(i));
    }
    // That many windows show, each of a size to use and with its title bar on the main screen.
    void expectUsable(std::int64_t count) {
        ASSERT_TRUE(allShown(count));
        auto screen = rendo::Screen(0);
        for (std::int64_t i = 0; i < count; ++i) {
            auto bounds = window(i)->Bounds();
            EXPECT_GE(bounds->Width(), 100);
            EXPECT_GE(bounds->Height(), 100);
            EXPECT_LE(bounds->Width(), screen->AvailableWidth());
            EXPECT_LE(bounds->Height(), screen->AvailableHeight());
            EXPECT_GE(bounds->Left(), screen->AvailableLeft());
            EXPECT_GE(bounds->Top(), screen->AvailableTop());
            EXPECT_LE(bounds->Left() + 50, screen->AvailableLeft() + screen->AvailableWidth());
            EXPECT_LE(bounds->Top() + 50, screen->AvailableTop() + screen->AvailableHeight());
        }
    }
};

TEST_F(RestorationTest, DeactivationRecordsTheWindowsThatTakePartFrontFirst) {
    auto back = shown<demoWindow>(100, 80);
    auto movie = shown<quicktimePlayerWindow>(300, 200);
    auto optedOut = shown<OptedOutWindow>(50, 50);
    auto prefs = preferencesWindow();
    prefs->Show();
    auto front = shown<demoWindow>(200, 150);
    front->setFile(textFile("front.txt"));
    deactivate();

    const std::string text = readFile(restorationFile());
    EXPECT_EQ(text.find('\n'), std::string::npos) << "compact: " << text;
    auto root = rendo::New<rendo::JSONItem>(text);
    ASSERT_EQ(root->Count(), 3) << text;
    auto first = root->Child("0");
    EXPECT_EQ(first->Value("classIdentifier").StringValue(), "demoWindow");
    EXPECT_EQ(first->Value("title").StringValue(), "front.txt");
    EXPECT_EQ(first->Value("fileURL").StringValue(), textFile("front.txt")->URLPath());
    auto bounds = front->Bounds();
    EXPECT_EQ(first->Value("dimensions").StringValue(),
              std::to_string(int(bounds->Left())) + " " + std::to_string(int(bounds->Top())) + " " +
                  std::to_string(int(bounds->Width())) + " " + std::to_string(int(bounds->Height())));
    EXPECT_EQ(root->Child("1")->Value("classIdentifier").StringValue(), "quicktimePlayerWindow");
    EXPECT_TRUE(root->Child("1")->Value("contents").IsNull());
    EXPECT_FALSE(root->Child("1")->HasName("fileURL"));
    EXPECT_EQ(root->Child("2")->Value("title").StringValue(), "KIVO Demo Project");

    for (rendo::Ref<rendo::Window> window :
         std::vector<rendo::Ref<rendo::Window>> { front, back, movie, optedOut })
        window->close();
    // Main windows fade out before they close.
    ASSERT_TRUE(runUntil([&] { return front->isClosed() && back->isClosed(); }));
    deactivate();
    EXPECT_EQ(readFile(restorationFile()), "{}") << "closed windows are gone from the next file";
}

TEST_F(RestorationTest, AWindowLeftOfTheMainScreenHasNegativeDimensions) {
    cocoa::setScreensForTesting(std::vector<cocoa::ScreenInfo> {
        { QRect(0, 0, 1440, 900), QRect(0, 0, 1440, 860), 1, "Main", 7 },
        { QRect(-1280, 0, 1280, 1024), QRect(-1280, 0, 1280, 1024), 1, "Left", 8 } });
    auto window = shown<demoWindow>(-1200, 40);
    deactivate();
    auto root = rendo::New<rendo::JSONItem>(readFile(restorationFile()));
    const std::string dimensions = root->Child("0")->Value("dimensions").StringValue().str();
    EXPECT_EQ(dimensions.substr(0, 6), "-1200 ") << dimensions;
}

TEST_F(RestorationTest, ALaunchRestoresBackMostFirstAndTheNextNewDocumentOpensNothing) {
    auto document = textFile("kept.txt");
    writeRestorationFile(
        R"({"0":{"fileURL":")" + document->URLPath().str() +
        R"(","dimensions":"300 200 640 480","title":"kept.txt","classIdentifier":"demoWindow",)"
        R"("contents":{"state":0}},"1":{"dimensions":"100 100 640 400","title":"Clip",)"
        R"("classIdentifier":"quicktimePlayerWindow","contents":null},)"
        R"("2":{"dimensions":"5 5 640 400","title":"Odd","classIdentifier":"NoSuchWindow",)"
        R"("contents":null}})");
    restore();
    EXPECT_EQ(VqWindowRestoration::status(), VqWindowRestoration::windowsRestored);
    ASSERT_TRUE(allShown(2));
    EXPECT_EQ(window(0)->Title(), "kept.txt") << "the document window ends in front";
    EXPECT_EQ(window(0)->Bounds()->Left(), 300);
    EXPECT_EQ(window(0)->Bounds()->Height(), 480) << "the outer frame as tall as stored";
    EXPECT_EQ(window(1)->Title(), "Clip");
    EXPECT_TRUE(rendo::IsA<quicktimePlayerWindow>(window(1)));
    EXPECT_FALSE(VqWindowRestoration::storedWindowData()) << "the entry was taken by its window";
    EXPECT_THAT(loggedLines(),
                ::testing::Contains("VqWindowRestoration.constructor unable to create new window for "
                                    "class \"NoSuchWindow\"."));

    application->newDocument();
    processEvents();
    EXPECT_EQ(application->WindowCount(), 2);
    EXPECT_EQ(VqWindowRestoration::status(), VqWindowRestoration::idle);
}

// A launch that restored windows and was given a document left the status set: the first File > New
// then opened nothing.
TEST_F(RestorationTest, ALaunchGivenADocumentUsesUpTheRestoredStatus) {
    writeRestorationFile(R"({"0":{"dimensions":"100 100 640 400","title":"Clip",)"
                         R"("classIdentifier":"quicktimePlayerWindow","contents":null}})");
    restore();
    ASSERT_EQ(VqWindowRestoration::status(), VqWindowRestoration::windowsRestored);
    application->deliverAppleEvent(rendo::AppleEvent::openDocuments({ textFile("given.txt")->NativePath() }));
    ASSERT_TRUE(allShown(2));
    EXPECT_EQ(VqWindowRestoration::status(), VqWindowRestoration::idle);
    EXPECT_TRUE(application->handleMenuItem("FileNew"));
    ASSERT_TRUE(allShown(3)) << "the first New opens its window";
}

// A pass whose only document failed used to leave the launch without any window.
TEST_F(RestorationTest, APassThatRestoresNothingLeavesTheStatusIdle) {
    writeRestorationFile(R"({"0":{"fileURL":"file:///no/such/file.txt","dimensions":"1 2 3 4","title":"x",)"
                         R"("classIdentifier":"demoWindow","contents":null}})");
    restore();
    EXPECT_EQ(VqWindowRestoration::status(), VqWindowRestoration::idle);
    EXPECT_EQ(loggedLines().back(), "VqWindowRestoration.constructor failed to restore the file "
                                    "file:///no/such/file.txt");
    application->newDocument();
    EXPECT_TRUE(allShown(1));

    writeRestorationFile("{}");
    restore();
    EXPECT_EQ(VqWindowRestoration::status(), VqWindowRestoration::idle);
}

// An entry whose file URL named no path (empty, null) raised out of the pass and stayed in the record,
// so every launch failed alike.
TEST_F(RestorationTest, AFileEntryThatNamesNoPathIsSkippedAndTheRestRestored) {
    for (const char* fileURL : { R"("")", "null" }) {
        SCOPED_TRACE(fileURL);
        const std::string record =
            std::string(R"({"0":{"fileURL":)") + fileURL +
            R"(,"dimensions":"1 2 640 400","title":"x","classIdentifier":"demoWindow","contents":null},)"
            R"("1":{"dimensions":"100 100 640 400","title":"Clip","classIdentifier":"quicktimePlayerWindow",)"
            R"("contents":null}})";
        writeRestorationFile(record);
        EXPECT_NO_THROW(restore());
        EXPECT_THAT(loggedLines(), ::testing::Contains(::testing::StartsWith(
                                       "VqWindowRestoration.constructor failed to restore the file ")));
        EXPECT_EQ(VqWindowRestoration::status(), VqWindowRestoration::windowsRestored);
        ASSERT_TRUE(allShown(1));
        EXPECT_EQ(window(0)->Title(), "Clip");
        EXPECT_EQ(readFile(restorationFile()), record) << "kept for the next save to replace";
        window(0)->close();
        VqWindowRestoration::setStatus(VqWindowRestoration::idle);
    }
}

TEST_F(RestorationTest, OptionAtLaunchAsksFirst) {
    rendo::Keyboard::State optionHeld;
    optionHeld.option = true;
    rendo::Keyboard::setStateForTesting(optionHeld);
    writeRestorationFile(R"({"0":{"dimensions":"10 10 640 400","title":"Clip",)"
                         R"("classIdentifier":"quicktimePlayerWindow","contents":null}})");
    dialogButton = rendo::DialogButton::Cancel;
    restore();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].message,
              "Would you like to re-open the windows that were open last time the application was used?");
    EXPECT_EQ(dialogs[0].buttons.size(), 2u);
    EXPECT_EQ(VqWindowRestoration::status(), VqWindowRestoration::idle);
    EXPECT_EQ(application->WindowCount(), 0);

    dialogButton = rendo::DialogButton::Action;
    restore();
    EXPECT_TRUE(allShown(1));
}

// A window restored under the pointer, then closed, was freed a second time at the next launch: the
// last event still named it, and letting that event go made its views send enter and leave events
// that named it again.
TEST_F(RestorationTest, AWindowRestoredUnderThePointerClosesAndComesBackThere) {
    const std::string underPointer = R"({"0":{"dimensions":"10 10 640 400","title":"Clip",)"
                                     R"("classIdentifier":"quicktimePlayerWindow","contents":null}})";
    {
        objc::AutoreleasePool turn; // as the event loop's: only the last event keeps the window
        writeRestorationFile(underPointer);
        restore();
        ASSERT_TRUE(allShown(1));
        window(0)->close();
        processEvents();
    }
    writeRestorationFile(underPointer);
    restore();
    EXPECT_TRUE(allShown(1));
}

// A link to /dev/zero used to be read until memory ran out.
TEST_F(RestorationTest, AFileThatCannotBeReadIsReportedAndSetAsideOnce) {
    const auto damaged = restorationFile().string() + ".damaged";
    for (bool endless : { false, true }) {
        SCOPED_TRACE(endless ? "a link to /dev/zero" : "not JSON");
        if (endless) {
            std::filesystem::remove(restorationFile());
            makeSpecialFile(restorationFile(), SpecialFile::LinkToDevZero);
        } else {
            writeRestorationFile("{ not json");
        }
        dialogs.clear();
        restore();
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].message, "Unable to restore windows");
        EXPECT_TRUE(dialogs[0].explanation.str().starts_with("Couldn't read the window restoration data."));
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(restorationFile())));
        EXPECT_EQ(std::filesystem::is_symlink(damaged), endless) << "a link goes aside as the link";
        EXPECT_THAT(loggedLines(),
                    ::testing::Contains("VqWindowRestoration.constructor moved the damaged file "
                                        "aside: " +
                                        damaged));
        application->newDocument();
        expectUsable(1);

        restore();
        EXPECT_EQ(dialogs.size(), 1u) << "the next launch finds nothing to read";
        window(0)->close();
    }
}

// A damaged file used to fail again at every launch; one with a value of the wrong type still did.
TEST_F(RestorationTest, ADamagedFileIsMovedAsideBeforeTheErrorGoesOn) {
    const char* damaged[] = {
        R"({"0":{"dimensions":"1 2 3 4","classIdentifier":"quicktimePlayerWindow","contents":null}})",
        R"({"0":{"dimensions":"1 2 3 4","title":"a","classIdentifier":"quicktimePlayerWindow","contents":null},)"
        R"("2":{"dimensions":"1 2 3 4","title":"b","classIdentifier":"quicktimePlayerWindow","contents":null}})",
        R"({"0":{"dimensions":"1 2 3","title":"a","classIdentifier":"quicktimePlayerWindow","contents":null}})",
        R"({"0":{"dimensions":"1 2 3 4","title":{},"classIdentifier":"quicktimePlayerWindow","contents":null}})",
        R"({"0":{"fileURL":[],"dimensions":"1 2 3 4","title":"a","classIdentifier":"demoWindow","contents":null}})",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        writeRestorationFile(text);
        EXPECT_THROW(restore(), rendo::RuntimeException);
        EXPECT_FALSE(std::filesystem::exists(restorationFile()));
        EXPECT_EQ(readFile(restorationFile().string() + ".damaged"), text);
        EXPECT_EQ(VqWindowRestoration::status(), VqWindowRestoration::idle);
        while (application->WindowCount() > 0)
            window(0)->close();
    }
}

// A restored title holding NUL named no autosave file, so recording the changed window at a quit or a
// deactivation raised, at every launch.
TEST_F(RestorationTest, AWindowTitledWithNULIsRecordedWithItsChangesAutosaved) {
    // The autosave takes its folder's first free name: a repeat starts from an empty folder again.
    std::filesystem::remove_all(std::filesystem::path(std::getenv("XDG_STATE_HOME")) /
                                "Autosave Information");
    writeRestorationFile(R"({"0":{"dimensions":"100 100 800 600","title":"a\u0000b",)"
                         R"("classIdentifier":"demoWindow","contents":{"state":1}}})");
    restore();
    expectUsable(1);
    auto main = std::dynamic_pointer_cast<demoWindow>(window(0));
    ASSERT_TRUE(main);
    EXPECT_EQ(main->state(), documentState::modified);
    deactivate();
    EXPECT_EQ(main->state(), documentState::autosaved);
    auto root = rendo::New<rendo::JSONItem>(readFile(restorationFile()));
    const std::string autosaved = root->Child("0")->Child("contents")->Value("autoSave").StringValue().str();
    EXPECT_TRUE(autosaved.ends_with("/a-b (1).text")) << autosaved;
    EXPECT_TRUE(std::filesystem::is_regular_file(autosaved));
    main->setState(documentState::saved);
}

// Entries past the cap are left out with one log line; the front-most ones come back.
TEST_F(RestorationTest, AFileOfManyEntriesRestoresTheFrontMostOnly) {
    std::string text = "{";
    for (int i = 0; i < 300; ++i)
        text += (i ? "," : "") + std::string("\"") + std::to_string(i) +
                R"(":{"dimensions":"100 100 640 400",)" + R"("title":"W","classIdentifier":")" +
                (i == 0 ? "quicktimePlayerWindow" : "None" + std::to_string(i)) + R"(","contents":null})";
    writeRestorationFile(text + "}");
    restore();
    expectUsable(1);
    const auto lines = loggedLines();
    EXPECT_THAT(lines,
                ::testing::Contains("VqWindowRestoration.constructor restores only the first 20 of 300 "
                                    "windows."));
    const auto tried = [&](int i) {
        return std::ranges::count(lines,
                                  "VqWindowRestoration.constructor unable to create new window for class "
                                  "\"None" +
                                      std::to_string(i) + "\".");
    };
    EXPECT_EQ(tried(19), 1);
    EXPECT_EQ(tried(20), 0);
    EXPECT_EQ(tried(299), 0);
}

// Dimensions of 9e18 overflowed the centre and brought the window back unmapped at 64 x 1.
TEST_F(RestorationTest, AWindowOfAbsurdDimensionsComesBackOnTheScreen) {
    // Away from the pointer at the screen's corner: a window closed under it outlives its last event.
    cocoa::setScreensForTesting(std::vector<cocoa::ScreenInfo> {
        { QRect(0, 0, 1440, 900), QRect(100, 100, 1340, 800), 1, "Main", 7 } });
    for (const char* dimensions :
         { "9e18 9e18 9e18 9e18", "-9e18 -9e18 -9e18 -9e18", "nan inf -inf 1e999", "0 0 0 0" }) {
        SCOPED_TRACE(dimensions);
        writeRestorationFile(
            std::string(R"({"0":{"dimensions":")") + dimensions +
            R"(","title":"Clip","classIdentifier":"quicktimePlayerWindow","contents":null}})");
        restore();
        expectUsable(1);
        window(0)->close();
    }
}

TEST_F(RestorationTest, BoundsAreFittedToTheScreenThatSuitsThem) {
    cocoa::setScreensForTesting(std::vector<cocoa::ScreenInfo> {
        { QRect(0, 0, 1440, 900), QRect(0, 25, 1440, 835), 1, "Main", 7 },
        { QRect(1440, 0, 1920, 1080), QRect(1440, 0, 1920, 1080), 1, "Right", 8 } });
    auto window = rendo::New<demoWindow>();
    window->Show();
    const int chrome = int(window->Bounds()->Height()) - window->Height();
    struct Case {
        const char* name;
        const char* dimensions;
        // The content's height: the outer frame takes the stored height, cut to the available area.
        int left, top, height;
    };
    const Case cases[] = {
        { "inside the main screen", "100 100 600 400", 100, 100, 400 - chrome },
        { "centre on the second screen", "1600 40 600 400", 1600, 40, 400 - chrome },
        { "under the menu area", "100 0 600 400", 100, 25, 400 - chrome },
        { "centre beyond every screen", "9000 5000 600 400", 1390, 810, 400 - chrome },
        { "taller than the screen", "100 100 600 2000", 100, 100, 835 - chrome },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VqWindowRestoration::setBounds(window, c.dimensions);
        auto bounds = window->Bounds();
        EXPECT_EQ(int(bounds->Left()), c.left);
        EXPECT_EQ(int(bounds->Top()), c.top);
        EXPECT_EQ(window->Height(), c.height);
    }
}

// A main window restored at 700 x 600 showed only the magnifier of its toolbar's search field, at the
// window's right edge, and kept it so through resizes. From macOS 11 the field is a search item's
// view, which takes the width of its frame.
TEST_F(RestorationTest, ARestoredWindowShowsItsWholeToolbarAtItsWidthAndAtEveryResize) {
    constexpr double kSearchFieldWidth = 120; // as the main window makes it
    ReportedSystemVersion system;
    system.report(11, 0);
    // As the application's start-up does: the search item comes from the toolbar's delegate.
    bridge::RendoToolbarDelegate::hack();
    writeRestorationFile(R"({"0":{"dimensions":"100 80 700 600","title":"Narrow",)"
                         R"("classIdentifier":"demoWindow","contents":{"state":0}}})");
    restore();
    ASSERT_TRUE(allShown(1));
    auto main = std::dynamic_pointer_cast<demoWindow>(window(0));
    ASSERT_TRUE(main);
    ASSERT_TRUE(runUntil([&] { return qtWindow(main)->isExposed(); }));
    id field = main->NSSearchField1()->NSSearchFieldHandle();
    // The field's place in the window, and how far its right edge lies from the window's.
    const auto place = [&] {
        return objc::send<NSRect>(field, "convertRect:toView:"_sel, objc::send<NSRect>(field, "bounds"_sel),
                                  id(nil));
    };
    const auto rightMargin = [&] { return main->Bounds()->Width() - NSMaxX(place()); };
    processEvents();
    ASSERT_EQ(int(main->Bounds()->Width()), 700);
    EXPECT_EQ(place().size.width, kSearchFieldWidth) << "restored";
    const double margin = rightMargin();
    EXPECT_GE(margin, 0) << "restored: the field's right edge lies past the window's";
    EXPECT_LT(margin, 40) << "restored: the field keeps to the toolbar's right end";

    dragLowerRightCornerBy(main, QPoint(60, 0));
    ASSERT_TRUE(runUntil([&] { return int(main->Bounds()->Width()) == 760; }));
    EXPECT_TRUE(runUntil([&] { return rightMargin() == margin; }))
        << "resized: the field ends " << rightMargin() << " points left of the window's right edge, not "
        << margin;
    EXPECT_EQ(place().size.width, kSearchFieldWidth) << "resized";
}

TEST_F(RestorationTest, RestoreWindowDataTakesTheFilesEntryOnce) {
    auto file = textFile("twice.txt");
    auto first = rendo::New<demoWindow>();
    EXPECT_FALSE(VqWindowRestoration::restoreWindowData(first, file)) << "nothing stored";
    auto stored = rendo::New<rendo::Dictionary>();
    stored->setValue(file->URLPath(),
                     rendo::Variant(rendo::New<rendo::JSONItem>(R"({"dimensions":"50 60 500 300"})")));
    VqWindowRestoration::setStoredWindowData(stored);
    EXPECT_TRUE(VqWindowRestoration::restoreWindowData(first, file)) << "no contents: the frame alone";
    EXPECT_EQ(int(first->Bounds()->Left()), 50);
    EXPECT_FALSE(VqWindowRestoration::storedWindowData());
    EXPECT_FALSE(VqWindowRestoration::restoreWindowData(rendo::New<demoWindow>(), file)) << "taken already";
}

// A quit saves the file and sends "terminate:", which reaches the framework's quit while that quit runs.
// The support folder cannot be made: its name is taken by a link to nowhere, as a read-only data
// folder refuses it (this holds for every user, root included).
class UnwritableSupportFolder {
public:
    explicit UnwritableSupportFolder(std::filesystem::path folder)
        : m_folder(std::move(folder)) {
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder.parent_path());
        std::filesystem::create_symlink("/nonexistent/kivo-support", m_folder);
    }
    ~UnwritableSupportFolder() { std::filesystem::remove(m_folder); }

private:
    std::filesystem::path m_folder;
};

std::int64_t linesContaining(const std::string& text) {
    const auto lines = loggedLines();
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// Saving in an unwritable data folder raised from deep in the save, so each failure brought the
// exception report up again; then each deactivation put the error dialog up again.
TEST_F(RestorationTest, AnUnwritableFolderIsShownOnceARunAndLoggedAfter) {
    UnwritableSupportFolder unwritable(restorationFile().parent_path());
    shown<demoWindow>(120, 90);
    for (int deactivation = 0; deactivation < 3; ++deactivation)
        deactivate();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].message, "Unable to store window restoration data");
    EXPECT_EQ(linesContaining("VqWindowRestoration.AutoSave: Unable to store window restoration data. "), 3)
        << "the dialog's own line, then one for each later save";
}

// With a read-only data folder, quitting hung behind the exception report of the failed save.
TEST_F(RestorationTest, AQuitWithAnUnwritableFolderEndsAndLogsTheFailureOnce) {
    UnwritableSupportFolder unwritable(restorationFile().parent_path());
    TerminateRequests terminations;
    shown<demoWindow>(120, 90);
    application->Quit();
    EXPECT_EQ(terminations.count(), 1);
    EXPECT_EQ(application->WindowCount(), 0);
    EXPECT_TRUE(dialogs.empty()) << "nothing holds the quit up";
    EXPECT_EQ(linesContaining("Unable to store window restoration data"), 1);
}

// Each restart records the windows as the quit does (the application's CancelClose), closes them and restores
// them from the file; every window comes back exactly where it stood.
TEST_F(RestorationTest, RestartsKeepEveryRestoredFrameWhereItStood) {
    const auto frameOf = [](const rendo::Window& window) {
        auto bounds = window.Bounds();
        return std::to_string(int(bounds->Left())) + " " + std::to_string(int(bounds->Top())) + " " +
               std::to_string(int(bounds->Width())) + " " + std::to_string(int(bounds->Height()));
    };
    application->openDocument(textFile("stays.txt"));
    shown<quicktimePlayerWindow>(420, 260);
    ASSERT_TRUE(allShown(2));
    window(1)->setBounds(rendo::New<rendo::Rect>(200, 150, 820, 640));
    for (int restart = 1; restart <= 3; ++restart) {
        const std::string frames[] = { frameOf(*window(0)), frameOf(*window(1)) };
        VqWindowRestoration::storeOpenWindows(false);
        while (application->WindowCount() > 0)
            ASSERT_TRUE(application->Window(0)->closeForQuit());
        processEvents();
        restore();
        ASSERT_TRUE(allShown(2));
        for (std::int64_t i = 0; i < 2; ++i)
            EXPECT_EQ(frameOf(*window(i)), frames[i]) << window(i)->Title().str() << ", restart " << restart;
    }
}

TEST_F(RestorationTest, AQuitSavesOnceAndEndsOnceDespiteTerminate) {
    TerminateRequests terminations;
    auto window = shown<SaveCountingWindow>(120, 90);
    int closes = 0;
    application->Close = [&] { ++closes; };
    application->Quit();
    EXPECT_EQ(terminations.count(), 1);
    EXPECT_EQ(window->saves, 1);
    EXPECT_EQ(closes, 1) << "one quit";
    EXPECT_EQ(application->WindowCount(), 0);
    auto root = rendo::New<rendo::JSONItem>(readFile(restorationFile()));
    ASSERT_EQ(root->Count(), 1);
    EXPECT_EQ(root->Child("0")->Value("classIdentifier").StringValue(), "demoWindow");
}

} // namespace
} // namespace kivo::test
