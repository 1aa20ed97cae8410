// The files page: a new page, drops, the segments enabled by the selection, the splitter and the
// page's height, Space, the Quick Look data, removal after confirmation, copy and paste through the
// real clipboard, import, and the share picker's items and anchor; the page with rows is kept as a
// picture.

#include "bridge/core/FoundationText.h"
#include "bridge/panels/NSOpenPanel.h"
#include "demo/pages/files/pageFiles.h"
#include "kit/util/Formatting.h"
#include "kit/util/TextHelpers.h"
#include "kit/windows/VqConfirmDeletePopover.h"
#include "platform/cocoa/appkit/drawing/SystemColors.h"
#include "platform/cocoa/appkit/panels/PanelDriver.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/menus/MenuItem.h"
#include "platform/rendo/ui/controls/PushButton.h"
#include "tests/demo/DemoPageTest.h"
#include "tests/demo/DemoWindowTest.h"
#include "tests/demo/DragInput.h"
#include "tests/support/RenderWindow.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

namespace kivo::test {

namespace {

std::string pathOfURL(id url) {
    return url ? text(objc::send<id>(url, "path"_sel)) : std::string();
}

class FilesPageTest : public DemoPageTest {
protected:
    FilesPageTest() {
        if (!VqQLPreviewController::mHacked)
            VqQLPreviewController::hack();
        std::filesystem::create_directories(m_files / "folder");
        for (const char* name : { "a.txt", "b.txt", "c.txt", "d.txt", "e.txt" })
            std::ofstream(m_files / name) << name;
        std::filesystem::create_symlink(m_files / "a.txt", m_files / "link");
        window->setWidth(600);
        window->setHeight(600);
        page->EmbedWithin(window, 0, 0, 600, 600);
        window->Show();
        activate(window);
        processEvents();
    }
    ~FilesPageTest() override {
        if (VqQLPreviewController::visible())
            VqQLPreviewController::togglePanel();
        std::filesystem::remove_all(m_files);
    }

    std::filesystem::path file(const char* name) const { return m_files / name; }

    void drop(const std::vector<std::filesystem::path>& paths) {
        DragInput drag(page->fileList());
        const auto data = draggedFiles(paths);
        drag.enter(*data);
        drag.drop(*data);
        processEvents();
    }
    void dropFiles(std::initializer_list<const char*> names) {
        std::vector<std::filesystem::path> paths;
        for (const char* name : names)
            paths.push_back(file(name));
        drop(paths);
    }

    std::vector<std::string> paths() const {
        std::vector<std::string> listed;
        for (std::int64_t row = 0; row < page->fileList()->ListCount(); ++row)
            listed.push_back(page->fileList()->CellTextAt(row, 1).str());
        return listed;
    }

    void clickRow(std::int64_t row, Qt::KeyboardModifiers modifiers = {}) {
        const auto& list = page->fileList();
        clickAt(window, QPoint(list->Left() + 60, list->Top() + 1 + int(row) * 26 + 13), modifiers);
    }

    std::string enabledSegments() const {
        std::string marks;
        for (const auto& segment : page->SegmentedButton1()->Segments())
            marks += segment->Enabled() ? '1' : '0';
        return marks;
    }

    // A point of the page as the window's content has it, with the pointer moved there.
    QPoint pointer(QPoint point) const {
        QWidget* content = widgetOf(window->controlsView());
        QCursor::setPos(content->mapToGlobal(point));
        processEvents();
        return content->mapTo(content->window(), point);
    }

    // The confirmation popover the remove segment showed, while it shows.
    static rendo::Ref<VqConfirmDeletePopover> shownPopover() {
        for (std::int64_t index = 0; index < rendo::App()->WindowCount(); ++index)
            if (auto popover = std::dynamic_pointer_cast<VqConfirmDeletePopover>(rendo::App()->Window(index));
                popover && popover->NSPopoverHandle != 0)
                return popover;
        return nullptr;
    }

    void press(pageFiles::Segment segment) {
        const auto& bar = page->SegmentedButton1();
        int left = bar->Left();
        for (std::int64_t index = 0; index < segment; ++index)
            left += bar->SegmentAt(index)->Width();
        clickAt(window, QPoint(left + bar->SegmentAt(segment)->Width() / 2, bar->Top() + bar->Height() / 2));
        processEvents();
    }

