// Every page and every tool window, in the light and the dark appearance, rendered as the screen
// shows it: the text of each control that shows text, the text drawn in each list's cells (where the
// list says it drew it, selected rows too), and each template symbol, stand out from what
// lies beneath them by the WCAG contrast ratio (4.5:1 for text, 3:1 for symbols; text in a
// deliberately faint role at least 1.5:1, on the side of its appearance). The pictures are written
// beside the test for a reviewer.

#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "tests/demo/DemoWindowTest.h"
#include "tests/demo/EveryPage.h"
#include "tests/support/RenderWindow.h"
#include "tests/ui/WindowInput.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include <map>
#include <vector>

namespace kivo::test {
namespace {

bool answers(id object, SEL selector) {
    return objc::send<BOOL>(object, "respondsToSelector:"_sel, selector);
}

// The text a view shows, as a person reads it; empty for views that show none of their own.
QString shownText(id view) {
    if (isKind(view, "NSTextView"))
        return cocoa::toQString(objc::send<id>(view, "string"_sel));
    if (isKind(view, "NSPopUpButton"))
        return cocoa::toQString(objc::send<id>(view, "titleOfSelectedItem"_sel));
    if (isKind(view, "NSButton"))
        return cocoa::toQString(objc::send<id>(view, "title"_sel));
    if (isKind(view, "NSBox") && objc::send<NSInteger>(view, "titlePosition"_sel) != 0)
        return cocoa::toQString(objc::send<id>(view, "title"_sel));
    if (isKind(view, "NSTextField") && answers(view, "stringValue"_sel))
        return cocoa::toQString(objc::send<id>(view, "stringValue"_sel));
    return {};
}

// The shown template image of an image view or a button.
bool showsTemplateImage(id view) {
    if (!isKind(view, "NSImageView") && !isKind(view, "NSButton"))
        return false;
    id image = objc::send<id>(view, "image"_sel);
    return image && objc::send<BOOL>(image, "isTemplate"_sel);
}

// Text drawn in a role meant to be faint: disabled controls and the faint label colours.
bool isFaint(id view) {
    if (QWidget* drawing = cocoa::drawingWidgetOfView(view); drawing && !drawing->isEnabled())
        return true;
    if (!answers(view, "textColor"_sel))
        return false;
    id colour = objc::send<id>(view, "textColor"_sel);
    if (!colour || objc::send<NSInteger>(colour, "type"_sel) != 2)
        return false;
    const QString name = cocoa::toQString(objc::send<id>(colour, "colorNameComponent"_sel));
    return name == "tertiaryLabelColor" || name == "quaternaryLabelColor" || name == "placeholderTextColor" ||
           name == "disabledControlTextColor";
}

struct measure {
    QRgb background;
    QRgb ink;
};

// The area's most common colour is what lies beneath; the ink is the pixel that stands out from it
// most, among those lighter than it when `side` is 1, darker when -1, any when 0.
measure measureArea(const QImage& picture, QRect area, int side) {
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[picture.pixel(x, y) | 0xFF000000];
    const QRgb background = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                                return a.second < b.second;
                            })->first;
    QRgb ink = background;
    for (const auto& [colour, count] : counts)
        if ((qGray(colour) - qGray(background)) * side >= 0 &&
            contrastRatio(colour, background) > contrastRatio(ink, background))
            ink = colour;
    return { background, ink };
}

// Something a window shows that must be readable: a text or a template symbol, where it shows.
struct shownItem {
    QString kind;
    QString text;
    QRect area;
    bool symbol = false;
    bool faint = false;
};

std::vector<id> viewsOf(id window) {
    return viewTree(objc::send<id>(objc::send<id>(window, "contentView"_sel), "superview"_sel));
}

// A pop-up in sight shows the title of its choice before anyone opens it.
void expectPopupsShowTitles(id window, const QImage& picture) {
    for (id view : viewsOf(window)) {
        if (isKind(view, "NSPopUpButton") && !objc::send<BOOL>(view, "pullsDown"_sel) &&
            !shownRect(view, picture).isEmpty()) {
            EXPECT_FALSE(shownText(view).trimmed().isEmpty())
                << "a pop-up at " << shownRect(view, picture).x() << "," << shownRect(view, picture).y();
        }
    }
}

