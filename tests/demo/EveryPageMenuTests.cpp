// Every kind of menu the program shows, opened as a person opens it, in each appearance of the window
// and in "System" on a dark desktop: a menu takes the appearance of what it belongs to (a pop-up
// button's menu, a contextual menu and the toolbar's overflow menu that of the view it opens on, the
// window's; the menu bar's menus the application's), and
// each row's text reads on the menu by its own ink (the menu pictured with its texts and without
// them): 4.5:1, its edge stands out from its ground 3:1, a disabled row's as far as the other disabled texts
// must (1.5:1, on its appearance's side). A pop-up's menu shows every row whole, the font selector's each in
// its own face. The pictures are written beside the test for a reviewer.

#include "demo/pages/gallery/pageCheatSheet.h"
#include "demo/pages/text/labelWeights.h"
#include "demo/pages/text/pageTextArea.h"
#include "kit/controls/VqFontSelector.h"
#include "platform/cocoa/appkit/drawing/ColorValue.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "tests/demo/EveryPage.h"
#include "tests/demo/ShownInk.h"
#include "tests/support/Harness.h"
#include "tests/support/RenderWindow.h"
#include "tests/ui/WindowInput.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QKeySequence>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kivo::test {
namespace {

// Opens one menu as a person does, on the case's page in sight.
using opener = std::function<void()>;

struct menuRow {
    const char* name;
    demoPageID page;
    // A way in to each menu of the kind: the menu bar has one per title.
    std::vector<opener> (*openers)(const rendo::Ref<demoWindow>& window);
    // A pop-up button's menu and a contextual menu take the appearance of the view they open on,
    // which shows its window's; the menu bar's menus the application's.
    bool followsWindow;
    // A pop-up button's list: each row shows whole, within the screen.
    bool isPopup;
};

std::vector<opener> menuBarTitles(const rendo::Ref<demoWindow>& window) {
    QWidget* shown = cocoa::widgetOfWindow(objc::toId(window->Handle()));
    auto* bar = shown->findChild<QMenuBar*>();
    std::vector<opener> openers;
    if (!bar)
        return openers;
    for (QAction* title : bar->actions())
        if (title->isVisible() && !title->text().isEmpty())
            openers.push_back([window, shown, bar, title] {
                QTest::mouseClick(qtWindow(window), Qt::LeftButton, {},
                                  bar->mapTo(shown, bar->actionGeometry(title).center()));
            });
    return openers;
}

// The enabled sample of the controls gallery under that caption.
rendo::Ref<rendo::RectControl> gallerySample(const demoWindow& window, const char* caption) {
    const auto page = std::dynamic_pointer_cast<pageCheatSheet>(window.currentContainer);
    if (page)
        for (const auto& sample : page->samples())
            if (sample.caption == caption)
                return sample.enabled;
    ADD_FAILURE() << "the gallery shows no " << caption;
    return nullptr;
}

opener clicking(const rendo::Ref<rendo::RectControl>& control) {
    return [control] {
        if (control)
            clickInside(control);
    };
}

std::vector<opener> firstPopup(const rendo::Ref<demoWindow>& window) {
    return { clicking(gallerySample(*window, "Pop-up Menu")) };
}

std::vector<opener> themePopup(const rendo::Ref<demoWindow>& window) {
    return { clicking(window->tbThemeSelector()) };
}

std::vector<opener> fontFamilies(const rendo::Ref<demoWindow>& window) {
    const auto selector = std::dynamic_pointer_cast<VqFontSelector>(gallerySample(*window, "Font Selector"));
    return { clicking(selector ? selector->fontFamily() : nullptr) };
}

// A right-click in the middle of the view.
opener rightClicking(id view) {
    return [view] {
        QWidget* widget = cocoa::widgetOfView(view);
        QTest::mouseClick(widget->window()->windowHandle(), Qt::RightButton, {},
                          widget->mapTo(widget->window(), widget->rect().center()));
    };
}

// A right-click on the first of the Labels page's weight samples.
std::vector<opener> labelContextualMenu(const rendo::Ref<demoWindow>& window) {
    for (const auto& item : demoWindowTesting::VqFlexView1(*window)->items)
        if (const auto weights = std::dynamic_pointer_cast<labelWeights>(item))
            return { rightClicking(weights->labelWeightExamples(0)->nativeView()) };
    ADD_FAILURE() << "the Labels page shows no weight samples";
    return {};
}

// The edit menus of the text views, which their Qt editors make: a right-click in the gallery's text
// field and in the sidebar's search field.
std::vector<opener> fieldEditMenus(const rendo::Ref<demoWindow>& window) {
    const auto field = gallerySample(*window, "Text Field");
    if (!field)
        return {};
    return { rightClicking(field->nativeView()), rightClicking(window->sidebarSearch()->nativeView()) };
}

// A right-click in the Text Areas page's text.
std::vector<opener> textAreaEditMenu(const rendo::Ref<demoWindow>& window) {
    if (const auto page = std::dynamic_pointer_cast<pageTextArea>(window->currentContainer))
        return { rightClicking(page->TextArea1()->nativeView()) };
    ADD_FAILURE() << "the Text Areas page shows no text area";
    return {};
}

// The window narrowed, as a person drags its edge, until its toolbar leaves items out; then a click on
// the chevron at the toolbar's end. Left out were views only (the view switcher and the search field),
// and the chevron showed disabled, faint, and opened nothing.
std::vector<opener> toolbarOverflow(const rendo::Ref<demoWindow>& window) {
    return { [window] {
        QWidget* shown = cocoa::widgetOfWindow(objc::toId(window->Handle()));
        EXPECT_TRUE(resizeWindow(window, QSize(521, qtWindow(window)->height())));
        auto* chevron = shown->findChild<QToolButton*>("qt_toolbar_ext_button");
        if (!chevron || !chevron->isVisible() || !chevron->isEnabled()) {
            ADD_FAILURE() << "the narrowed toolbar shows no enabled overflow chevron";
            return;
        }
        QTest::mouseClick(qtWindow(window), Qt::LeftButton, {},
                          chevron->mapTo(shown, chevron->rect().center()));
    } };
}

const menuRow kEveryMenu[] = {
    { "menu_bar", demoPageID::controls, menuBarTitles, false, false },
    { "First_popup", demoPageID::controls, firstPopup, true, true },
    { "theme_popup", demoPageID::controls, themePopup, true, true },
    { "font_selector", demoPageID::controls, fontFamilies, true, true },
    { "contextual_menu", demoPageID::labels, labelContextualMenu, true, false },
    { "field_edit_menu", demoPageID::controls, fieldEditMenus, true, false },
    { "toolbar_overflow", demoPageID::controls, toolbarOverflow, true, false },
    { "text_area_edit_menu", demoPageID::textAreas, textAreaEditMenu, true, false },
};

// How far from its corners a menu's edge is measured: the corners may be rounded or shaded.
constexpr int kEdgeCorner = 4;

// A row of an open menu as it shows: its text, where, whether it can be chosen, in which font.
struct shownRow {
    QString text;
    QRect area;
    bool enabled;
    QFont font;
};

std::vector<shownRow> rowsOfMenu(const QMenu& menu) {
    std::vector<shownRow> rows;
    for (QAction* action : menu.actions())
        if (action->isVisible() && !action->isSeparator() && !action->text().isEmpty())
            rows.push_back({ action->text().remove('&'), menu.actionGeometry(action) & menu.rect(),
                             action->isEnabled(), action->font().resolve(menu.font()) });
    return rows;
}

// The rows of a pop-up's list in sight.
std::vector<shownRow> rowsOfList(const QWidget& popup, const QAbstractItemView& list) {
    std::vector<shownRow> rows;
    const auto* listView = qobject_cast<const QListView*>(&list);
    const QRect inSight(list.viewport()->mapTo(&popup, QPoint()), list.viewport()->size());
    for (int row = 0; row < list.model()->rowCount(); ++row) {
        const QModelIndex index = list.model()->index(row, 0);
        const QString text = index.data(Qt::DisplayRole).toString();
        if ((listView && listView->isRowHidden(row)) || text.isEmpty())
            continue;
        const QRect area = list.visualRect(index).translated(inSight.topLeft()) & inSight;
        const QVariant font = index.data(Qt::FontRole);
        if (!area.isEmpty())
            rows.push_back({ text, area, bool(index.flags() & Qt::ItemIsEnabled),
                             font.isValid() ? font.value<QFont>() : list.font() });
    }
    return rows;
}

std::vector<shownRow> rowsOf(QWidget& popup) {
    if (const auto* menu = qobject_cast<const QMenu*>(&popup))
        return rowsOfMenu(*menu);
    const auto* list = popup.findChild<QAbstractItemView*>();
    return list ? rowsOfList(popup, *list) : std::vector<shownRow> {};
}

// Takes away the texts of the open menu's rows, which draw in the menu's text colours or in a
// colour a row has of its own.
giveBack takeAwayRowTexts(QWidget& popup) {
    std::vector<giveBack> backs { takeAwayTextColours(popup) };
    if (auto* list = popup.findChild<QAbstractItemView*>()) {
        backs.push_back(takeAwayTextColours(*list));
        QAbstractItemModel* model = list->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            const QVariant own = index.data(Qt::ForegroundRole);
            if (!own.isValid())
                continue;
            model->setData(index, QColor(Qt::transparent), Qt::ForegroundRole);
            backs.push_back([model, index = QPersistentModelIndex(index), own] {
                if (index.isValid())
                    model->setData(index, own, Qt::ForegroundRole);
            });
        }
    }
    return [backs] {
        for (auto back = backs.rbegin(); back != backs.rend(); ++back)
            (*back)();
    };
}

