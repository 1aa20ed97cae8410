// The movie player window and the movie page, on the repository's small clips: the window's title,
// file and menus, its chrome with the mouse and around full screen, the movie's shape kept when a
// person resizes it, Duplicate, restoration; the page's buttons, drops and settings.

#include "app/restoration/VqWindowRestoration.h"
#include "demo/pages/devtools/pageGraphics.h"
#include "demo/windows/pageQuicktime.h"
#include "demo/windows/quicktimePlayerWindow.h"
#include "platform/cocoa/appkit/views/DrawnViews.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/system/PlatformModule.h"
#include "platform/rendo/menus/MenuBar.h"
#include "platform/rendo/menus/MenuSystem.h"
#include "platform/rendo/system/MainThread.h"
#include "tests/demo/DemoWindowTest.h"
#include "tests/demo/DragInput.h"
#include "tests/support/Harness.h"
#include "tests/support/PlaybackModule.h"
#include "tests/ui/WindowInput.h"

#include <QMenuBar>

#include <condition_variable>
#include <dlfcn.h>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace kivo::test {
namespace {

rendo::Ref<rendo::FolderItem> clip(const char* name) {
    return rendo::New<rendo::FolderItem>((sourceRoot() / "tests/fixtures/movies" / name).string());
}

id documentController() {
    return objc::send<id>(reinterpret_cast<id>(NSClassFromString("NSDocumentController")),
                          "sharedDocumentController"_sel);
}

NSInteger recentCount() {
    return NSInteger(
        objc::send<NSUInteger>(objc::send<id>(documentController(), "recentDocumentURLs"_sel), "count"_sel));
}

class MoviePlayerTest : public DemoWindowTest {
protected:
    rendo::Ref<quicktimePlayerWindow> shownPlayer(const char* movie = nullptr) {
        auto window = rendo::New<quicktimePlayerWindow>();
        if (movie) {
            rendo::String error;
            EXPECT_TRUE(window->openMovie(clip(movie), error)) << error.str();
        }
        window->Show();
        processEvents();
        return window;
    }
    static bool menuItemEnabled(const rendo::Ref<rendo::Window>& window, const char* name) {
        rendo::MenuSystem::updateEnabling(*window->MenuBar());
        return window->MenuBar()->FindItem(name)->Enabled();
    }
    // Shows the window and waits until it is the key window.
    static void activate(const rendo::Ref<rendo::Window>& window) {
        window->Show();
        ASSERT_TRUE(activateAndWait(objc::toId(window->Handle())));
    }
    static bool chromeShown(const rendo::Ref<quicktimePlayerWindow>& window) {
        id native = objc::toId(window->Handle());
        return objc::send<NSInteger>(native, "titleVisibility"_sel) == 0 &&
               !objc::send<BOOL>(objc::send<id>(native, "standardWindowButton:"_sel, NSInteger(0)),
                                 "isHidden"_sel) &&
               !objc::send<BOOL>(objc::toId(window->fakeTitle()->Handle()), "isHidden"_sel);
    }
    // The pointer comes into the window, then leaves it, as the desktop reports it to the window.
    static void pointerIn(const rendo::Ref<rendo::Window>& window) {
        const QPointF inside(300, 200);
        QEnterEvent enter(inside, inside, qtWindow(window)->mapToGlobal(inside));
        QApplication::sendEvent(qtWindow(window), &enter);
    }
    static void pointerOut(const rendo::Ref<rendo::Window>& window) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(qtWindow(window), &leave);
    }
};

TEST_F(MoviePlayerTest, AWindowWithoutAMovieIsUntitledAndDuplicatesNothing) {
    auto window = shownPlayer();
    EXPECT_EQ(window->Title(), "Untitled");
    EXPECT_EQ(window->file(), nullptr);
    EXPECT_FALSE(menuItemEnabled(window, "FileShowInFinder"));
    EXPECT_FALSE(menuItemEnabled(window, "FileDuplicate"));
    EXPECT_FALSE(menuItemEnabled(window, "ViewNextTab")) << "no tab group";
    EXPECT_TRUE(chromeShown(window));
}