// The texts and symbols of a framework window's views.
std::vector<shownItem> shownByViews(id window, const QImage& picture) {
    std::vector<shownItem> items;
    for (id view : viewsOf(window)) {
        const QString text = shownText(view).trimmed();
        const bool symbol = text.isEmpty() && showsTemplateImage(view);
        if (text.isEmpty() && !symbol)
            continue;
        // A box's title is only the strip above its panel.
        const QRect area = isKind(view, "NSBox")
                               ? shownRect(view, objc::send<NSRect>(view, "titleRect"_sel), picture)
                               : shownRect(view, picture);
        items.push_back({ object_getClassName(view), text, area, symbol, !symbol && isFaint(view) });
    }
    return items;
}

// The texts of a window made of plain Qt widgets (the standard panels).
std::vector<shownItem> shownByWidgets(const QWidget& window) {
    std::vector<shownItem> items;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            text = label->text();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            text = button->text();
        if (text.trimmed().isEmpty() || !widget->isVisible())
            continue;
        items.push_back({ widget->metaObject()->className(), text.trimmed(),
                          QRect(widget->mapTo(&window, QPoint()), widget->size()) & window.rect(), false,
                          !widget->isEnabled() });
    }
    return items;
}

// The lists of the window: the sidebar and those of the page.
std::vector<id> listsOf(id window) {
    std::vector<id> lists;
    for (id view : viewsOf(window))
        if (isKind(view, "RDOListboxView"))
            lists.push_back(view);
    return lists;
}

// The texts drawn in the lists' cells, each where its list says the cell drew it.
std::vector<shownItem> shownByLists(id window, const QImage& picture) {
    std::vector<shownItem> items;
    for (id list : listsOf(window)) {
        const auto rows = objc::send<NSInteger>(list, "numberOfRows"_sel);
        const auto columns = objc::send<NSInteger>(list, "numberOfColumns"_sel);
        for (NSInteger row = 0; row < rows; ++row)
            for (NSInteger column = 0; column < columns; ++column) {
                const auto text = objc::send<NSRect>(list, "textFrameOfCellAtColumn:row:"_sel, column, row);
                if (text.size.width > 0 && text.size.height > 0)
                    items.push_back({ "list cell", QString("row %1, column %2").arg(row).arg(column),
                                      shownRect(list, text, picture) });
            }
    }
    return items;
}

// Each shown text and template symbol against what lies beneath it.
void expectReadable(const std::vector<shownItem>& items, const QImage& picture, appearance look) {
    for (const shownItem& item : items) {
        const QRect area = item.area.adjusted(1, 1, -1, -1);
        if (area.width() < 6 || area.height() < 6)
            continue;
        // Faint text counts only on its appearance's side: lighter than the ground in the dark.
        const measure found =
            measureArea(picture, area, item.faint ? (look == appearance::dark ? 1 : -1) : 0);
        const double ratio = contrastRatio(found.ink, found.background);
        const QString what = QString("%1 \"%2\" at %3,%4 %5x%6: ink %7 on %8")
                                 .arg(item.kind, item.text.left(30))
                                 .arg(area.x())
                                 .arg(area.y())
                                 .arg(area.width())
                                 .arg(area.height())
                                 .arg(QColor(found.ink).name(), QColor(found.background).name());
        EXPECT_GE(ratio, item.symbol ? 3.0 : item.faint ? 1.5 : 4.5) << what.toStdString();
    }
}

// The window's ground, its most common colour, is on its appearance's side: dark in the dark.
void expectGroundOf(const QImage& picture, appearance look) {
    const QRgb ground = measureArea(picture, picture.rect(), 0).background;
    if (look == appearance::dark) {
        EXPECT_LT(qGray(ground), 100) << QColor(ground).name().toStdString();
    } else {
        EXPECT_GT(qGray(ground), 155) << QColor(ground).name().toStdString();
    }
}

class EveryPageContrastTest : public EveryPageTest {};