// The left and right ends of the ink in `area`: the columns where the pictures differ.
std::pair<int, int> inkSpan(const QImage& drawn, const QImage& bare, QRect area) {
    int left = area.right() + 1;
    int right = area.left() - 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (drawn.pixel(x, y) != bare.pixel(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return { left, right };
}

// A disabled row is drawn once, as it is when enabled: its texts were etched, drawn again a pixel right
// and down in the palette's light colour, which a dark menu showed as a second stroke (the Edit
// menu's "Undo" in #656565 and #5C5C5C on #202020). Right of the icons and check marks, a disabled
// row shows the same pixels when that colour is the menu's ground, where a second stroke would vanish.
void expectDisabledRowsDrawnOnce(QMenu& menu) {
    const int textLeft = menu.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &menu) + 8;
    const QImage drawn = menu.grab().toImage();
    const QPalette shown = menu.palette();
    QPalette unetched = shown;
    unetched.setColor(QPalette::Light, QColor(commonestColour(drawn, drawn.rect())));
    menu.setPalette(unetched);
    const QImage once = menu.grab().toImage();
    menu.setPalette(shown);
    for (QAction* action : menu.actions()) {
        if (!action->isVisible() || action->isSeparator() || action->isEnabled() || action->text().isEmpty())
            continue;
        const QRect area = (menu.actionGeometry(action) & menu.rect()).adjusted(textLeft, 0, 0, 0);
        int twice = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                twice += drawn.pixel(x, y) != once.pixel(x, y);
        EXPECT_EQ(twice, 0) << "pixels of \"" << action->text().toStdString() << "\" drawn a second time";
    }
}

// Each side of the menu's edge, its outermost line of pixels short of the corners, stands out from the
// menu's ground as a boundary must (3:1): a menu shown over a view of its own ground (an edit menu over
// its text) shows where it ends by its edge alone.
void expectEdgeStandsOut(const QImage& bare, QRgb ground) {
    const QRect all = bare.rect().adjusted(kEdgeCorner, kEdgeCorner, -kEdgeCorner, -kEdgeCorner);
    const QRect sides[] = { QRect(all.left(), 0, all.width(), 1),
                            QRect(all.left(), bare.height() - 1, all.width(), 1),
                            QRect(0, all.top(), 1, all.height()),
                            QRect(bare.width() - 1, all.top(), 1, all.height()) };
    for (const QRect& side : sides) {
        const QColor edge(commonestColour(bare, side));
        EXPECT_GE(cocoa::drawing::contrastRatio(edge, QColor(ground)), 3.0)
            << "the menu's edge " << edge.name().toStdString() << " on its ground "
            << QColor(ground).name().toStdString();
    }
}

// The open menu: it has the ground of the appearance it belongs to, each row's text reads on it, and
// a pop-up's rows show whole, within the screen's width. How many rows it measured: none for a menu
// with nothing in it (the Windows menu while the shell lists no window), which shows no text.
int expectMenuReadable(QWidget& popup, bool dark, bool isPopup, const std::string& picture) {
    const std::vector<shownRow> rows = rowsOf(popup);
    if (rows.empty())
        return 0;
    const QImage drawn = popup.grab().toImage();
    const giveBack back = takeAwayRowTexts(popup);
    const QImage bare = popup.grab().toImage();
    back();
    EXPECT_TRUE(saveScreenshot(drawn, picture));
    const QRgb ground = commonestColour(bare, bare.rect());
    EXPECT_EQ(cocoa::drawing::isDarkGround(QColor(ground)), dark)
        << "the menu's ground " << QColor(ground).name().toStdString();
    for (const shownRow& row : rows) {
        // A disabled row's text may be faint, on the side of its appearance. A family shown in its own
        // hairline face never reaches its colour at the menu's size (black "Inter Thin" read #787878 on
        // #EFEFEF, 3.8:1): it must stand out as a symbol does.
        const inkMeasure found = measureInk(drawn, bare, row.area, row.enabled ? 0 : dark ? 1 : -1);
        const bool hairline = QFontInfo(row.font).styleName() == "Thin";
        EXPECT_GE(found.ratio, !row.enabled ? 1.5
                               : hairline   ? 3.0
                                            : 4.5)
            << "\"" << row.text.toStdString() << "\": " << QColor(found.ink).name().toStdString() << " on "
            << QColor(found.ground).name().toStdString();
        if (!isPopup)
            continue;
        // Elided, the text's ink falls short of its width in its font by what the ellipsis left out.
        const auto [left, right] = inkSpan(drawn, bare, row.area);
        EXPECT_GE(right - left + 1, QFontMetricsF(row.font).horizontalAdvance(row.text) - 4)
            << "\"" << row.text.toStdString() << "\" shows whole";
    }
    if (auto* menu = qobject_cast<QMenu*>(&popup)) {
        expectEdgeStandsOut(bare, ground);
        expectDisabledRowsDrawnOnce(*menu);
    }
    if (isPopup && popup.screen()) {
        const QRect screen = popup.screen()->availableGeometry();
        EXPECT_TRUE(popup.x() >= screen.left() && popup.geometry().right() <= screen.right())
            << "within the screen's width";
    }
    return int(rows.size());
}

int failedParts() {
    return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
}

bool isDarkAppearance(id owner) {
    const QString name =
        cocoa::toQString(objc::send<id>(objc::send<id>(owner, "effectiveAppearance"_sel), "name"_sel));
    return name.contains("Dark");
}

class EveryPageMenuTest : public EveryPageTest {
protected:
    // The case's page, its whole content in sight: the window grown, as a person drags its corner, by
    // as much as the page scrolls.
    void showWholeCase() {
        showCase();
        const auto& document = window->scrollDocument();
        const QSize grown = qtWindow(window)->size() + QSize(int(document->Width()), int(document->Height()));
        ASSERT_TRUE(resizeWindow(window, grown));
        ASSERT_TRUE(waitUntilSettled(cocoa::widgetOfWindow(objc::toId(window->Handle()))));
    }

    // Opens each menu of the row in turn, checks it once it is at rest and closes it with Escape. A
    // contextual menu runs its own loop until it closes: the check waits for the menu from a timer
    // set before the click.
    void expectMenusReadable(const menuRow& menu, const std::string& name) {
        id owner = menu.followsWindow
                       ? objc::toId(window->Handle())
                       : objc::send<id>(objc_getClass("NSApplication"), "sharedApplication"_sel);
        const bool dark = isDarkAppearance(owner);
        int index = 0;
        int measured = 0;
        for (const opener& open : menu.openers(window)) {
            const int number = index++;
            SCOPED_TRACE(testing::Message() << menu.name << " " << number);
            bool checked = false;
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                QWidget* popup = QApplication::activePopupWidget();
                if (!popup || !popup->isVisible())
                    return;
                poll.stop();
                EXPECT_TRUE(waitUntilSettled(popup)) << "the menu comes to rest";
                measured +=
                    expectMenuReadable(*popup, dark, menu.isPopup, name + "_" + std::to_string(number));
                QTest::keyClick(popup->windowHandle(), Qt::Key_Escape);
                checked = true;
            });
            poll.start(5);
            const int failedBefore = failedParts();
            open();
            // An opener that found nothing to open has said so: no menu is waited for.
            if (failedParts() > failedBefore && !checked && !QApplication::activePopupWidget())
                continue;
            EXPECT_TRUE(runUntil([&] { return checked && !QApplication::activePopupWidget(); }))
                << "the menu opens and closes";
        }
        EXPECT_GT(measured, 0) << "rows measured";
    }
};