    std::filesystem::path m_files = folder() / "files-page";
    rendo::Ref<rendo::Window> window = makeFrameworkWindow();
    rendo::Ref<pageFiles> page = rendo::New<pageFiles>();
};

TEST_F(FilesPageTest, ANewPageShowsTheNoticeAndOnlyTheAddSegment) {
    EXPECT_EQ(page->fileList()->ListCount(), 0);
    EXPECT_TRUE(page->bundleAdditionsNotice()->Visible());
    EXPECT_EQ(page->fileInfo()->Text(), "File Information");
    EXPECT_EQ(enabledSegments(), "100000");
    id bar = objc::toId(page->SegmentedButton1()->Handle());
    const char* tooltips[] = { "Add Files and Folders", "Show In Finder", "QuickLook", "Share", "Export",
                               "Remove from list" };
    for (std::int64_t index = 0; index < 6; ++index) {
        const auto segment = page->SegmentedButton1()->SegmentAt(index);
        EXPECT_EQ(segment->Caption(), "");
        EXPECT_EQ(segment->Tooltip(), tooltips[index]);
        EXPECT_NE(objc::send<id>(bar, "imageForSegment:"_sel, NSInteger(index)), nil) << index;
        EXPECT_EQ(objc::send<NSInteger>(bar, "imageScalingForSegment:"_sel, NSInteger(index)), 0);
        EXPECT_EQ(objc::send<BOOL>(bar, "showsMenuIndicatorForSegment:"_sel, NSInteger(index)), index == 3);
    }
    EXPECT_EQ(page->SegmentedButton1()->Width(), [&] {
        int total = 0;
        for (const auto& segment : page->SegmentedButton1()->Segments())
            total += segment->Width();
        return total;
    }()) << "the segments were fitted";
    id area = objc::toId(page->fileInfo()->Handle());
    EXPECT_FALSE(objc::send<BOOL>(area, "drawsBackground"_sel));
    EXPECT_EQ(objc::send<NSUInteger>(area, "borderType"_sel), 0u);
    id handle = objc::toId(page->Handle());
    EXPECT_TRUE(objc::send<BOOL>(handle, "acceptsPreviewPanelControl:"_sel, id(nil)))
        << "registered with Quick Look while open";
    page->close();
    EXPECT_FALSE(objc::send<BOOL>(handle, "acceptsPreviewPanelControl:"_sel, id(nil)));
}

// Files arrive in pasteboard order, duplicates kept, a folder and a link as themselves.
TEST_F(FilesPageTest, DroppedFilesAreListedInPasteboardOrder) {
    dropFiles({ "c.txt", "a.txt", "b.txt" });
    EXPECT_EQ(paths(),
              (std::vector { file("c.txt").string(), file("a.txt").string(), file("b.txt").string() }));
    EXPECT_FALSE(page->bundleAdditionsNotice()->Visible());
    dropFiles({ "a.txt", "folder", "link" });
    ASSERT_EQ(page->fileList()->ListCount(), 6);
    EXPECT_EQ(paths()[3], file("a.txt").string());
    EXPECT_EQ(paths()[4], file("folder").string());
    EXPECT_EQ(paths()[5], file("link").string()) << "the link itself";
    EXPECT_EQ(page->fileList()->CellTextAt(4, 0), "folder");
    EXPECT_NE(page->fileList()->RowImageAt(0), nullptr);
    EXPECT_EQ(rendo::Cast<rendo::FolderItem>(page->fileList()->RowTag(5))->NativePath(),
              file("link").string());
    drop({});
    EXPECT_EQ(page->fileList()->ListCount(), 6) << "a drag without files adds nothing";
}

// A source may end as soon as its drag returns, when the drop is sent and before it is handled here:
// what the drag carries was read while it hovered, and the file is listed.
TEST_F(FilesPageTest, AFileDroppedFromASourceThatHasEndedIsListed) {
    DragInput drag(page->fileList());
    OtherProgramsDrag data(draggedFiles({ file("a.txt") }));
    ASSERT_TRUE(drag.enter(data));
    data.endSource();
    drag.drop(data);
    processEvents();
    EXPECT_EQ(paths(), std::vector { file("a.txt").string() });
}

// One selected row fills the report and enables every segment; two leave it empty and "Show In
// Finder" off; none disables all but add.
TEST_F(FilesPageTest, TheSelectionSetsTheReportAndTheSegments) {
    dropFiles({ "a.txt", "b.txt", "c.txt" });
    struct Step {
        std::int64_t row;
        Qt::KeyboardModifiers modifiers;
        const char* segments;
        bool report;
    };
    const Step steps[] = { { 0, {}, "111111", true },
                           { 2, Qt::ControlModifier, "101111", false },
                           { 2, Qt::ControlModifier, "111111", true },
                           { 0, Qt::ControlModifier, "100000", false } };
    for (const Step& step : steps) {
        clickRow(step.row, step.modifiers);
        EXPECT_EQ(enabledSegments(), step.segments) << "row " << step.row;
        EXPECT_EQ(!page->fileInfo()->Text().IsEmpty(), step.report) << "row " << step.row;
        EXPECT_EQ(page->fileInfo()->Text().str().find("File Information"), std::string::npos);
    }
}

// The report on a selected file: its labels carry no spelling marks (it is read only), and every
// value starts at the one tab stop, past the widest label, where none is pushed to a further stop.
TEST_F(FilesPageTest, TheReportShowsItsValuesInOneColumnUnmarked) {
    dropFiles({ "a.txt" });
    clickRow(0);
    const QImage picture = renderWindow(window);
    QWidget* report = page->fileInfo()->nativeWidget();
    const QPoint origin = report->mapTo(report->window(), QPoint(0, 0));
    int red = 0;
    for (int y = 0; y < report->height(); ++y)
        for (int x = 0; x < report->width(); ++x) {
            const QColor pixel = picture.pixelColor(origin + QPoint(x, y));
            red += pixel.red() > 180 && pixel.green() < 90 && pixel.blue() < 90;
        }
    EXPECT_EQ(red, 0) << "spelling marks";

    // Where each value starts, as the text view's layout manager measures it.
    id textView = KIVO::NSTextView(page->fileInfo());
    id manager = objc::send<id>(textView, "layoutManager"_sel);
    id container = objc::send<id>(textView, "textContainer"_sel);
    const std::string text =
        Foundation::textOf(objc::send<id>(objc::send<id>(textView, "textStorage"_sel), "string"_sel)).str();
    std::set<int> columns;
    for (std::size_t tab = text.find('\t'); tab != std::string::npos; tab = text.find('\t', tab + 1)) {
        const NSRect value = objc::send<NSRect>(manager, "boundingRectForGlyphRange:inTextContainer:"_sel,
                                                NSMakeRange(NSUInteger(tab + 1), 0), container);
        columns.insert(int(value.origin.x));
    }
    ASSERT_FALSE(columns.empty());
    EXPECT_EQ(columns.size(), 1u) << "values start at " << columns.size() << " places";
}

// The report's text, and where a range of its glyphs lies in its text view.
struct ReportGlyphs {
    explicit ReportGlyphs(id textView)
        : manager(objc::send<id>(textView, "layoutManager"_sel))
        , container(objc::send<id>(textView, "textContainer"_sel))
        , text(Foundation::textOf(objc::send<id>(objc::send<id>(textView, "textStorage"_sel), "string"_sel))
                   .str()) {}

