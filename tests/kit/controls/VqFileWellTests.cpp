// The file well: its layouts, the date line's three lengths, a file gone from disk, drops on the
// overlay, dragging the file out, the action button's flags, Space, and the Quick Look counts.

#include "bridge/core/FoundationClasses.h"
#include "bridge/quicklook/VqQLPreviewController.h"
#include "kit/controls/VqFileWell.h"
#include "kit/controls/macOSCursors.h"
#include "kit/util/ClipboardFiles.h"
#include "kit/util/Formatting.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/graphics/Picture.h"
#include "platform/rendo/system/Timer.h"
#include "tests/kit/controls/ControlsTest.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QLocale>
#include <QMimeData>
#include <QUrl>

#include <fstream>

namespace kivo::test {

namespace {

class FileWellTest : public ControlsTest {
protected:
    FileWellTest() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Layouts land at once, so frames read what the layout set.
        objc::send<void>(Foundation::NSUserDefaultsStandard(), "setBool:forKey:"_sel, YES,
                         Foundation::NSString("animationDisabledForThisApplication"));
        well->setHasActionButton(true);
        well->setHint("Drop a file here");
        well->DropObject = [this](rendo::Ref<rendo::DragItem>, int) { ++drops; };
        well->constructActionMenu = [this](rendo::Ref<rendo::MenuItem>& base) {
            ++menuRequests;
            for (int i = 0; i < menuItems; ++i)
                base->Append(rendo::New<rendo::MenuItem>("Item"));
            return true;
        };
    }
    ~FileWellTest() override {
        QLocale::setDefault(QLocale::system());
        objc::send<void>(Foundation::NSUserDefaultsStandard(), "removeObjectForKey:"_sel,
                         Foundation::NSString("animationDisabledForThisApplication"));
    }

    rendo::Ref<rendo::FolderItem> makeFile(const std::string& name, const char* text = "some bytes") {
        const auto path = folder() / name;
        std::ofstream(path) << text;
        auto file = rendo::New<rendo::FolderItem>(rendo::String(path.string()));
        file->setModificationDateTime(rendo::New<rendo::Date>(2024, 3, 5, 14, 7, 0));
        return file;
    }

    // Waits for the re-layouts that changes scheduled.
    void settle() {
        ASSERT_TRUE(runUntil([&] { return !well->layoutPending(); }));
    }

    QWidget* overlay() const { return cocoa::widgetOfView(objc::toId(well->Canvas1()->Handle())); }