TEST_P(EveryPageMenuTest, MenusTakeTheAppearanceOfWhatTheyBelongTo) {
    const auto& [page, look] = GetParam();
    showWholeCase();
    for (const menuRow& menu : kEveryMenu) {
        if (menu.page != page.page)
            continue;
        expectMenusReadable(menu, caseName(page.name, look) + "_" + menu.name);
        // The desktop dark and the window light or dark by choice: the font selector's rows drew in
        // the desktop's text colour on a menu of Qt's.
        if (look != appearance::systemDark || std::string(menu.name) != "font_selector")
            continue;
        for (const appearance chosen : { appearance::light, appearance::dark }) {
            chooseAppearance(chosen);
            ASSERT_TRUE(waitUntilSettled(cocoa::widgetOfWindow(objc::toId(window->Handle()))));
            expectMenusReadable(menu, caseName(page.name, chosen) + "_on_a_dark_desktop_" + menu.name);
        }
    }
}

// The key the menu bar shows for each caption of its menus' items, "" where an item shows none.
std::map<QString, QString> menuBarKeys(const rendo::Ref<demoWindow>& window) {
    std::map<QString, QString> keys;
    const auto* bar = cocoa::widgetOfWindow(objc::toId(window->Handle()))->findChild<QMenuBar*>();
    for (const QAction* title : bar ? bar->actions() : QList<QAction*>())
        for (const QAction* item : title->menu() ? title->menu()->actions() : QList<QAction*>())
            keys.emplace(QString(item->text()).remove('&'),
                         item->shortcut().toString(QKeySequence::NativeText));
    return keys;
}