    NSRect operator()(std::size_t from, std::size_t to) const {
        return objc::send<NSRect>(manager, "boundingRectForGlyphRange:inTextContainer:"_sel,
                                  NSMakeRange(NSUInteger(from), NSUInteger(to - from)), container);
    }

    id manager;
    id container;
    std::string text;
};

// The narrow report gives its values all the width its labels leave: they start 8 points past the
// widest label ("IsUbiquitousItem (iCloud)"), which stays on one line, right of the splitter.
TEST_F(FilesPageTest, TheReportsValuesTakeTheWidthTheLabelsLeave) {
    dropFiles({ "a.txt" });
    clickRow(0);
    ASSERT_TRUE(runUntil(
        [&] { return page->fileInfo()->Text().str().find("IsUbiquitousItem") != std::string::npos; }));
    id textView = KIVO::NSTextView(page->fileInfo());
    const ReportGlyphs glyphs(textView);
    const std::string& text = glyphs.text;
    double labelsEnd = 0;
    double valuesStart = 0;
    NSRect widestLabel {};
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::size_t tab = text.find('\t', start);
        if (tab < end) {
            const NSRect label = glyphs(start, tab);
            if (NSMaxX(label) > labelsEnd) {
                labelsEnd = NSMaxX(label);
                widestLabel = label;
            }
            valuesStart = glyphs(tab + 1, tab + 1).origin.x;
        }
        start = end + 1;
    }
    EXPECT_NEAR(valuesStart - labelsEnd, 8, 1.5) << "values start at " << valuesStart;
    const std::size_t ubiquitous = text.find("IsUbiquitousItem (iCloud)");
    ASSERT_NE(ubiquitous, std::string::npos);
    const NSRect label = glyphs(ubiquitous, ubiquitous + std::strlen("IsUbiquitousItem (iCloud)"));
    EXPECT_EQ(label.size.height, widestLabel.size.height) << "on one line";
    QWidget* report = widgetOf(textView);
    const NSSize inset = objc::send<NSSize>(textView, "textContainerInset"_sel);
    const int labelLeft = report->mapTo(report->window(), QPoint(int(label.origin.x + inset.width), 0)).x();
    QWidget* splitter = page->VqWindowSplitter1()->nativeWidget();
    EXPECT_GE(labelLeft, splitter->mapTo(splitter->window(), QPoint(splitter->width(), 0)).x());
}

// The report's rights and size of programs and scripts as the person reads them on the page, for the
// user the tests run as: a system program everyone may run but only root may change, a script and a
// program of the user's own. Nothing is logged. This runs once more as nobody (FilesPageRights.AsNobody).
TEST_F(FilesPageTest, TheReportGivesTheRightsAndSizeOfProgramsAsTheUserHasThem) {
    const bool root = ::geteuid() == 0;
    const std::filesystem::path system = std::filesystem::canonical("/bin/true");
    std::ofstream(file("script.sh")) << "#!/bin/sh\nexit 0\n";
    std::filesystem::copy_file(system, file("program"));
    std::filesystem::permissions(file("script.sh"), std::filesystem::perms(0755));
    std::filesystem::permissions(file("program"), std::filesystem::perms(0700));
    const struct {
        std::filesystem::path path;
        const char* access;
    } cases[] = {
        { system, root ? "Read, Write & Execute" : "Read & Execute" },
        { file("script.sh"), "Read, Write & Execute" },
        { file("program"), "Read, Write & Execute" },
    };
    std::vector<std::filesystem::path> paths;
    for (const auto& c : cases)
        paths.push_back(c.path);
    drop(paths);
    rendo::System::clearDebugLog();
    for (std::int64_t row = 0; row < std::int64_t(std::size(cases)); ++row) {
        SCOPED_TRACE(cases[row].path.string());
        clickRow(row);
        const std::string report = page->fileInfo()->Text().str();
        EXPECT_NE(report.find(std::string("Access: \t") + cases[row].access + "\n"), std::string::npos)
            << report;
        const std::string size = KIVO::formatBytes(std::filesystem::file_size(cases[row].path), ".00").str();
        EXPECT_NE(report.find("Size:\t" + size + "\n"), std::string::npos) << report;
        EXPECT_NE(report.find("IsExecutable\t"), std::string::npos) << report;
    }
    EXPECT_EQ(logLines(), std::vector<std::string> {});
}

// In the light appearance, the segments a selected row enables draw their symbols as dark as Add's,
// which is always enabled; the one a second row disables draws lighter.
TEST_F(FilesPageTest, EnabledSegmentsDrawAsEnabled) {
    dropFiles({ "a.txt", "b.txt" });
    clickRow(0);
    ASSERT_EQ(enabledSegments(), "111111");
    const auto darkestOf = [&](std::int64_t segment) {
        const QImage picture = renderWindow(window);
        const auto& bar = page->SegmentedButton1();
        QWidget* widget = bar->nativeWidget();
        int left = 0;
        for (std::int64_t index = 0; index < segment; ++index)
            left += bar->SegmentAt(index)->Width();
        const QRect area(widget->mapTo(widget->window(), QPoint(left + 3, 3)),
                         QSize(bar->SegmentAt(segment)->Width() - 6, bar->Height() - 6));
        int darkest = 255;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                darkest = std::min(darkest, qGray(picture.pixel(x, y)));
        return darkest;
    };
    const int add = darkestOf(pageFiles::add);
    for (auto segment : { pageFiles::quickLook, pageFiles::share, pageFiles::remove })
        EXPECT_LE(darkestOf(segment), add + 20) << "segment " << segment;
    clickRow(1, Qt::ControlModifier);
    ASSERT_EQ(enabledSegments(), "101111");
    EXPECT_GT(darkestOf(pageFiles::reveal), add + 20) << "the disabled one";
}

// Dragging the splitter's left edge to 200: the list 180 wide, the notice 140, the report from 216
// to 580; past the report's right edge the report keeps a width of 0.
TEST_F(FilesPageTest, TheSplitterDividesTheListAndTheReport) {
    const auto& splitter = page->VqWindowSplitter1();
    const auto dragTo = [&](int left) {
        const int y = splitter->Top() + 100;
        QTest::mousePress(qtWindow(window), Qt::LeftButton, {}, pointer(QPoint(splitter->Left() + 8, y)));
        QTest::mouseMove(qtWindow(window), pointer(QPoint(left + 8, y)));
        QTest::mouseRelease(qtWindow(window), Qt::LeftButton, {}, pointer(QPoint(left + 8, y)));
        processEvents();
    };
    dragTo(200);
    ASSERT_EQ(splitter->Left(), 200);
    EXPECT_EQ(page->fileList()->Width(), 180);
    EXPECT_EQ(page->bundleAdditionsNotice()->Width(), 140);
    EXPECT_EQ(page->fileInfo()->Left(), 216);
    EXPECT_EQ(page->fileInfo()->Left() + page->fileInfo()->Width(), 580);
    dragTo(590);
    EXPECT_EQ(page->fileInfo()->Width(), 0);
    page->setHeight(601);
    EXPECT_EQ(page->fileList()->Height(), 523);
    EXPECT_EQ(page->bundleAdditionsNotice()->Top(), 283);
}

// Space shows and hides the Quick Look panel and is not the list's; an arrow key still is. The
// panel reads the selected rows' URLs in row order from the page's data source.
TEST_F(FilesPageTest, SpaceTogglesQuickLookWhichReadsTheSelectedRows) {
    dropFiles({ "a.txt", "b.txt", "c.txt" });
    clickRow(2);
    clickRow(0, Qt::ControlModifier);
    kivo::test::press(window, Qt::Key_Space);
    EXPECT_TRUE(VqQLPreviewController::visible());
    kivo::test::press(window, Qt::Key_Space);
    EXPECT_FALSE(VqQLPreviewController::visible());
    id source = page->QuickLookData()->dataSourceHandle();
    ASSERT_NE(source, nil);
    EXPECT_EQ(objc::send<std::int64_t>(source, "numberOfPreviewItemsInPreviewPanel:"_sel, id(nil)), 2);
    EXPECT_EQ(pathOfURL(objc::send<id>(source, "previewPanel:previewItemAtIndex:"_sel, id(nil), int(0))),
              file("a.txt").string());
    EXPECT_EQ(pathOfURL(objc::send<id>(source, "previewPanel:previewItemAtIndex:"_sel, id(nil), int(1))),
              file("c.txt").string());
    EXPECT_EQ(objc::send<id>(source, "previewPanel:previewItemAtIndex:"_sel, id(nil), int(2)), nil);
    page->fileList()->setListIndex(0);
    kivo::test::press(window, Qt::Key_Down);
    EXPECT_EQ(page->fileList()->ListIndex(), 1) << "other keys reach the list";
}

// The panel opens in the middle of the screen, all of it on screen; once it has the keyboard, Space,
// Escape and Ctrl+W each close it.
TEST_F(FilesPageTest, QuickLookOpensOnScreenAndItsKeysCloseIt) {
    dropFiles({ "a.txt" });
    clickRow(0);
    for (const auto& [key, modifiers] :
         { std::pair { Qt::Key_Space, Qt::KeyboardModifiers {} },
           std::pair { Qt::Key_Escape, Qt::KeyboardModifiers {} },
           std::pair { Qt::Key_W, Qt::KeyboardModifiers { Qt::ControlModifier } } }) {
        SCOPED_TRACE(key);
        activate(window);
        kivo::test::press(window, Qt::Key_Space);
        ASSERT_TRUE(VqQLPreviewController::visible());
        QWidget* panel = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == "previewWindow" && widget->isVisible())
                panel = widget;
        ASSERT_NE(panel, nullptr);
        const QRect screen = panel->screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(panel->frameGeometry()));
        EXPECT_LE((panel->frameGeometry().center() - screen.center()).manhattanLength(), 2);
        panel->activateWindow();
        ASSERT_TRUE(runUntil([&] { return panel->isActiveWindow(); }));
        kivo::test::press(panel->windowHandle(), key, modifiers);
        EXPECT_TRUE(runUntil([] { return !VqQLPreviewController::visible(); }));
    }
}

