// The start page as a person drags files over it: what is refused and how, what an accepted drag
// previews, what leaving and dropping restore, with the application's animations on and off; and
// Space in the file report.

#include "bridge/quicklook/VqQLPreviewController.h"
#include "demo/pages/fileinspection/VqSplashScreenDragHelper.h"
#include "kit/controls/macOSCursors.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/rendo/graphics/DragItem.h"
#include "platform/rendo/graphics/SystemColors.h"
#include "tests/demo/DemoWindowTest.h"
#include "tests/demo/DragInput.h"
#include "tests/support/AnimationClock.h"
#include "tests/support/RenderWindow.h"
#include "tests/support/WindowDrag.h"
#include "tests/ui/WindowInput.h"

#include <QGuiApplication>
#include <QUrl>
#include <QWidget>

#include <cmath>
#include <cstdlib>
#include <fstream>

namespace kivo::test {
namespace {

class StartPageDropTest : public DemoWindowTest {
protected:
    struct Look {
        int iconSize;
        std::string caption;
        double captionSize;
        bool operator==(const Look&) const = default;
    };
    static constexpr const char* kRestingCaption = "Drag a file here for fun";

    Look look() const {
        return { window->splashIcon()->Width(), window->splashLabel()->Text().str(),
                 window->splashLabel()->FontSize() };
    }
    static double alphaOf(const rendo::Ref<rendo::RectControl>& control) {
        return objc::send<double>(objc::toId(control->Handle()), "alphaValue"_sel);
    }
    double glowAlpha() const { return alphaOf(window->VqSplashScreenDragHelper1()); }
    double reportAlpha() const { return alphaOf(window->splashInfo()); }
    rendo::Ref<rendo::MouseCursor> appCursor() const { return rendo::App()->MouseCursor(); }
    rendo::Ref<rendo::MouseCursor> canvasCursor() const {
        return window->VqSplashScreenDragHelper1()->MouseCursor();
    }

    static std::filesystem::path plainFile(const char* name) {
        const auto path = folder() / name;
        std::ofstream(path) << "some words";
        return path;
    }
    static std::filesystem::path linkToRoot() {
        const auto path = folder() / "root";
        std::filesystem::remove(path);
        std::filesystem::create_directory_symlink("/", path);
        return path;
    }