TEST_P(EveryPageContrastTest, TextAndSymbolsAreReadable) {
    const auto& [row, look] = GetParam();
    showCase();
    const QImage picture = renderWindow(window);
    EXPECT_TRUE(saveScreenshot(picture, caseName(row.name, look)));
    expectPopupsShowTitles(objc::toId(window->Handle()), picture);
    expectReadable(shownByViews(objc::toId(window->Handle()), picture), picture, look);
    expectReadable(shownByLists(objc::toId(window->Handle()), picture), picture, look);
}

INSTANTIATE_TEST_SUITE_P(EveryPage, EveryPageContrastTest,
                         ::testing::Combine(::testing::ValuesIn(kEveryPage),
                                            ::testing::Values(appearance::light, appearance::dark)),
                         [](const auto& info) {
                             return caseName(std::get<0>(info.param).name, std::get<1>(info.param));
                         });

class SelectedRowContrastTest : public EveryPageContrastTest {};

// A row chosen with a click draws in the selection's colours while its list has the keyboard, and in
// the quiet ones once another list has it; either way its text stays readable. The Listboxes page
// has two lists beside the sidebar.
TEST_P(SelectedRowContrastTest, SelectedRowsAreReadableWithAndWithoutTheKeyboard) {
    const auto& [row, look] = GetParam();
    showCase();
    id native = objc::toId(window->Handle());
    id sidebar = window->sourceList()->nativeView();
    // The page's lists first, the third row of each, then the sidebar's own row, which keeps the page.
    std::vector<id> lists = listsOf(native);
    std::erase(lists, sidebar);
    ASSERT_EQ(lists.size(), 2u);
    lists.push_back(sidebar);
    for (std::size_t step = 0; step < lists.size(); ++step) {
        id list = lists[step];
        const NSInteger chosen = list == sidebar ? sidebarRowOf(row.page) : 2;
        const QRect place =
            shownRect(list, objc::send<NSRect>(list, "rectOfRow:"_sel, chosen), renderWindow(window));
        ASSERT_FALSE(place.isEmpty());
        QTest::mouseClick(qtWindow(window), Qt::LeftButton, {}, place.center());
        ASSERT_TRUE(waitUntilSettled(cocoa::widgetOfWindow(native))) << "the window comes to rest";
        const QImage picture = renderWindow(window);
        EXPECT_TRUE(saveScreenshot(picture, caseName(row.name, look) + "_row_" + std::to_string(step)));
        SCOPED_TRACE(testing::Message() << "after a click on row " << chosen << " of list " << step);
        expectReadable(shownByLists(native, picture), picture, look);
    }
}

INSTANTIATE_TEST_SUITE_P(Listboxes, SelectedRowContrastTest,
                         ::testing::Combine(::testing::Values(pageRow { "Listboxes", demoPageID::listboxes }),
                                            ::testing::Values(appearance::light, appearance::dark)),
                         [](const auto& info) {
                             return caseName(std::get<0>(info.param).name, std::get<1>(info.param));
                         });

class EveryToolWindowContrastTest : public EveryToolWindowTest {};

TEST_P(EveryToolWindowContrastTest, TextAndSymbolsAreReadable) {
    const auto& [row, look] = GetParam();
    QWidget* shown = openInItsAppearance();
    ASSERT_NE(shown, nullptr);
    const QImage picture = shown->grab().toImage();
    EXPECT_TRUE(saveScreenshot(picture, caseName(row.name, look)));
    expectGroundOf(picture, row.alwaysDark ? appearance::dark : look);
    id native = cocoa::windowOfWidget(shown);
    if (native)
        expectPopupsShowTitles(native, picture);
    expectReadable(native ? shownByViews(native, picture) : shownByWidgets(*shown), picture, look);
}

INSTANTIATE_TEST_SUITE_P(EveryToolWindow, EveryToolWindowContrastTest,
                         ::testing::Combine(::testing::ValuesIn(kEveryToolWindow),
                                            ::testing::Values(appearance::light, appearance::dark)),
                         [](const auto& info) {
                             return caseName(std::get<0>(info.param).name, std::get<1>(info.param));
                         });

} // namespace
} // namespace kivo::test
