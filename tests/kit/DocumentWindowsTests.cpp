#include "bridge/core/OSVersionFlags.h"
#include "kit/util/DocumentWindows.h"
#include "platform/rendo/system/Timer.h"
#include "tests/kit/KitTest.h"

#include <regex>

namespace kivo::test {
namespace {

class DocumentWindowsTest : public KitTest {
protected:
    ~DocumentWindowsTest() override {
        for (id document : documents)
            objc_release(document);
        KIVO::operatingSystemisAtLeastBigSur = false;
    }

    static id nsWindow(const rendo::Ref<rendo::Window>& window) { return objc::toId(window->Handle()); }

    std::filesystem::path existingFile(const std::string& name) {
        auto path = folder() / name;
        std::ofstream(path) << "text";
        return path;
    }

    // A shown window whose document is the file at `path`.
    rendo::Ref<rendo::Window> windowFor(const std::filesystem::path& path) {
        auto window = makeFrameworkWindow();
        id document = KIVO::NSDocumentCreateFromFolderItem(rendo::New<rendo::FolderItem>(path.string()));
        documents.push_back(document);
        KIVO::setNSDocument(window, document);
        activate(window);
        return window;
    }

    static rendo::String identifierOf(const rendo::Ref<rendo::Window>& window) {
        return Foundation::textOf(objc::send<id>(nsWindow(window), "identifier"_sel));
    }

    // Runs the loop until a deferred call made now has run, so earlier 1 ms calls have run too.
    static void letDeferredCallsRun() {
        bool ran = false;
        rendo::Timer::CallLater(20, [&] { ran = true; });
        ASSERT_TRUE(runUntil([&] { return ran; }));
    }