    rendo::Ref<demoWindow> window = openWindow(true);
};

// Refusals change nothing of the page; only a volume (or a link to one) sets the not-allowed
// cursor, until the drag leaves. An accepted drag previews its first file; leaving and dropping both restore
// the page.
TEST_F(StartPageDropTest, TheDragTableWithAnimationsOff) {
    enum class Cursor { none, notAllowed };
    struct Case {
        const char* name;
        std::unique_ptr<QMimeData> data;
        const char* previewed;
        Cursor refusalCursor;
        bool drop;
    };
    Case cases[] = {
        { "text, no file", draggedFiles({}), nullptr, Cursor::none, false },
        { "a mount point", draggedFiles({ "/" }), nullptr, Cursor::notAllowed, false },
        { "a link to a mount point", draggedFiles({ linkToRoot() }), nullptr, Cursor::notAllowed, false },
        { "a plain file, left", draggedFiles({ plainFile("notes.txt") }), "notes.txt", Cursor::none, false },
        { "a plain file, dropped", draggedFiles({ plainFile("notes.txt") }), "notes.txt", Cursor::none,
          true },
        { "several files", draggedFiles({ plainFile("first.txt"), plainFile("second.txt") }), "first.txt",
          Cursor::none, false },
    };
    AnimationSwitch animations(false);
    DragInput drag(window->VqSplashScreenDragHelper1());
    const Look resting { 192, kRestingCaption, 15 };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        rendo::App()->setMouseCursor(nullptr);
        window->VqSplashScreenDragHelper1()->setMouseCursor(nullptr);
        const bool accepted = drag.enter(*c.data);
        if (!c.previewed) {
            EXPECT_FALSE(accepted);
            EXPECT_EQ(look(), resting);
            EXPECT_EQ(glowAlpha(), 0.0);
            const auto expected =
                c.refusalCursor == Cursor::notAllowed ? macOSCursors::operationNotAllowedCursor() : nullptr;
            EXPECT_EQ(appCursor(), expected);
            EXPECT_EQ(canvasCursor(), expected);
            drag.leave();
            EXPECT_EQ(appCursor(), nullptr) << "leaving puts the default cursor back";
            EXPECT_EQ(look(), resting);
            continue;
        }
        EXPECT_TRUE(accepted);
        EXPECT_EQ(look(), (Look { 256, c.previewed, 18 }));
        EXPECT_EQ(window->splashIcon()->Height(), 256);
        EXPECT_TRUE(window->splashInfo()->Visible());
        EXPECT_TRUE(window->splashInfo()->Text().str().starts_with("Kind:"));
        EXPECT_EQ(glowAlpha(), 1.0);
        EXPECT_EQ(appCursor(), macOSCursors::arrowCursor());
        EXPECT_EQ(canvasCursor(), macOSCursors::arrowCursor());
        EXPECT_TRUE(runUntil([&] { return reportAlpha() == 1.0; })) << "the report fades in all the same";

        c.drop ? drag.drop(*c.data) : drag.leave();
        EXPECT_EQ(look(), resting);
        EXPECT_EQ(window->splashIcon()->Height(), 192);
        EXPECT_EQ(glowAlpha(), 0.0);
        EXPECT_EQ(appCursor(), nullptr);
        EXPECT_EQ(canvasCursor(), nullptr);
        EXPECT_TRUE(runUntil([&] { return reportAlpha() == 0.0; }));
        EXPECT_TRUE(window->splashInfo()->Visible()) << "faded out, not hidden";
    }
}

// With animations on, the glow fades in over the canvas's speed and out again; the icon and the
// caption play their way to their new sizes, the column centred in the page.
TEST_F(StartPageDropTest, WithAnimationsTheGlowFadesAndThePageEndsAtItsNewLook) {
    AnimationSwitch animations(true);
    AnimationClock clock;
    auto playUntil = [&](auto done) {
        return runUntil([&] {
            clock.advanceBy(20);
            return done();
        });
    };
    DragInput drag(window->VqSplashScreenDragHelper1());
    const auto data = draggedFiles({ plainFile("notes.txt") });
    ASSERT_TRUE(drag.enter(*data));
    EXPECT_LT(glowAlpha(), 1.0);
    clock.advanceBy(150);
    EXPECT_GT(glowAlpha(), 0.0);
    EXPECT_LT(glowAlpha(), 1.0) << "half way through the fade";
    const Look preview { 256, "notes.txt", 18 };
    ASSERT_TRUE(playUntil([&] { return glowAlpha() == 1.0 && look() == preview && reportAlpha() == 1.0; }));
    const auto& panel = *pagePanel(*window);
    EXPECT_EQ(window->splashIcon()->Left(), int(panel.Left() + (panel.Width() - 256) / 2.0));
    EXPECT_EQ(window->splashInfo()->Left(),
              int(panel.Left() + (panel.Width() - window->splashInfo()->Width()) / 2.0));

    drag.leave();
    const Look resting { 192, kRestingCaption, 15 };
    EXPECT_TRUE(playUntil([&] { return glowAlpha() == 0.0 && look() == resting && reportAlpha() == 0.0; }));
    EXPECT_EQ(window->splashIcon()->Left(), int(panel.Left() + (panel.Width() - 192) / 2.0));
}

// The desktop always hands over the files it names, so only a drag made in code names files and
// yields none: refused like a drag without files.
TEST_F(StartPageDropTest, ADragNamingFilesItCannotHandOverIsRefusedSilently) {
    auto item = rendo::New<rendo::DragItem>(window, 0, 0, 10, 10);
    item->setFolderItem(rendo::New<rendo::FolderItem>(rendo::String(plainFile("notes.txt").string())));
    ASSERT_TRUE(item->FolderItemAvailable());
    EXPECT_TRUE(window->startPage().VqSplashScreenDragHelper1_DragEnter(item, 0));
    EXPECT_EQ(look(), (Look { 192, kRestingCaption, 15 }));
    EXPECT_EQ(appCursor(), nullptr);
}

// As the desktop delivers a drag, to the window: over the icon (which takes no drags) the canvas
// beneath previews the file, moving across the page keeps the preview, and leaving ends it. A refused
// volume shows through the drag while the not-allowed cursor waits for the drag's end, and leaving
// puts the default cursor back.
TEST_F(StartPageDropTest, DragsDeliveredToTheWindowReachTheCanvasUnderTheIcon) {
    AnimationSwitch animations(false);
    window->updateLayout();
    processEvents();
    auto pointOf = [](const rendo::Ref<rendo::RectControl>& control, QPoint offset = {}) {
        QWidget* widget = cocoa::widgetOfView(objc::toId(control->Handle()));
        return widget->mapTo(widget->window(), widget->rect().center() + offset);
    };
    const QPoint overIcon = pointOf(window->splashIcon());
    const QPoint belowCaption = pointOf(window->splashLabel(), QPoint(0, 60));
    const Look resting { 192, kRestingCaption, 15 };

    WindowDrag file(window);
    file.data().setUrls({ QUrl::fromLocalFile(QString::fromStdString(plainFile("notes.txt").string())) });
    EXPECT_TRUE(file.enter(overIcon));
    EXPECT_EQ(look(), (Look { 256, "notes.txt", 18 }));
    EXPECT_TRUE(file.moveTo(belowCaption));
    EXPECT_TRUE(file.moveTo(pointOf(window->splashIcon())));
    EXPECT_EQ(look().caption, "notes.txt") << "still previewing";
    file.leave();
    EXPECT_EQ(look(), resting);

    WindowDrag volume(window);
    volume.data().setUrls({ QUrl::fromLocalFile(QStringLiteral("/")) });
    EXPECT_FALSE(volume.enter(belowCaption));
    EXPECT_FALSE(volume.moveTo(overIcon));
    EXPECT_EQ(appCursor(), macOSCursors::operationNotAllowedCursor());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the drag shows the refusal";
    volume.leave();
    EXPECT_EQ(look(), resting);
    EXPECT_EQ(appCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(StartPageDropTest, SpaceInTheReportTogglesThePreviewPanel) {
    AnimationSwitch animations(false);
    DragInput drag(window->VqSplashScreenDragHelper1());
    const auto data = draggedFiles({ plainFile("notes.txt") });
    ASSERT_TRUE(drag.enter(*data));
    drag.leave();
    const bool before = VqQLPreviewController::visible();
    clickOn(window->splashInfo());
    press(window, Qt::Key_Space);
    EXPECT_EQ(VqQLPreviewController::visible(), !before);
    press(window, Qt::Key_Space);
    EXPECT_EQ(VqQLPreviewController::visible(), before);
    EXPECT_TRUE(window->splashInfo()->Text().str().starts_with("Kind:")) << "the space went to no text";
}

// The start page at rest and previewing, as pictures (KIVO_START_PAGE_PICTURES names their folder):
// while previewing, the glow tints the page's corners, strongest there, and its faint middle lies over
// the page as a tint, not over black.
TEST_F(StartPageDropTest, ThePagePaintsItsRestingAndPreviewingLooks) {
    const char* wanted = std::getenv("KIVO_START_PAGE_PICTURES");
    const std::filesystem::path pictures = wanted ? std::filesystem::path(wanted) : folder();
    AnimationSwitch animations(false);
    DragInput drag(window->VqSplashScreenDragHelper1());
    const auto data = draggedFiles({ plainFile("notes.txt") });
    window->updateLayout();
    const QImage resting = renderWindow(window);
    resting.save(QString::fromStdString((pictures / "start-page-resting.png").string()));
    ASSERT_TRUE(drag.enter(*data));
    ASSERT_TRUE(runUntil([&] { return reportAlpha() == 1.0; }));
    const QImage previewing = renderWindow(window);
    previewing.save(QString::fromStdString((pictures / "start-page-previewing.png").string()));
    drag.leave();

    const QPoint corner(resting.width() - 12, resting.height() - 12);
    EXPECT_NE(resting.pixel(corner), previewing.pixel(corner)) << "the glow tints the page's corner";
    EXPECT_EQ(resting.pixel(corner), renderWindow(window).pixel(corner)) << "and goes with the drag";

    // Left of the middle, inside the disc and clear of the icon and the report.
    QWidget* canvas = cocoa::widgetOfView(objc::toId(window->VqSplashScreenDragHelper1()->Handle()));
    const double discRadius = std::hypot(canvas->width(), canvas->height()) / 4;
    const QPoint inDisc =
        canvas->mapTo(canvas->window(), canvas->rect().center()) - QPoint(int(discRadius * 0.8), 0);
    const rendo::Color highlight = rendo::HighlightColor();
    const int alpha = 255 - VqSplashScreenDragHelper::kOuterTransparency;
    auto tint = [alpha](int page, int glow) { return (glow * alpha + page * (255 - alpha)) / 255; };
    const QColor page = resting.pixelColor(inDisc);
    const QColor tinted = previewing.pixelColor(inDisc);
    EXPECT_NEAR(tinted.red(), tint(page.red(), highlight.Red()), 4);
    EXPECT_NEAR(tinted.green(), tint(page.green(), highlight.Green()), 4);
    EXPECT_NEAR(tinted.blue(), tint(page.blue(), highlight.Blue()), 4);
}

} // namespace
} // namespace kivo::test