// Remove asks first; Remove takes the selected rows out from the last up, Cancel and a dismissal
// keep them; removing every row brings the notice back.
TEST_F(FilesPageTest, RemovalAfterConfirmation) {
    dropFiles({ "a.txt", "b.txt", "c.txt", "d.txt", "e.txt" });
    // Shows the confirmation and waits for it; then waits for it to go after `decide`.
    const auto confirm = [&](const std::function<void(const rendo::Ref<VqConfirmDeletePopover>&)>& decide) {
        press(pageFiles::remove);
        EXPECT_TRUE(runUntil([] { return QApplication::activePopupWidget() != nullptr; }));
        const auto popover = shownPopover();
        EXPECT_NE(popover, nullptr);
        if (!popover)
            return std::string();
        const std::string message = popover->message().str();
        EXPECT_EQ(popover->explaination(), "This operation cannot be undone.");
        EXPECT_EQ(popover->deleteButton()->Caption(), "Remove");
        decide(popover);
        EXPECT_TRUE(runUntil([] { return QApplication::activePopupWidget() == nullptr; }));
        processEvents();
        return message;
    };
    clickRow(1);
    EXPECT_EQ(confirm([](const auto& popover) { popover->closePopover(); }),
              "Are you sure you wish to remove this item?");
    EXPECT_EQ(page->fileList()->ListCount(), 5) << "a dismissal keeps the rows";
    page->fileList()->setSelected(3, true);
    EXPECT_EQ(confirm([](const auto& popover) { clickInside(popover->cancelButton()); }),
              "Are you sure you wish to remove all of the selected items?");
    EXPECT_EQ(page->fileList()->ListCount(), 5) << "Cancel keeps the rows";
    confirm([&](const auto& popover) {
        page->deleteConfirmed(popover, popover->cancelButton());
        EXPECT_EQ(page->fileList()->ListCount(), 5) << "only the delete button removes";
        clickInside(popover->deleteButton());
    });
    EXPECT_EQ(paths(),
              (std::vector { file("a.txt").string(), file("c.txt").string(), file("e.txt").string() }));
    EXPECT_FALSE(page->bundleAdditionsNotice()->Visible());
    for (std::int64_t row = 0; row < 3; ++row)
        page->fileList()->setSelected(row, true);
    confirm([](const auto& popover) { clickInside(popover->deleteButton()); });
    EXPECT_EQ(page->fileList()->ListCount(), 0);
    EXPECT_TRUE(page->bundleAdditionsNotice()->Visible());
}

