// The Message Dialogs page's dialogs as a person sees them, in every appearance: the framework's
// MessageDialog and the native alert, each application-modal ("Modal") and for the window
// ("ModalWithin"). A dialog for the window shows the window's appearance, the theme pop-up's; an
// application-modal one the application's, which the pop-up leaves alone and which follows the
// desktop with "System". Each dialog's picture is saved for a reviewer.

#include "demo/pages/services/pageNSAlerts.h"
#include "platform/cocoa/foundation/NSString.h"
#include "tests/demo/EveryPage.h"
#include "tests/demo/ShownInk.h"
#include "tests/support/RenderWindow.h"
#include "tests/ui/WindowInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <optional>
#include <string_view>

namespace kivo::test {

namespace {

// What a person sees of a shown dialog: the lightness of its ground, and the contrast of its message,
// measured by its own ink.
struct DialogLook {
    int ground;
    double messageContrast;
    QImage picture;
};

DialogLook lookOf(QMessageBox& box) {
    const QImage picture = box.grab().toImage();
    // The box's margin, clear of its icon, texts and buttons.
    const QRgb ground = picture.pixel(3, picture.height() / 2);
    double contrast = 1;
    for (QLabel* label : box.findChildren<QLabel*>())
        if (label->isVisible() && label->text() == box.text())
            contrast = inkOfWidgetText(*label, box).ratio;
    return { QColor(ground).lightness(), contrast, picture };
}

QMessageBox* shownBox() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

class DialogAppearanceTest : public EveryPageTest {
protected:
    rendo::Ref<pageNSAlerts> alertsPage() const {
        for (const auto& item : demoWindowTesting::VqFlexView1(*window)->items)
            if (auto page = std::dynamic_pointer_cast<pageNSAlerts>(item))
                return page;
        return nullptr;
    }

    // Shows the page's dialog as a person does, reads its look once it is on screen, then cancels it.
    std::optional<DialogLook> showAndLook(const rendo::Ref<pageNSAlerts>& page) const {
        std::optional<DialogLook> seen;
        QTimer::singleShot(0, [&] {
            QMessageBox* box = nullptr;
            if (!runUntil([&] { return (box = shownBox()) && box->windowHandle()->isExposed(); }))
                return;
            seen = lookOf(*box);
            for (QAbstractButton* button : box->buttons())
                if (button->text() == "Cancel")
                    button->click();
        });
        clickInside(page->messageDialogShow());
        EXPECT_TRUE(runUntil([&] { return seen && !shownBox() && !page->currentAlert(); }))
            << "the dialog shows and goes";
        return seen;
    }
};

TEST_P(DialogAppearanceTest, EachDialogShowsTheAppearanceItBelongsTo) {
    const auto& [row, look] = GetParam();
    rendo::setDialogDriver(nullptr); // the real dialogs, as a person sees them
    showCase();
    const auto page = alertsPage();
    ASSERT_NE(page, nullptr);
    const char* mechanisms[] = { "MessageDialog", "NSAlert" };
    const char* displays[] = { "Modal", "ModalWithin" };
    for (std::size_t mechanism : { 0, 1 })
        for (std::size_t display : { 0, 1 }) {
            SCOPED_TRACE(testing::Message() << mechanisms[mechanism] << ", " << displays[display]);
            clickInside(page->mechanism(mechanism));
            clickInside(page->display(display));
            ASSERT_TRUE(page->mechanism(mechanism)->Value() && page->display(display)->Value());
            const bool forTheWindow = display == 1;
            const bool dark = forTheWindow ? isDark(look) : look == appearance::systemDark;
            const std::optional<DialogLook> seen = showAndLook(page);
            ASSERT_TRUE(seen);
            EXPECT_TRUE(saveScreenshot(seen->picture, caseName(row.name, look) + "_" + mechanisms[mechanism] +
                                                          "_" + displays[display]));
            if (dark) {
                EXPECT_LT(seen->ground, 90) << "a dark dialog";
            } else {
                EXPECT_GT(seen->ground, 180) << "a light dialog";
            }
            EXPECT_GE(seen->messageContrast, 4.5) << "a readable message";
        }
}

// The theme pop-up sets its own window only: a tool window opened after it, a window of its own,
// shows the application's appearance.
TEST_P(DialogAppearanceTest, ToolWindowsFollowTheApplicationNotThePopUp) {
    const auto& [row, look] = GetParam();
    showCase();
    for (const toolWindowRow& tool : kEveryToolWindow) {
        if (std::string_view(tool.name) != "Preferences" &&
            std::string_view(tool.name) != "Toolbar Playground")
            continue;
        QWidget* shown = tool.open();
        ASSERT_NE(shown, nullptr) << tool.name;
        id shownLook = objc::send<id>(cocoa::windowOfWidget(shown), "effectiveAppearance"_sel);
        EXPECT_EQ(cocoa::toStdString(objc::send<id>(shownLook, "name"_sel)),
                  look == appearance::systemDark ? "NSAppearanceNameDarkAqua" : "NSAppearanceNameAqua")
            << tool.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogAppearanceTest,
    ::testing::Combine(::testing::Values(pageRow { "Message Dialogs", demoPageID::messageDialogs }),
                       ::testing::ValuesIn(kEveryAppearance)),
    [](const auto& info) { return caseName(std::get<0>(info.param).name, std::get<1>(info.param)); });

} // namespace

} // namespace kivo::test