TEST_F(MoviePlayerTest, AReadyMovieKeepsTheFrameAndThenItsShape) {
    // The clip is new to the list, also when this test runs again in the same process.
    objc::send<void>(documentController(), "clearRecentDocuments:"_sel, nil);
    const NSInteger recent = recentCount();
    auto window = shownPlayer("odd-shape.avi");
    EXPECT_EQ(window->Title(), "odd-shape.avi");
    EXPECT_EQ(window->file()->Name(), "odd-shape.avi");
    EXPECT_EQ(recentCount(), recent + 1);
    EXPECT_TRUE(menuItemEnabled(window, "FileShowInFinder"));
    id native = objc::toId(window->Handle());
    const NSRect before = objc::send<NSRect>(native, "frame"_sel);
    ASSERT_TRUE(runUntil([&] { return !window->AVPlayerView1()->isPolling(); }));
    processEvents();
    EXPECT_TRUE(NSEqualRects(objc::send<NSRect>(native, "frame"_sel), before)) << "ready keeps the frame";
    const NSSize ratio = objc::send<NSSize>(native, "contentAspectRatio"_sel);
    EXPECT_DOUBLE_EQ(ratio.width / ratio.height, 2.5);

    activate(window);
    dragLowerRightCornerBy(window, QPoint(100, 7));
    processEvents();
    EXPECT_NEAR(double(window->Width()) / window->Height(), 2.5, 0.02)
        << window->Width() << "x" << window->Height();
}

// The menu bar lies over the top of the content, which reaches under the chrome: the picture starts
// below the menu bar and reaches the window's bottom, at each height.
TEST_F(MoviePlayerTest, ThePictureLiesBelowTheMenuBar) {
    auto window = shownPlayer("odd-shape.avi");
    QWidget* top = cocoa::widgetOfWindow(objc::toId(window->Handle()));
    const auto* bar = top->findChild<QMenuBar*>();
    ASSERT_TRUE(bar && bar->isVisible());
    const QWidget* player = widgetOf(objc::toId(window->AVPlayerView1()->Handle()));
    for (int height : { 400, 300 }) {
        window->setHeight(height);
        processEvents();
        const QRect picture(player->mapTo(top, QPoint(0, 0)), player->size());
        EXPECT_GE(picture.top(), bar->mapTo(top, QPoint(0, bar->height())).y()) << height;
        EXPECT_EQ(picture.bottom(), top->height() - 1) << height;
    }
}