    std::vector<id> documents;
};

TEST_F(DocumentWindowsTest, ADocumentAttachedTwiceKeepsItsControllerAndGetsNewIdentifiers) {
    auto window = makeFrameworkWindow();
    id controller = objc::send<id>(nsWindow(window), "windowController"_sel);
    ASSERT_TRUE(Foundation::isKindOfClass(controller, NSClassFromString("NSWindowController")))
        << "a framework window's own controller is a window controller";
    EXPECT_EQ(objc::send<id>(controller, "window"_sel), nsWindow(window));
    EXPECT_EQ(objc::send<id>(nsWindow(window), "delegate"_sel), controller);

    id document =
        KIVO::NSDocumentCreateFromFolderItem(rendo::New<rendo::FolderItem>(existingFile("a.txt").string()));
    documents.push_back(document);
    KIVO::setNSDocument(window, document);
    const rendo::String first = identifierOf(window);
    KIVO::setNSDocument(window, document);
    const rendo::String second = identifierOf(window);
    EXPECT_EQ(objc::send<id>(nsWindow(window), "windowController"_sel), controller);
    EXPECT_EQ(KIVO::NSDocument(window), document);
    EXPECT_TRUE(objc::send<BOOL>(nsWindow(window), "isRestorable"_sel));
    EXPECT_NE(first, second);
    EXPECT_TRUE(std::regex_match(second.str(),
                                 std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}")));
    EXPECT_EQ(objc::send<NSUInteger>(objc::send<id>(document, "windowControllers"_sel), "count"_sel), 1u);
}

TEST_F(DocumentWindowsTest, APlainWindowGetsANewControllerThatLeavesItsDelegate) {
    id window = objc::send<id>(objc::send<id>(NSClassFromString("NSWindow"), "alloc"_sel), "init"_sel);
    id delegate = objc::send<id>(NSClassFromString("NSObject"), "new"_sel);
    objc::send<void>(window, "setDelegate:"_sel, delegate);
    id controller = objc::send<id>(objc::send<id>(NSClassFromString("NSWindowController"), "alloc"_sel),
                                   "initWithWindow:"_sel, window);
    EXPECT_EQ(objc::send<id>(window, "windowController"_sel), controller);
    EXPECT_EQ(objc::send<id>(window, "delegate"_sel), delegate);
    objc_release(window);
    EXPECT_EQ(objc::send<id>(controller, "window"_sel), nil) << "a window that goes leaves its controller";
    objc_release(controller);
    objc_release(delegate);
}

TEST_F(DocumentWindowsTest, DocumentsOfExistingFilesFollowTheFile) {
    id existing = KIVO::NSDocumentCreateFromFolderItem(
        rendo::New<rendo::FolderItem>(existingFile("here.txt").string()));
    id missing = KIVO::NSDocumentCreateFromFolderItem(
        rendo::New<rendo::FolderItem>((folder() / "later.txt").string()));
    documents.push_back(existing);
    documents.push_back(missing);
    auto absolute = [](id document) {
        return Foundation::textOf(
                   objc::send<id>(objc::send<id>(document, "fileURL"_sel), "absoluteString"_sel))
            .str();
    };
    EXPECT_TRUE(absolute(existing).starts_with("file:///.file/id=")) << absolute(existing);
    EXPECT_EQ(absolute(missing), "file://" + (folder() / "later.txt").string());
    EXPECT_EQ(Foundation::textOf(objc::send<id>(objc::send<id>(existing, "fileURL"_sel), "path"_sel)).str(),
              (folder() / "here.txt").string());
}

TEST_F(DocumentWindowsTest, TheFrontmostWindowOfAFileIsFoundByItsExactPath) {
    const auto path = existingFile("Report.txt");
    existingFile("report.txt");
    auto back = windowFor(path);
    auto front = windowFor(path);
    auto other = windowFor(folder() / "report.txt");
    activate(front);
    EXPECT_EQ(KIVO::findWindowForFile(app, rendo::New<rendo::FolderItem>(path.string())), front);
    EXPECT_EQ(KIVO::findWindowForFile(app, rendo::New<rendo::FolderItem>((folder() / "REPORT.txt").string())),
              nullptr)
        << "letter case tells files apart";
    rendo::System::clearDebugLog();
    EXPECT_EQ(KIVO::findWindowForFile(app, rendo::New<rendo::FolderItem>((folder() / "none.txt").string())),
              nullptr);
    EXPECT_EQ(logLines(), (std::vector<std::string> { "KIVO.findWindowForFile find: " +
                                                      (folder() / "none.txt").string() }));
    (void)back;
    (void)other;
}

TEST_F(DocumentWindowsTest, AWindowWithADocumentIsJudgedByTheDocumentAlone) {
    const auto path = existingFile("shown.txt");
    auto window = makeFrameworkWindow();
    id document = objc::send<id>(objc::send<id>(NSClassFromString("NSDocument"), "alloc"_sel), "init"_sel);
    documents.push_back(document);
    KIVO::setNSDocument(window, document);
    objc::send<void>(
        nsWindow(window), "setRepresentedURL:"_sel,
        objc::send<id>(Foundation::NSURLClass, "fileURLWithPath:"_sel, Foundation::NSString(path.string())));
    activate(window);
    EXPECT_EQ(KIVO::findWindowForFile(app, rendo::New<rendo::FolderItem>(path.string())), nullptr);
    auto represented = KIVO::representedFolderitem(window);
    ASSERT_TRUE(represented);
    EXPECT_EQ(represented->NativePath().str(), path.string());
    EXPECT_EQ(KIVO::representedFolderitem(makeFrameworkWindow()), nullptr);
}

TEST_F(DocumentWindowsTest, ShowWhenReadyHidesForATick) {
    auto window = makeFrameworkWindow();
    activate(window);
    KIVO::showWhenReady(window);
    EXPECT_FALSE(window->Visible());
    ASSERT_TRUE(runUntil([&] { return window->Visible(); }));
}

// A new window handed over with no other owner used to be gone before its tick came.
TEST_F(DocumentWindowsTest, ShowWhenReadyKeepsANewWindowNobodyElseHolds) {
    std::weak_ptr<rendo::Window> weak;
    {
        auto window = rendo::New<rendo::Window>();
        weak = window;
        KIVO::showWhenReady(window);
    }
    ASSERT_TRUE(runUntil([&] {
        auto window = weak.lock();
        return window && window->Visible();
    }));
    weak.lock()->close();
}

TEST_F(DocumentWindowsTest, ShowWhenReadyLeavesAWindowClosedMeanwhileClosed) {
    auto window = makeFrameworkWindow();
    activate(window);
    KIVO::showWhenReady(window);
    window->close();
    letDeferredCallsRun();
    EXPECT_FALSE(window->Visible());
    EXPECT_FALSE(window->isParentOpen());
}

TEST_F(DocumentWindowsTest, AWindowWithChildWindowsIsShownAtOnceOrLeftAlone) {
    auto parent = makeFrameworkWindow();
    auto child = makeFrameworkWindow(rendo::FrameTypes::Floating);
    activate(parent);
    child->Show();
    objc::send<void>(nsWindow(parent), "addChildWindow:ordered:"_sel, nsWindow(child), NSInteger(1));
    KIVO::showWhenReady(parent);
    EXPECT_TRUE(parent->Visible()) << "never hidden";
    parent->Hide();
    KIVO::showWhenReady(parent);
    EXPECT_TRUE(parent->Visible()) << "shown at once";
}

TEST_F(DocumentWindowsTest, SmoothResizeAnimatesToTheContentSizeWithTheTopEdgeKept) {
    auto window = makeFrameworkWindow();
    activate(window);
    id native = nsWindow(window);
    const NSRect before = objc::send<NSRect>(native, "frame"_sel);
    const NSRect contentBefore = objc::send<NSRect>(native, "contentRectForFrameRect:"_sel, before);
    KIVO::smoothResize(window, 0, 300, false);
    EXPECT_TRUE(NSEqualRects(objc::send<NSRect>(native, "frame"_sel), before)) << "animated, not at once";
    const auto contentHeight = [&] {
        return objc::send<NSRect>(native, "contentRectForFrameRect:"_sel,
                                  objc::send<NSRect>(native, "frame"_sel))
            .size.height;
    };
    ASSERT_TRUE(runUntil([&] { return contentHeight() == 300; }));
    const NSRect after = objc::send<NSRect>(native, "frame"_sel);
    EXPECT_EQ(NSMaxY(after), NSMaxY(before));
    EXPECT_EQ(after.origin.x, before.origin.x);
    EXPECT_EQ(objc::send<NSRect>(native, "contentRectForFrameRect:"_sel, after).size.width,
              contentBefore.size.width);
}

TEST_F(DocumentWindowsTest, ChromeTabsAndSubtitles) {
    auto window = makeFrameworkWindow();
    const double chrome = KIVO::NSWIndowChromeHeight(nsWindow(window));
    EXPECT_GT(chrome, 0);
    EXPECT_EQ(KIVO::NSWIndow_chromeHeight(nsWindow(window)), chrome);
    KIVO::resetSupportsTabbingForTesting();
    EXPECT_TRUE(KIVO::supportsTabbing(app)) << "windows here have tabs";
    KIVO::setSubTitle(window, "before eleven");
    EXPECT_EQ(objc::send<id>(nsWindow(window), "subtitle"_sel), nil);
    KIVO::operatingSystemisAtLeastBigSur = true;
    KIVO::setSubTitle(window, "eleven");
    EXPECT_EQ(Foundation::textOf(objc::send<id>(nsWindow(window), "subtitle"_sel)), "eleven");
}

} // namespace
} // namespace kivo::test