// Copy puts the selected rows' files on the general pasteboard in row order; Paste appends them.
TEST_F(FilesPageTest, CopyAndPasteThroughTheClipboard) {
    objc::send<NSInteger>(objc::send<id>(classNamed("NSPasteboard"), "generalPasteboard"_sel),
                          "clearContents"_sel);
    auto base = rendo::New<rendo::MenuItem>();
    EXPECT_TRUE(page->fileList_ConstructContextualMenu(base));
    EXPECT_EQ(base->Count(), 0) << "no selection, no file on the clipboard";
    dropFiles({ "a.txt", "b.txt", "c.txt" });
    clickRow(2);
    clickRow(0, Qt::ControlModifier);
    EXPECT_TRUE(page->fileList_ConstructContextualMenu(base));
    ASSERT_EQ(base->Count(), 2);
    EXPECT_EQ(base->Item(0)->Text(), "Copy");
    page->fileList_ContextualMenuAction(base->Item(0));
    base = rendo::New<rendo::MenuItem>();
    page->fileList()->setListIndex(-1);
    page->fileList_ConstructContextualMenu(base);
    ASSERT_EQ(base->Count(), 2);
    EXPECT_EQ(base->Item(0)->Text(), "Paste");
    page->fileList_ContextualMenuAction(base->Item(0));
    EXPECT_EQ(paths(), (std::vector { file("a.txt").string(), file("b.txt").string(), file("c.txt").string(),
                                      file("a.txt").string(), file("c.txt").string() }));
}

