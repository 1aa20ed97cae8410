// Every page, in the light and the dark appearance, at the window's default size: each label and
// button title has the room its text needs in the control's own font (the width of its line, or the
// height of its wrapped lines), measured against the room the control gives it. A control that elides
// by design may be narrower when its tool tip holds the whole text.

#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "tests/demo/DemoWindowTest.h"
#include "tests/demo/EveryPage.h"
#include "tests/support/RenderWindow.h"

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
    if (text.trimmed().isEmpty() || label.textFormat() == Qt::RichText)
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

class EveryPageTextFitTest : public DemoWindowTest,
                             public ::testing::WithParamInterface<std::tuple<pageRow, appearance>> {
protected:
    // Chosen as a person does, in the window's theme pop-up: "Aqua" or "Dark Aqua".
    void chooseAppearance(appearance look) const {
        window->tbThemeSelector()->setListIndex(look == appearance::dark ? 3 : 2);
    }

    rendo::Ref<demoWindow> window = openWindow(true);
};

TEST_P(EveryPageTextFitTest, TextHasTheRoomItNeeds) {
    const auto& [row, look] = GetParam();
    chooseAppearance(look);
    showPage(*window, row.page);
    QTest::qWait(300);
    renderWindow(window);
    for (id view : viewTree(objc::send<id>(objc::send<id>(objc::toId(window->Handle()), "contentView"_sel),
                                           "superview"_sel))) {
        const auto found = roomOf(view);
        if (!found)
            continue;
        if (found->needed <= found->room + 0.5)
            continue;
        const QString tip = cocoa::toQString(objc::send<id>(view, "toolTip"_sel));
        EXPECT_EQ(tip, found->text) << object_getClassName(view) << " \"" << found->text.toStdString()
                                    << "\" needs " << found->needed << " and has " << found->room
                                    << "; elided, it shows its whole text as its tool tip";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPage, EveryPageTextFitTest,
                         ::testing::Combine(::testing::ValuesIn(kEveryPage),
                                            ::testing::Values(appearance::light, appearance::dark)),
                         [](const auto& info) {
                             return caseName(std::get<0>(info.param).name, std::get<1>(info.param));
                         });

} // namespace
} // namespace kivo::test
