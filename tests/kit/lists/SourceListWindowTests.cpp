// A sidebar window with a source list in a scroll view (headers, template icons in the accent and
// custom colours, file icons, badges) whose highlight follows clicks, rendered to a picture for a
// person to look at until the demo's main window shows it: KIVO_SOURCE_LIST_WINDOW names the file to
// write, else it goes to "source-list.png" in the test's folder. And a click redraws the two rows whose
// selection changed, not the whole list.

#include "kit/lists/VqListBoxFileIcons.h"
#include "kit/native/VqSidebar.h"
#include "tests/kit/lists/SourceListTest.h"

#include <gtest/gtest.h>

#include <QScreen>
#include <QWindow>

#include <cstdlib>
#include <fstream>
#include <set>

namespace kivo::test {

namespace {

// A rounded grey count badge, as sidebars show unread counts.
rendo::Ref<rendo::Picture> countBadge(const std::string& count) {
    auto badge = rendo::New<rendo::Picture>(22, 14);
    auto g = badge->Graphics();
    g->setForeColor(rendo::RGB(150, 150, 150));
    g->FillRoundRectangle(0, 0, 22, 14, 12, 12);
    g->setForeColor(rendo::RGB(255, 255, 255));
    g->setFontName("SmallSystem");
    g->setBold(true);
    g->DrawText(count, (22 - g->TextWidth(count)) / 2, 11);
    return badge;
}

id symbol(const char* name) {
    return objc::send<id>(reinterpret_cast<id>(objc_getClass("NSImage")),
                          "imageWithSystemSymbolName:accessibilityDescription:"_sel,
                          Foundation::NSString(name), nil);
}

class SourceListWindowTest : public SourceListTest {};

TEST_F(SourceListWindowTest, ASidebarShowsHeadersIconsBadgesAndAHighlightThatFollowsClicks) {
    reportVersion(11, 0);
    window->setBounds(rendo::New<rendo::Rect>(100, 100, 420, 360));
    auto sidebar = rendo::New<VqSidebar>();
    sidebar->setWidth(220);
    sidebar->setHeight(360);
    window->AddControl(sidebar);

    list->addHeader("Favourites");
    const struct {
        const char* caption;
        const char* symbol;
        const char* badge;
    } items[] = {
        { "Home", "house", nullptr },
        { "Documents", "doc", "3" },
        { "Pictures", "square.grid.2x2", nullptr },
        { "Trash", "trash", "12" },
    };
    for (const auto& item : items) {
        list->addItem(item.caption, rendo::Variant(rendo::String(item.caption)), nullptr,
                      item.badge ? countBadge(item.badge) : nullptr);
        list->setNSImage(list->LastAddedRowIndex(), symbol(item.symbol));
        list->rowAttributes(list->LastAddedRowIndex())->iconColor =
            VqSourceListAttributes::iconColorValue::accentColor;
    }
    list->rowAttributes(4)->iconColor = VqSourceListAttributes::iconColorValue::customColor;
    list->rowAttributes(4)->iconCustomColor = rendo::RGB(200, 60, 60);
    list->addHeader("Files");
    for (const char* name : { "notes.txt", "photo.png", "song.mp3" }) {
        std::ofstream(folder() / name) << "data";
        auto icon = VqListBoxFileIcons::iconForFile(
            rendo::New<rendo::FolderItem>(rendo::String((folder() / name).string())), 16);
        list->addItem(name, rendo::Variant(), icon, nullptr);
    }

    view->setLeft(0);
    view->setTop(0);
    view->setWidth(220);
    view->setHeight(360);
    view->setScrollbarHorizontally(false);
    window->AddControl(view);
    view->setSelectionStyle(VqScrollView::selectionStyleValue::Inset);
    activate(window);
    view->setDocument(list);
    list->setWidth(view->clipView()->Width());
    list->updateHeight(true);

    std::vector<std::string> chosen;
    list->Change = [&] { chosen.push_back(list->RowTag(list->ListIndex()).StringValue().str()); };
    for (std::int64_t row : { 3, 0, 2 })
        clickAt(window, QPoint(80, int(row) * list->RowHeight() + list->RowHeight() / 2));
    EXPECT_EQ(chosen, (std::vector<std::string> { "Pictures", "Documents" }))
        << "the header refused its click";
    EXPECT_EQ(list->ListIndex(), 2);
    EXPECT_EQ(view->selectionRect()->Top() - (list->Top() - view->Top()), 2 * list->RowHeight());
    EXPECT_TRUE(view->selectionRect()->Visible());

    const QImage image = renderWindow(window);
    const char* wanted = std::getenv("KIVO_SOURCE_LIST_WINDOW");
    image.save(wanted ? QString(wanted) : QString::fromStdString((folder() / "source-list.png").string()));
    // The highlight fills the selected row between its insets, in the selection colour.
    const QColor highlight = contentPixel(image, 110, 2 * list->RowHeight() + 2);
    EXPECT_NE(highlight, contentPixel(image, 110, 3 * list->RowHeight() + 2));
}

// The highlight's move and the list redraw the row left and the row chosen, not every row in sight;
// what the screen then shows is what the window would draw afresh.
TEST_F(SourceListWindowTest, ChoosingARowRepaintsTheRowsItChangesAlone) {
    reportVersion(11, 0);
    for (int row = 0; row < 8; ++row)
        list->addItem("Item " + std::to_string(row), rendo::Variant(), nullptr, nullptr);
    std::set<std::int64_t> painted;
    list->CellTextPaint = [&](rendo::Ref<rendo::Graphics>, std::int64_t row, std::int64_t, int, int) {
        painted.insert(row);
        return false;
    };
    hostInScrollView(VqScrollView::selectionStyleValue::Inset);
    activate(window);
    ASSERT_TRUE(runUntil([&] { return painted.size() == 8; }));
    const auto clickRow = [&](std::int64_t row) {
        painted.clear();
        clickAt(window, QPoint(80, int(row) * list->RowHeight() + list->RowHeight() / 2));
        runUntil([&] { return painted.contains(row); });
        processEvents();
        return painted;
    };
    // The first click also gives the list the focus, which changes the chosen row's look alone; the
    // highlight leaves the top row.
    EXPECT_EQ(clickRow(1), (std::set<std::int64_t> { 0, 1 }));
    EXPECT_EQ(clickRow(5), (std::set<std::int64_t> { 1, 5 }));
    EXPECT_EQ(clickRow(0), (std::set<std::int64_t> { 0, 5 }));

    QWindow* shown = qtWindow(window);
    const QRect listArea(0, 0, 240, 300);
    const QImage onScreen =
        shown->screen()->grabWindow(shown->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage afresh = cocoa::widgetOfWindow(objc::toId(window->Handle()))
                              ->grab()
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
    QWidget* controls = widgetOf(window->controlsView());
    const QPoint content = controls->mapTo(controls->window(), QPoint());
    EXPECT_EQ(onScreen.copy(listArea.translated(content)), afresh.copy(listArea.translated(content)))
        << "the row left still shows the highlight, or the row chosen lacks it";
}

} // namespace

} // namespace kivo::test