// The panel's answer: its items in order, the notice once for the batch; none adds nothing.
TEST_F(FilesPageTest, ImportAddsThePanelsItems) {
    page->selectedFilesToImport({}, nullptr);
    EXPECT_EQ(page->fileList()->ListCount(), 0);
    EXPECT_TRUE(page->bundleAdditionsNotice()->Visible());
    std::vector<cocoa::PanelRequest> requests;
    cocoa::setPanelDriverForTesting([&](const cocoa::PanelRequest& request) {
        requests.push_back(request);
        return cocoa::PanelAnswer { .response = 1,
                                    .paths = { file("b.txt"), file("folder"), file("a.txt") } };
    });
    press(pageFiles::add);
    ASSERT_TRUE(runUntil([&] { return page->fileList()->ListCount() == 3; }));
    cocoa::setPanelDriverForTesting({});
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].canChooseFiles && requests[0].canChooseDirectories &&
                requests[0].allowsMultipleSelection);
    EXPECT_EQ(requests[0].message, "Select files or folders to import");
    EXPECT_TRUE(requests[0].sheet);
    EXPECT_EQ(paths(),
              (std::vector { file("b.txt").string(), file("folder").string(), file("a.txt").string() }));
    EXPECT_FALSE(page->bundleAdditionsNotice()->Visible());
}

// Show In Finder reveals the selected row's item from its path; Quick Look shows and hides the panel.
TEST_F(FilesPageTest, TheRevealAndQuickLookSegments) {
    static std::vector<std::string> revealed;
    revealed.clear();
    ReplacedMethod reveal(
        "NSWorkspace", "activateFileViewerSelectingURLs:",
        [](id, SEL, id urls) {
            for (NSUInteger index = 0; index < objc::send<NSUInteger>(urls, "count"_sel); ++index)
                revealed.push_back(pathOfURL(objc::send<id>(urls, "objectAtIndex:"_sel, index)));
        },
        "v@:@");
    dropFiles({ "a.txt", "link" });
    clickRow(1);
    press(pageFiles::reveal);
    EXPECT_EQ(revealed, std::vector { file("link").string() }) << "the link itself, not its target";
    press(pageFiles::quickLook);
    EXPECT_TRUE(VqQLPreviewController::visible());
    press(pageFiles::quickLook);
    EXPECT_FALSE(VqQLPreviewController::visible());
}