// The key each row of the open menu shows (after its caption's tab), by its caption.
std::map<QString, QString> shownKeys(const QMenu& menu) {
    std::map<QString, QString> keys;
    for (const QAction* action : menu.actions())
        if (!action->isSeparator())
            keys.emplace(action->text().section('\t', 0, 0).remove('&'), action->text().section('\t', 1));
    return keys;
}

class EditMenuKeysTest : public DemoWindowTest {
protected:
    rendo::Ref<demoWindow> window = openWindow(true);
};

// A text view's edit menu shows each command's key as the menu bar shows it (Qt left out every key an
// application shortcut holds: only Redo, which the bar lacks, showed one, the key the view takes).
TEST_F(EditMenuKeysTest, EachRowShowsTheKeyOfItsCommandInTheMenuBar) {
    std::map<QString, QString> expected = menuBarKeys(window);
    ASSERT_EQ(expected["Undo"], QKeySequence(Qt::CTRL | Qt::Key_Z).toString(QKeySequence::NativeText));
    expected["Redo"] = QKeySequence(QKeySequence::Redo).toString(QKeySequence::NativeText);
    const struct {
        demoPageID page;
        std::vector<opener> (*openers)(const rendo::Ref<demoWindow>& window);
    } cases[] = { { demoPageID::controls, fieldEditMenus }, { demoPageID::textAreas, textAreaEditMenu } };
    for (const auto& c : cases) {
        showPage(*window, c.page);
        ASSERT_TRUE(waitUntilSettled(cocoa::widgetOfWindow(objc::toId(window->Handle()))));
        int index = 0;
        for (const opener& open : c.openers(window)) {
            SCOPED_TRACE(testing::Message() << int(c.page) << " " << index++);
            std::map<QString, QString> shown;
            QTimer poll;
            whileMenusShow(poll, [&](QMenu& menu) {
                shown = shownKeys(menu);
                QTest::keyClick(menu.windowHandle(), Qt::Key_Escape);
                return true;
            });
            open();
            ASSERT_TRUE(runUntil([&] { return !shown.empty() && !QApplication::activePopupWidget(); }))
                << "the menu opens and closes";
            for (const char* command : { "Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All" }) {
                ASSERT_TRUE(shown.contains(command)) << command;
                EXPECT_EQ(shown[command].toStdString(), expected[command].toStdString()) << command;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryPage, EveryPageMenuTest,
    ::testing::Combine(::testing::Values(pageRow { "Controls", demoPageID::controls },
                                         pageRow { "Labels", demoPageID::labels },
                                         pageRow { "Text Areas", demoPageID::textAreas }),
                       ::testing::ValuesIn(kEveryAppearance)),
    [](const auto& info) { return caseName(std::get<0>(info.param).name, std::get<1>(info.param)); });

} // namespace
} // namespace kivo::test