    static std::unique_ptr<QMimeData> filesData(const rendo::Ref<rendo::FolderItem>& file) {
        auto data = std::make_unique<QMimeData>();
        data->setUrls({ QUrl::fromLocalFile(QString::fromStdString(file->NativePath().str())) });
        return data;
    }
    // Enters the overlay with the file and moves over it; answers whether the drag was taken.
    bool dragOver(const QMimeData& data) {
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(overlay(), &enter);
        QDragMoveEvent move(QPoint(30, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(overlay(), &move);
        return move.isAccepted();
    }
    void leave() {
        QDragLeaveEvent event;
        QApplication::sendEvent(overlay(), &event);
    }
    void drop(const QMimeData& data) {
        QDropEvent event(QPointF(30, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(overlay(), &event);
    }

    rendo::Ref<VqFileWell> well = add<VqFileWell>(20, 20, 192, 48);
    int drops = 0;
    int menuRequests = 0;
    int menuItems = 1;
};

struct Frame {
    int left, top, width, height;
    friend bool operator==(const Frame&, const Frame&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Frame& f) {
        return out << "(" << f.left << ", " << f.top << ", " << f.width << ", " << f.height << ")";
    }
};

Frame frameOfControl(const rendo::Ref<rendo::RectControl>& control) {
    return { control->Left(), control->Top(), control->Width(), control->Height() };
}

} // namespace

// A call waiting for a closed well would hold the well's storage until it ran: a page of wells opened
// and closed again and again would keep the latest ones'.
TEST_F(FileWellTest, AClosedWellLeavesNoCallWaiting) {
    show();
    well->setVerticalOrientation(true);
    ASSERT_TRUE(well->layoutPending());
    // The layout and the start of animating (closing may put off work of the window's own).
    const std::size_t waiting = rendo::Timer::pendingCalls();
    well->close();
    EXPECT_FALSE(well->layoutPending());
    EXPECT_LT(rendo::Timer::pendingCalls(), waiting);
}

TEST_F(FileWellTest, LayoutsFollowTheHeightTheOrientationAndTheFile) {
    struct Case {
        const char* name;
        int height;
        bool vertical;
        bool file;
        Frame icon;
        int nameTop;
        bool smallLabels;
    } cases[] = {
        { "48 high", 48, false, true, { 12, 8, 32, 32 }, 6, true },
        { "47 high hides date and size", 47, false, true, { 12, 7, 32, 32 }, 13, false },
        { "24 high", 24, false, true, { 12, 4, 16, 16 }, 2, false },
        { "vertical", 140, true, true, { 64, -1, 64, 64 }, -1, true },
        { "empty", 48, false, false, { -1, 8, 32, 32 }, 14, false },
    };
    auto file = makeFile("report.txt");
    show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        well->setHeight(c.height);
        well->setVerticalOrientation(c.vertical);
        well->setFolderitemValue(c.file ? file : nullptr);
        settle();
        const Frame icon = frameOfControl(well->fileIcon());
        EXPECT_EQ(icon.width, c.icon.width);
        EXPECT_EQ(icon.height, c.icon.height);
        if (c.icon.left >= 0) {
            EXPECT_EQ(icon.left, c.icon.left);
        }
        if (c.icon.top >= 0) {
            EXPECT_EQ(icon.top, c.icon.top);
        }
        if (c.nameTop >= 0) {
            EXPECT_EQ(well->fileNameLabel()->Top(), c.nameTop);
        }
        if (c.vertical) {
            EXPECT_EQ(well->fileNameLabel()->Top(), icon.top + 64);
            EXPECT_FALSE(well->fileSizeLabel()->Visible());
            EXPECT_TRUE(well->fileModificationDateLabel()->Visible());
            EXPECT_TRUE(well->fileModificationDateLabel()->Text().str().ends_with(
                ", " + well->fileSizeLabel()->Text().str()));
        } else if (c.file) {
            EXPECT_EQ(well->fileSizeLabel()->Visible(), c.smallLabels);
            EXPECT_EQ(well->fileModificationDateLabel()->Visible(), c.smallLabels);
            if (c.smallLabels) {
                EXPECT_EQ(well->fileModificationDateLabel()->Top(), 25);
            }
        } else {
            EXPECT_EQ(well->fileNameLabel()->Text(), "Drop a file here");
            EXPECT_EQ(well->fileModificationDateLabel()->Text(), "");
            const int group = int(well->fileNameLabel()->Left() - icon.left);
            EXPECT_EQ(group, 32 + 8) << "icon and hint sit together";
        }
    }
}

TEST_F(FileWellTest, TheDateLineShortensToFitAndAGoneFileSaysSo) {
    auto file = makeFile("notes.txt");
    show();
    well->setFolderitemValue(file);
    settle();
    const rendo::Ref<rendo::Date> date = file->ModificationDate();
    auto picture = rendo::New<rendo::Picture>(10, 10);
    auto g = picture->Graphics();
    g->setFontName(well->fileModificationDateLabel()->FontName());
    g->setFontSize(well->fileModificationDateLabel()->FontSize());
    const rendo::String longForm = date->LongDate() + " at " + date->LongTime();
    const rendo::String abbreviated = KIVO::abbreviatedDateAndTime(date);
    const rendo::String shortForm = date->ShortDate() + " at " + date->ShortTime();
    struct Case {
        const char* name;
        double labelWidth;
        rendo::String expected;
    } cases[] = {
        { "long", g->TextWidth(longForm) + 7, longForm },
        { "abbreviated", g->TextWidth(abbreviated) + 7, abbreviated },
        { "short", 20, shortForm },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The date label's width follows from the well's: size label, 12 points, the label's left.
        const int others = well->Width() - well->fileModificationDateLabel()->Width();
        well->setWidth(int(c.labelWidth) + others + 1);
        well->setFolderitemValue(file);
        settle();
        EXPECT_EQ(well->fileModificationDateLabel()->Text(), c.expected);
    }
    file->Delete();
    well->setFolderitemValue(file);
    settle();
    EXPECT_EQ(well->fileSizeLabel()->Text(), "--");
    EXPECT_EQ(well->fileModificationDateLabel()->Text(), "Item not found on disk");
}

TEST_F(FileWellTest, DropsRefuseTheSameFileAndTakeAnotherOnce) {
    auto shown = makeFile("shown.txt");
    auto other = makeFile("other.txt");
    well->AcceptFileDrop("special/any");
    show();
    well->setFolderitemValue(shown);
    settle();

    auto same = filesData(shown);
    EXPECT_FALSE(dragOver(*same)) << "the file shown is refused";
    EXPECT_EQ(rendo::App()->MouseCursor(), macOSCursors::operationNotAllowedCursor());
    EXPECT_FALSE(well->dropRing());
    leave();

    auto another = filesData(other);
    EXPECT_TRUE(dragOver(*another));
    EXPECT_TRUE(well->dropRing());
    EXPECT_EQ(rendo::App()->MouseCursor(), macOSCursors::arrowCursor());
    drop(*another);
    EXPECT_EQ(drops, 1);
    EXPECT_FALSE(well->dropRing());
    EXPECT_EQ(rendo::App()->MouseCursor(), nullptr);
    EXPECT_TRUE(well->actionButtonStatus() & VqFileWell::hovered);

    well->setEnabled(false);
    dragOver(*another);
    drop(*another);
    EXPECT_EQ(drops, 1) << "a disabled well takes nothing";
}

TEST_F(FileWellTest, ADragOutStartsOnlyPastFivePoints) {
    auto file = makeFile("out.txt");
    well->allowDragFrom = true;
    show();
    well->setFolderitemValue(file);
    settle();
    const QPoint start(well->Left() + 20, well->Top() + 20);
    dragThrough(start, { start + QPoint(3, 4) });
    EXPECT_FALSE(well->isDragging()) << "exactly 5 points is no drag";
    dragThrough(start, { start + QPoint(4, 4), start + QPoint(30, 10) });
    EXPECT_TRUE(well->isDragging());
    EXPECT_EQ(KIVO::dragHelper, nullptr) << "the helper is held only while the drag runs";
}

TEST_F(FileWellTest, TheButtonShowsWhileHoveredOrFocusedAndSpaceOpensTheMenu) {
    show();
    const int hidden = well->Width() + 12;
    settle();
    EXPECT_EQ(well->actionButton()->Left(), hidden);
    well->SetFocus();
    settle();
    EXPECT_TRUE(well->actionButtonStatus() & VqFileWell::focused);
    EXPECT_EQ(well->actionButton()->Left(), well->Width() - (16 + 12));

    // Space presses the button; with an empty menu nothing pops up, and other keys pass on.
    menuItems = 0;
    press(window, Qt::Key_Space);
    processEvents();
    EXPECT_EQ(menuRequests, 1);
    well->setHasActionButton(false);
    press(window, Qt::Key_Space);
    processEvents();
    EXPECT_EQ(menuRequests, 1) << "no button, no menu; the key is still taken";

    well->setHasActionButton(true);
    well->setEnabled(false);
    settle();
    EXPECT_EQ(well->actionButton()->Left(), hidden) << "a disabled well hides its button";
}

TEST_F(FileWellTest, QuickLookCountsTheFileShown) {
    // The data source's run-time class, which the application's start-up makes.
    VqQLPreviewController::hack();
    show();
    // Asked as the panel asks its data source.
    id source = well->QLDataObject()->dataSourceHandle();
    ASSERT_NE(source, nil);
    auto count = [&] {
        return objc::send<NSInteger>(source, "numberOfPreviewItemsInPreviewPanel:"_sel, nil);
    };
    auto item = [&](int index) {
        return objc_msgSend<id>(source, "previewPanel:previewItemAtIndex:"_sel, nil, index);
    };
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(item(0), nil);
    auto file = makeFile("look.txt");
    well->setFolderitemValue(file);
    EXPECT_EQ(count(), 1);
    for (int index : { 0, 3 }) {
        id url = item(index);
        ASSERT_NE(url, nil);
        EXPECT_EQ(Foundation::textOf(objc::send<id>(url, "path"_sel)), file->NativePath());
    }
}

} // namespace kivo::test