// The picker gets the selected rows' URLs in row order, at the share segment's left edge.
TEST_F(FilesPageTest, SharingShowsThePickerAtTheShareSegment) {
    static std::vector<std::string> items;
    static NSRect anchor;
    static NSInteger edge;
    static id anchorView;
    // Neither picker method reaches the real picker, which would pop its menu up.
    ReplacedMethod init(
        "NSSharingServicePicker", "initWithItems:",
        [](id self, SEL, id shared) {
            items.clear();
            for (NSUInteger index = 0; index < objc::send<NSUInteger>(shared, "count"_sel); ++index)
                items.push_back(pathOfURL(objc::send<id>(shared, "objectAtIndex:"_sel, index)));
            return self;
        },
        "@@:@");
    ReplacedMethod show(
        "NSSharingServicePicker", "showRelativeToRect:ofView:preferredEdge:",
        [](id, SEL, NSRect rect, id view, NSUInteger preferred) {
            anchor = rect;
            anchorView = view;
            edge = NSInteger(preferred);
        },
        "v@:{CGRect={CGPoint=dd}{CGSize=dd}}@Q");
    dropFiles({ "a.txt", "b.txt", "c.txt" });
    clickRow(2);
    clickRow(0, Qt::ControlModifier);
    press(pageFiles::share);
    EXPECT_EQ(items, (std::vector { file("a.txt").string(), file("c.txt").string() }));
    const auto& bar = page->SegmentedButton1();
    const double left = bar->SegmentAt(0)->Width() + bar->SegmentAt(1)->Width() + bar->SegmentAt(2)->Width();
    EXPECT_TRUE(NSEqualRects(anchor, NSMakeRect(left, 0, 0, bar->Height())));
    EXPECT_EQ(anchorView, objc::toId(bar->Handle()));
    EXPECT_EQ(edge, 1);
}

class FilesPagePictureTest : public DemoWindowTest {
protected:
    FilesPagePictureTest() {
        if (!VqQLPreviewController::mHacked)
            VqQLPreviewController::hack();
    }

    // The files page in a main window of 1000 x 700 on screen.
    rendo::Ref<pageFiles> shownFilesPage() {
        window->setWidth(1000);
        window->setHeight(700);
        EXPECT_TRUE(runUntil([&] { return qtWindow(window)->isExposed(); }));
        showPage(*window, demoPageID::files);
        processEvents();
        return std::dynamic_pointer_cast<pageFiles>(window->currentContainer);
    }

    rendo::Ref<demoWindow> window = openWindow(true);
};

TEST_F(FilesPagePictureTest, TheMainWindowShowsTheFilesPageWithRows) {
    const auto page = shownFilesPage();
    ASSERT_NE(page, nullptr);
    std::filesystem::create_directories(folder() / "Pictures");
    std::ofstream(folder() / "notes.txt") << "notes";
    for (const char* name : { "Pictures", "notes.txt" })
        page->addFile(rendo::New<rendo::FolderItem>((folder() / name).string()));
    page->selectedFilesToImport({}, nullptr);
    page->fileList()->setListIndex(1);
    processEvents();
    const QImage picture = renderWindow(window);
    EXPECT_TRUE(picture.save(QString::fromStdString((folder() / "files-page.png").string())));
}

// The report on a file selected in Dark Aqua reads light on dark, in the label colour as Dark Aqua
// has it (it was near-black on dark grey), and dark on light once the window is Aqua again. The theme
// and the row are chosen as a person chooses them.
TEST_F(FilesPagePictureTest, TheReportReadsInTheWindowsAppearance) {
    const auto page = shownFilesPage();
    ASSERT_NE(page, nullptr);
    std::ofstream(folder() / "notes.txt") << "notes";
    page->addFile(rendo::New<rendo::FolderItem>((folder() / "notes.txt").string()));
    page->selectedFilesToImport({}, nullptr);
    window->tbThemeSelector()->setListIndex(3);
    QWidget* list = page->fileList()->nativeWidget();
    clickAt(window, list->mapTo(widgetOf(window->controlsView()), QPoint(60, 14)));
    ASSERT_TRUE(runUntil(
        [&] { return page->fileInfo()->Text().str().find("IsUbiquitousItem") != std::string::npos; }));

    QWidget* report = widgetOf(KIVO::NSTextView(page->fileInfo()));
    const auto shownReport = [&] {
        const QImage picture = renderWindow(window);
        const QPoint paper(report->width() - 3, report->height() - 3);
        return std::pair(strongestInk(picture, *report, report->rect(), paper),
                         picture.pixel(report->mapTo(report->window(), paper)));
    };
    const auto [darkInk, darkPaper] = shownReport();
    EXPECT_GT(qGray(darkInk), qGray(darkPaper) + 100) << std::hex << darkInk << " on " << darkPaper;
    const auto label = cocoa::drawing::systemColorFor("labelColor", true);
    EXPECT_NEAR(qGray(darkInk), qGray(darkPaper) + label->alpha * (255 * label->red - qGray(darkPaper)), 10);

    window->tbThemeSelector()->setListIndex(2);
    EXPECT_TRUE(runUntil([&] {
        const auto [ink, paper] = shownReport();
        return qGray(ink) + 100 < qGray(paper);
    })) << std::hex
        << shownReport().first << " on " << shownReport().second;
}

