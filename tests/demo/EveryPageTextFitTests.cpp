// Every page and every tool window, in the light and the dark appearance, at their default sizes:
// each label and button title has the room its text needs in the control's own font (the width of its
// line, or the height of its wrapped lines), measured against the room the control gives it. A
// control that elides by design may be narrower when its tool tip holds the whole text; so may a
// list's drawn cell, whose whole text shows as the list's tool tip while the pointer is over it.

#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/core/StringQt.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/graphics/Picture.h"
#include "platform/rendo/ui/ContainerControl.h"
#include "platform/rendo/ui/listbox/Listbox.h"
#include "tests/demo/DemoWindowTest.h"
#include "tests/demo/EveryPage.h"
#include "tests/support/RenderWindow.h"
#include "tests/ui/WindowInput.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextDocument>

#include <cmath>
#include <map>
#include <optional>

namespace kivo::test {
namespace {

// The Qt widget that shows the view's text: the first label or button among its widget's own.
template <typename Shown> Shown* shownBy(id view) {
    QWidget* own = cocoa::widgetOfView(view);
    if (auto* widget = qobject_cast<Shown*>(own))
        return widget;
    return own->findChild<Shown*>(QString(), Qt::FindDirectChildrenOnly);
}

struct textRoom {
    QString text;
    double needed; // width, or height for wrapped text
    double room;
};

std::optional<textRoom> labelRoom(const QLabel& label) {
    const QString text = label.text();
    const bool rich = label.textFormat() == Qt::RichText ||
                      (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (text.trimmed().isEmpty() || rich)
        return std::nullopt;
    const QFontMetricsF metrics(label.font());
    const QRectF inside =
        label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
    if (label.wordWrap())
        return textRoom {
            text, metrics.boundingRect(QRectF(0, 0, inside.width(), 1e6), Qt::TextWordWrap, text).height(),
            inside.height()
        };
    return textRoom { text, metrics.horizontalAdvance(text), inside.width() };
}

// The part of the button its style leaves for the label, past a check box's or radio button's mark
// and inside a push button's frame, less the icon.
double buttonTextRoom(const QAbstractButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    const auto element = qobject_cast<const QCheckBox*>(&button)      ? QStyle::SE_CheckBoxContents
                         : qobject_cast<const QRadioButton*>(&button) ? QStyle::SE_RadioButtonContents
                                                                      : QStyle::SE_PushButtonContents;
    const double icon = button.icon().isNull() ? 0 : button.iconSize().width() + 4;
    return button.style()->subElementRect(element, &option, &button).width() - icon;
}

std::optional<textRoom> buttonRoom(const QAbstractButton& button) {
    const QString text = QString(button.text()).remove(QLatin1Char('&'));
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return textRoom { text, QFontMetricsF(button.font()).horizontalAdvance(text), buttonTextRoom(button) };
}

std::optional<textRoom> roomOf(id view) {
    if (objc::send<BOOL>(view, "isHiddenOrHasHiddenAncestor"_sel))
        return std::nullopt;
    if (isKind(view, "NSTextField"))
        if (const QLabel* label = shownBy<QLabel>(view))
            return labelRoom(*label);
    if (isKind(view, "NSButton") && !isKind(view, "NSPopUpButton"))
        if (const QAbstractButton* button = shownBy<QAbstractButton>(view))
            return buttonRoom(*button);
    return std::nullopt;
}

// The tool tip a view shows now.
QString toolTipOf(id view) {
    return cocoa::toQString(objc::send<id>(view, "toolTip"_sel));
}

// Each control's text has its room, or elides with its whole text as its tool tip.
void expectRoom(id view, const textRoom& found, const QString& tip) {
    if (found.needed <= found.room + 0.5)
        return;
    EXPECT_EQ(tip, found.text) << (view ? object_getClassName(view) : "a widget") << " \""
                               << found.text.toStdString() << "\" needs " << found.needed << " and has "
                               << found.room << "; elided, it shows its whole text as its tool tip";
}

void expectViewsHaveRoom(id window) {
    for (id view : viewTree(objc::send<id>(objc::send<id>(window, "contentView"_sel), "superview"_sel)))
        if (const auto found = roomOf(view))
            expectRoom(view, *found, toolTipOf(view));
}

// The labels and buttons of a window made of plain Qt widgets (the standard panels).
void expectWidgetsHaveRoom(const QWidget& window) {
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisible())
            continue;
        std::optional<textRoom> found;
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            found = labelRoom(*label);
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            found = buttonRoom(*button);
        if (found)
            expectRoom(nil, *found, widget->toolTip());
    }
}

// The framework window of that NSWindow; Nil for a window of plain Qt widgets.
rendo::Ref<rendo::Window> frameworkWindow(id native) {
    const auto app = rendo::App();
    for (std::int64_t index = 0; index < app->WindowCount(); ++index)
        if (auto window = std::dynamic_pointer_cast<rendo::Window>(app->Window(index));
            window && window->Handle() == std::int64_t(reinterpret_cast<std::intptr_t>(native)))
            return window;
    return nullptr;
}

void collectLists(const rendo::ControlParent& parent, std::map<id, rendo::Ref<rendo::Listbox>>& lists) {
    for (std::int64_t index = 0; index < parent.ControlCount(); ++index) {
        const auto control = parent.Control(index);
        if (auto list = std::dynamic_pointer_cast<rendo::Listbox>(control))
            lists[list->nativeView()] = list;
        if (auto container = std::dynamic_pointer_cast<rendo::ContainerControl>(control))
            collectLists(*container, lists);
    }
}

// How wide a text draws in the list's cell font, and how tall its line is.
struct cellFont {
    double width;
    double height;
};

cellFont cellTextSize(const rendo::Listbox& list, const rendo::String& text) {
    const auto picture = rendo::New<rendo::Picture>(1, 1);
    const auto g = picture->Graphics();
    g->setFontSize(list.TextSize());
    return { g->TextWidth(text), g->TextHeight() };
}

// Hovering each drawn cell whose text shows clearly less than its whole, as a cut with an ellipsis
// does, shows the whole text as the list's tool tip. Cells drawn in a font of their own (the
// sidebar's section titles) are left out: their whole width is not known here.
void expectCutCellsShowWholeText(const rendo::Window& window, const QImage& picture) {
    std::map<id, rendo::Ref<rendo::Listbox>> lists;
    collectLists(window, lists);
    QWindow* qt = cocoa::widgetOfWindow(reinterpret_cast<id>(window.Handle()))->windowHandle();
    for (const auto& [view, list] : lists)
        for (std::int64_t row = 0; row < list->ListCount(); ++row)
            for (std::int64_t column = 0; column < list->ColumnCount(); ++column) {
                const NSRect text = list->cellTextFrame(column, row);
                const QRect shown = shownRect(view, text, picture);
                if (shown.isEmpty())
                    continue;
                const rendo::String whole = list->Cell(row, column);
                const cellFont font = cellTextSize(*list, whole);
                if (std::abs(text.size.height - font.height) > 1 || font.width <= text.size.width * 1.1 + 1)
                    continue;
                // From the cell's corner, so that the pointer moves even where an earlier check left it.
                QTest::mouseMove(qt, shown.topLeft());
                QTest::mouseMove(qt, shown.center());
                processEvents();
                EXPECT_EQ(toolTipOf(view), rendo::detail::toQString(whole))
                    << "the cut cell of row " << row << ", column " << column << " of a list, hovered";
            }
}

class EveryPageTextFitTest : public EveryPageTest {};

TEST_P(EveryPageTextFitTest, TextHasTheRoomItNeeds) {
    showCase();
    const QImage picture = renderWindow(window);
    expectViewsHaveRoom(objc::toId(window->Handle()));
    expectCutCellsShowWholeText(*window, picture);
}

INSTANTIATE_TEST_SUITE_P(EveryPage, EveryPageTextFitTest,
                         ::testing::Combine(::testing::ValuesIn(kEveryPage),
                                            ::testing::Values(appearance::light, appearance::dark)),
                         [](const auto& info) {
                             return caseName(std::get<0>(info.param).name, std::get<1>(info.param));
                         });

class EveryToolWindowTextFitTest : public EveryToolWindowTest {};

TEST_P(EveryToolWindowTextFitTest, TextHasTheRoomItNeeds) {
    QWidget* shown = openInItsAppearance();
    ASSERT_NE(shown, nullptr);
    id native = cocoa::windowOfWidget(shown);
    if (!native) {
        expectWidgetsHaveRoom(*shown);
        return;
    }
    expectViewsHaveRoom(native);
    if (const auto window = frameworkWindow(native))
        expectCutCellsShowWholeText(*window, shown->grab().toImage());
}

INSTANTIATE_TEST_SUITE_P(EveryToolWindow, EveryToolWindowTextFitTest,
                         ::testing::Combine(::testing::ValuesIn(kEveryToolWindow),
                                            ::testing::Values(appearance::light, appearance::dark)),
                         [](const auto& info) {
                             return caseName(std::get<0>(info.param).name, std::get<1>(info.param));
                         });

} // namespace
} // namespace kivo::test