TEST_F(MoviePlayerTest, AFileThatDoesNotLoadChangesNothing) {
    auto window = shownPlayer("odd-shape.avi");
    const auto text = folder() / "notes.txt";
    std::ofstream(text) << "words";
    rendo::String error;
    EXPECT_FALSE(window->openMovie(rendo::New<rendo::FolderItem>(text.string()), error));
    EXPECT_EQ(error, "Unable to load the file \"notes.txt\" as a movie");
    EXPECT_EQ(window->Title(), "odd-shape.avi");

    DragInput drag(window->AVPlayerView1());
    auto files = draggedFiles({ text });
    EXPECT_FALSE(drag.enter(*files)) << "only movies are taken";
    drag.leave();
    auto movie = draggedFiles({ sourceRoot() / "tests/fixtures/movies/sound-only.wav" });
    EXPECT_FALSE(drag.enter(*movie)) << "sound alone is no movie";
    drag.leave();
    EXPECT_EQ(window->file()->Name(), "odd-shape.avi");
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(MoviePlayerTest, TheChromeGoesWithThePointerExceptInFullScreen) {
    auto window = shownPlayer();
    pointerIn(window);
    pointerOut(window);
    EXPECT_FALSE(chromeShown(window));
    pointerIn(window);
    EXPECT_TRUE(chromeShown(window));

    id native = objc::toId(window->Handle());
    objc::send<void>(native, "toggleFullScreen:"_sel, nil);
    processEvents();
    ASSERT_TRUE(window->manualFullScreen);
    EXPECT_FALSE(chromeShown(window));
    pointerOut(window);
    pointerIn(window);
    EXPECT_FALSE(chromeShown(window)) << "entering does not show it in full screen";
    objc::send<void>(native, "toggleFullScreen:"_sel, nil);
    processEvents();
    EXPECT_FALSE(window->manualFullScreen);
    EXPECT_TRUE(chromeShown(window)) << "leaving full screen shows it";
}

TEST_F(MoviePlayerTest, DuplicateOpensAnEmptyCopyBelowAndRight) {
    auto window = shownPlayer("odd-shape.avi");
    activate(window);
    ASSERT_TRUE(menuItemEnabled(window, "FileDuplicate"));
    ASSERT_TRUE(window->handleMenuItem("FileDuplicate"));
    ASSERT_TRUE(
        runUntil([&] { return application->WindowCount() == 2 && application->Window(0) != window; }));
    auto copy = rendo::Cast<quicktimePlayerWindow>(application->Window(0));
    EXPECT_EQ(copy->Title(), "odd-shape (copy)");
    EXPECT_EQ(copy->Left(), window->Left() + 20);
    EXPECT_EQ(copy->Top(), window->Top() + 20);
    EXPECT_EQ(copy->file(), nullptr);
    EXPECT_FALSE(menuItemEnabled(copy, "FileDuplicate"));
}

TEST_F(MoviePlayerTest, RestoringAddsNoRecentItemAndRecordsTheClass) {
    const NSInteger recent = recentCount();
    VqWindowRestoration::setStatus(VqWindowRestoration::restoring);
    auto window = shownPlayer("odd-shape.avi");
    VqWindowRestoration::setStatus(VqWindowRestoration::idle);
    EXPECT_EQ(recentCount(), recent);
    EXPECT_EQ(window->classIdentifier(), "quicktimePlayerWindow");
    EXPECT_EQ(window->storeData(), nullptr);
    EXPECT_FALSE(window->doNotRestore());
}

class MoviePageTest : public MoviePlayerTest {
protected:
    MoviePageTest() {
        host->setWidth(600);
        host->setHeight(400);
        page->EmbedWithin(host, 0, 0, 600, 400);
        host->Show();
        // The process's first player makes its native view in the turn after the page's first paint.
        EXPECT_TRUE(runUntil([&] { return page->AVPlayerView1()->AVPlayerViewInstance != 0; }));
    }
    rendo::Ref<rendo::Window> host = rendo::New<rendo::Window>(rendo::FrameTypes::Document);
    rendo::Ref<pageQuicktime> page = rendo::New<pageQuicktime>();
};

TEST_F(MoviePageTest, QuicktimeLikeWindowWithoutAMovieOpensAnEmptyPlayer) {
    EXPECT_EQ(page->AVPlayerView1()->controlsStyle(), AVPlayerView::AVPlayerViewControlsStyle::Floating);
    clickOn(page->PushButton2());
    ASSERT_TRUE(runUntil([&] { return application->WindowCount() == 2; }));
    auto player = rendo::Cast<quicktimePlayerWindow>(application->Window(0));
    EXPECT_EQ(player->Title(), "Untitled");
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(MoviePageTest, ADroppedMovieIsShownWithTheSettingsOfThePlayer) {
    clickOn(page->checkBox(2));
    EXPECT_TRUE(page->AVPlayerView1()->showsFullScreenToggleButton()) << "straight to the native view";
    DragInput drag(page->AVPlayerView1());
    auto files =
        draggedFiles({ sourceRoot() / "tests/fixtures/movies/odd-shape.avi", folder() / "other.avi" });
    ASSERT_TRUE(drag.enter(*files));
    drag.drop(*files);
    ASSERT_TRUE(
        runUntil([&] { return page->AVPlayerView1()->movieFile() && !page->AVPlayerView1()->isPolling(); }));
    processEvents();
    EXPECT_EQ(page->AVPlayerView1()->movieFile()->Name(), "odd-shape.avi") << "the first file";
    const bool shown[] = { false, false, true, false, true };
    for (std::size_t i = 0; i < std::size(shown); ++i)
        EXPECT_EQ(page->checkBox(i)->Value(), shown[i]) << i;

    clickOn(page->PushButton2());
    ASSERT_TRUE(runUntil([&] { return application->WindowCount() == 2; }));
    auto player = rendo::Cast<quicktimePlayerWindow>(application->Window(0));
    EXPECT_EQ(player->Title(), "odd-shape.avi") << "the page's movie, in a player of its own";
    EXPECT_NE(player->AVPlayerView1()->player(), page->AVPlayerView1()->player());
}

TEST_F(MoviePageTest, TheGravityAndControlsPopupsReachThePlayer) {
    page->PopupMenu2()->setListIndex(0);
    EXPECT_EQ(page->AVPlayerView1()->videoGravity(), "AVLayerVideoGravityResizeAspectFill");
    page->PopupMenu1()->setListIndex(0);
    EXPECT_EQ(page->AVPlayerView1()->controlsStyle(), AVPlayerView::AVPlayerViewControlsStyle::None);
}

TEST_F(MoviePageTest, AFailedLoadIsReportedWhereItHappened) {
    const auto missing = folder() / "gone.mov";
    rendo::setDialogDriver([&](const rendo::DialogRequest& request) {
        dialogs.push_back(request);
        return rendo::DialogAnswer { .button = rendo::DialogButton::Action, .paths = { missing } };
    });
    clickOn(page->PushButton1());
    ASSERT_TRUE(runUntil([&] { return dialogs.size() >= 2; })) << "the sheet, then the message";
    EXPECT_EQ(dialogs.back().message, "Unable to load the file \"gone.mov\" as a movie");
    EXPECT_NE(dialogs.back().explanation.str().find("pageQuicktime.PushButton1.Action"), std::string::npos);
}

// The page's first opening in a process showed nothing new for a third of a second after the click:
// the player loaded movie playback (the media libraries) before the page painted. The page paints
// first, and its player comes in the turn after, with the page's settings.
// A process of its own: a player shown before would have loaded playback.
class QuicktimeFirstOpeningTest : public DemoWindowTest {};

TEST_F(QuicktimeFirstOpeningTest, ThePageShowsBeforeMoviePlaybackLoads) {
    if (playbackLoaded())
        GTEST_SKIP() << "movie playback was loaded before this test, in its process";
    auto window = openWindow(true);
    window->setHeight(900);
    const auto& list = window->sourceList();
    ASSERT_TRUE(runUntil([&] { return list->Height() >= 26 * list->RowHeight(); }));
    processEvents();
    std::optional<bool> loadedAtFirstPaint;
    cocoa::setViewDrawnObserver([&](id view, QWidget* shownIn) {
        const auto page = rendo::Cast<pageQuicktime>(window->currentContainer);
        if (!loadedAtFirstPaint && shownIn && page &&
            objc::send<BOOL>(view, "isDescendantOf:"_sel, page->nativeView()))
            loadedAtFirstPaint = playbackLoaded();
    });
    const int row = int(sidebarRowOf(demoPageID::quicktimePlayer));
    clickAt(window, QPoint(list->Left() + 60, list->Top() + row * list->RowHeight() + list->RowHeight() / 2));
    const auto page = rendo::Cast<pageQuicktime>(window->currentContainer);
    ASSERT_TRUE(page) << "the click shows the page";
    const bool made = runUntil([&] { return page->AVPlayerView1()->AVPlayerViewInstance != 0; });
    cocoa::setViewDrawnObserver({});
    ASSERT_TRUE(made) << "the player's native view is made";
    ASSERT_TRUE(loadedAtFirstPaint.has_value()) << "the page painted";
    EXPECT_FALSE(*loadedAtFirstPaint) << "the page painted before movie playback loaded";
    EXPECT_TRUE(playbackLoaded());
    EXPECT_EQ(page->AVPlayerView1()->controlsStyle(), AVPlayerView::AVPlayerViewControlsStyle::Floating)
        << "the page's Open handler set the player up";
}

// The page's first opening held the window for a third of a second after its paint: the player
// mapped movie playback's libraries on the main thread, and a click on another row waited. They are
// mapped on a worker, and the player is made once they are.
// A process of its own: a player shown before would have loaded playback.
class QuicktimeOffThreadLoadTest : public DemoWindowTest {
protected:
    ~QuicktimeOffThreadLoadTest() override {
        release();
        cocoa::setPlatformModuleOpener(nullptr);
    }

    // Holds the playback module's load back until `release`; a load asked for on the main thread is
    // let through at once (nothing could release it), and noted.
    static void* holdPlayback(const char* path, int flags) {
        if (std::string_view(path).find(cocoa::av::kPlaybackModule) != std::string_view::npos) {
            std::unique_lock lock(s_lock);
            s_asked = true;
            if (rendo::isMainThread())
                s_askedOnMainThread = true;
            else
                s_released.wait(lock, [] { return s_release; });
        }
        return dlopen(path, flags);
    }
    static bool asked() {
        std::lock_guard lock(s_lock);
        return s_asked;
    }
    static bool askedOnMainThread() {
        std::lock_guard lock(s_lock);
        return s_askedOnMainThread;
    }
    static void release() {
        {
            std::lock_guard lock(s_lock);
            s_release = true;
        }
        s_released.notify_all();
    }
    static void clickRow(const rendo::Ref<demoWindow>& window, demoPageID page) {
        const auto& list = window->sourceList();
        const int row = int(sidebarRowOf(page));
        clickAt(window,
                QPoint(list->Left() + 60, list->Top() + row * list->RowHeight() + list->RowHeight() / 2));
    }

    static inline std::mutex s_lock;
    static inline std::condition_variable s_released;
    static inline bool s_asked { false };
    static inline bool s_askedOnMainThread { false };
    static inline bool s_release { false };
};

TEST_F(QuicktimeOffThreadLoadTest, ThePageAndAnotherRowAnswerWhilePlaybackLoads) {
    id avKit = objc::send<id>(reinterpret_cast<id>(NSClassFromString("NSBundle")), "bundleWithPath:"_sel,
                              cocoa::makeNSString("/System/Library/Frameworks/AVKit.framework"));
    if (playbackLoaded() || objc::send<BOOL>(avKit, "isLoaded"_sel))
        GTEST_SKIP() << "movie playback was loaded before this test, in its process";
    cocoa::setPlatformModuleOpener(&holdPlayback);
    auto window = openWindow(true);
    window->setHeight(900);
    const auto& list = window->sourceList();
    ASSERT_TRUE(runUntil([&] { return list->Height() >= 26 * list->RowHeight(); }));
    processEvents();
    // The page whose views drew last.
    const rendo::ContainerControl* drawnPage = nullptr;
    cocoa::setViewDrawnObserver([&](id view, QWidget* shownIn) {
        const auto& page = window->currentContainer;
        if (shownIn && page && objc::send<BOOL>(view, "isDescendantOf:"_sel, page->nativeView()))
            drawnPage = page.get();
    });
    clickRow(window, demoPageID::quicktimePlayer);
    const auto player = rendo::Cast<pageQuicktime>(window->currentContainer);
    ASSERT_TRUE(player) << "the click shows the page";
    ASSERT_TRUE(runUntil([&] { return drawnPage == player.get() && asked(); }))
        << "the page painted and playback's load began";
    clickRow(window, demoPageID::graphics);
    const bool otherPageDrawn = runUntil([&] {
        return rendo::IsA<pageGraphics>(window->currentContainer) &&
               drawnPage == window->currentContainer.get();
    });
    const bool loadedMeanwhile = playbackLoaded();
    release();
    cocoa::setViewDrawnObserver({});
    EXPECT_TRUE(otherPageDrawn) << "a click on another row is answered while playback loads";
    EXPECT_FALSE(askedOnMainThread()) << "playback's libraries are mapped off the main thread";
    EXPECT_FALSE(loadedMeanwhile) << "the other page showed before the load was let through";
    ASSERT_TRUE(runUntil([] { return playbackLoaded(); }));

    clickRow(window, demoPageID::quicktimePlayer);
    const auto page = rendo::Cast<pageQuicktime>(window->currentContainer);
    ASSERT_TRUE(page) << "the click shows the page again";
    ASSERT_TRUE(runUntil([&] { return page->AVPlayerView1()->AVPlayerViewInstance != 0; }))
        << "the player's native view is made once playback is mapped";
    EXPECT_EQ(page->AVPlayerView1()->controlsStyle(), AVPlayerView::AVPlayerViewControlsStyle::Floating)
        << "the page's Open handler set the player up";
}

} // namespace
} // namespace kivo::test