// At the window's default size, the report on a text file shows each short value on one line
// inside the report ("Plain Text Document" wrapped in a column of 130 and was cut at its edge), and
// the empty list's notice still fits each of its three lines.
TEST_F(FilesPagePictureTest, TheReportsValuesReadWholeAtTheDefaultSize) {
    EXPECT_TRUE(runUntil([&] { return qtWindow(window)->isExposed(); }));
    showPage(*window, demoPageID::files);
    processEvents();
    const auto page = std::dynamic_pointer_cast<pageFiles>(window->currentContainer);
    ASSERT_NE(page, nullptr);
    const auto& notice = page->bundleAdditionsNotice();
    for (const char* line : { "Drag files & folders here,", "to poke at 'em, with a", "pointy stick" })
        EXPECT_LE(notice->TextWidth(line), notice->Width()) << line;

    std::ofstream(folder() / "notes.txt") << std::string(407, 'x');
    page->addFile(rendo::New<rendo::FolderItem>((folder() / "notes.txt").string()));
    page->selectedFilesToImport({}, nullptr);
    QWidget* list = page->fileList()->nativeWidget();
    clickAt(window, list->mapTo(widgetOf(window->controlsView()), QPoint(60, 14)));
    ASSERT_TRUE(runUntil(
        [&] { return page->fileInfo()->Text().str().find("IsUbiquitousItem") != std::string::npos; }));

    id textView = KIVO::NSTextView(page->fileInfo());
    const ReportGlyphs glyphs(textView);
    const std::string& text = glyphs.text;
    // The room a value has: to the report's shown right edge, and within the window.
    QWidget* report = widgetOf(textView);
    QWidget* shownReport = page->fileInfo()->nativeWidget();
    const int right = std::min(shownReport->mapTo(shownReport->window(), QPoint(shownReport->width(), 0)).x(),
                               widgetOf(window->controlsView())->width());
    const double inset = objc::send<NSSize>(textView, "textContainerInset"_sel).width;
    for (const char* label : { "Kind:\t", "Modified:\t", "Size:\t", "Access: \t" }) {
        const std::size_t start = text.find(label);
        ASSERT_NE(start, std::string::npos) << label;
        const std::size_t tab = text.find('\t', start);
        const std::size_t end = text.find('\n', tab);
        SCOPED_TRACE(text.substr(tab + 1, end - tab - 1));
        const NSRect value = glyphs(tab + 1, end);
        EXPECT_EQ(value.size.height, glyphs(start, tab).size.height) << "on one line";
        EXPECT_LE(report->mapTo(report->window(), QPoint(int(inset + NSMaxX(value)), 0)).x(), right)
            << "inside the report";
    }
}

// The alternating stripes behind the list follow its rows at every size the window takes: each row,
// listed or empty, is one colour across the list's width and from its top to its bottom, and the
// colours alternate row by row (they once kept the list's first size, a column at the top left).
TEST_F(FilesPagePictureTest, TheStripesFollowTheRowsAtEverySize) {
    const auto page = shownFilesPage();
    ASSERT_NE(page, nullptr);
    std::ofstream(folder() / "notes.txt") << "notes";
    std::ofstream(folder() / "todo.txt") << "todo";
    for (const char* name : { "notes.txt", "todo.txt" })
        page->addFile(rendo::New<rendo::FolderItem>((folder() / name).string()));
    page->selectedFilesToImport({}, nullptr);
    processEvents();
    for (const auto& [width, height] :
         { std::pair(1000, 700), std::pair(1600, 700), std::pair(1600, 1000), std::pair(900, 650) }) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        window->setWidth(width);
        window->setHeight(height);
        processEvents();
        const QImage picture = renderWindow(window);
        QWidget* list = page->fileList()->nativeWidget();
        const QPoint origin = list->mapTo(list->window(), QPoint(0, 0));
        const int rowHeight = int(page->fileList()->RowHeight());
        const int rows = (list->height() - 2) / rowHeight;
        ASSERT_GT(rows, 4);
        std::vector<QRgb> colours;
        for (int row = 0; row < rows; ++row) {
            const int top = origin.y() + 1 + row * rowHeight;
            const QRgb colour = picture.pixel(origin.x() + 14, top + rowHeight / 2);
            for (int x : { 14, list->width() / 2, list->width() - 45 })
                for (int y : { 7, rowHeight / 2, rowHeight - 7 })
                    EXPECT_EQ(picture.pixel(origin.x() + x, top + y), colour)
                        << "row " << row << " at " << x << ", " << y;
            colours.push_back(colour);
        }
        for (int row = 2; row < rows; ++row) {
            EXPECT_EQ(colours[std::size_t(row)], colours[std::size_t(row - 2)]) << "row " << row;
            EXPECT_NE(colours[std::size_t(row)], colours[std::size_t(row - 1)]) << "row " << row;
        }
    }
}

} // namespace

} // namespace kivo::test
