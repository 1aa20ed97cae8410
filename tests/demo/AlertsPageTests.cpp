// The alerts page: the framework's dialog and the native alert from the same fields, modal or as a
// sheet; the native alert's three buttons with the hidden ones kept, the destructive alternate from
// macOS 11 on, the alternate's key equivalent against "Don't Save", the suppression box read back
// into "Checked", a sheet's alert held until its completion, and every button of every mechanism
// and display pressed by a person.

#include "demo/pages/services/pageNSAlerts.h"
#include "platform/cocoa/appkit/panels/PanelDriver.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "platform/rendo/system/UnhandledException.h"
#include "tests/demo/DemoPageTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace kivo::test {

namespace {

constexpr NSUInteger kCommand = NSUInteger(1) << 20;

class AlertsPageTest : public DemoPageTest {
protected:
    AlertsPageTest() {
        cocoa::setPanelDriverForTesting([this](const cocoa::PanelRequest& request) {
            alerts.push_back(request);
            return panelAnswer;
        });
    }
    ~AlertsPageTest() override {
        cocoa::setPanelDriverForTesting(nullptr);
        cocoa::resetReportedOSVersion();
    }

    // The page in a shown window, its Open events run.
    rendo::Ref<pageNSAlerts> shownPage() {
        auto page = rendo::New<pageNSAlerts>();
        window->setWidth(600);
        window->setHeight(431);
        page->EmbedWithin(window, 0, 0, 600, 431);
        window->Show();
        processEvents();
        return page;
    }

    // Shows the alert and waits for a sheet's completion.
    void show(const rendo::Ref<pageNSAlerts>& page) {
        page->messageDialogShow_Action();
        ASSERT_TRUE(runUntil([&] { return !page->currentAlert(); }));
    }

    // The message box on screen, once it shows.
    static QMessageBox* shownBox() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
                return box;
        return nullptr;
    }

    // A person's answer: once the box shows, a click on the button of that title, through its window.
    static bool pressWhenShown(const QString& title) {
        QMessageBox* box = nullptr;
        if (!runUntil([&] { return (box = shownBox()) && box->windowHandle()->isExposed(); }))
            return false;
        for (QAbstractButton* button : box->buttons())
            if (button->isVisible() && button->text() == title) {
                QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {},
                                  button->mapTo(box, button->rect().center()));
                return true;
            }
        box->reject(); // no such button: the box must not hold a modal loop open
        return false;
    }

    rendo::Ref<rendo::Window> window = makeFrameworkWindow();
    std::vector<cocoa::PanelRequest> alerts;
    cocoa::PanelAnswer panelAnswer { .response = 1001 };
};

} // namespace

TEST_F(AlertsPageTest, TheInitialValuesShowANativeSheetAndReportThePressedButton) {
    auto page = shownPage();
    EXPECT_FALSE(page->mechanism(0)->Value());
    EXPECT_TRUE(page->mechanism(1)->Value());
    EXPECT_TRUE(page->display(1)->Value());
    page->messageDialogShow_Action();
    EXPECT_TRUE(page->currentAlert()) << "the sheet holds its alert until it completes";
    ASSERT_TRUE(runUntil([&] { return !page->currentAlert(); }));
    ASSERT_EQ(alerts.size(), 1u);
    const cocoa::PanelRequest& alert = alerts[0];
    EXPECT_TRUE(alert.sheet);
    EXPECT_EQ(alert.title, "Quillpack has detected some required tools are not installed on this Mac");
    EXPECT_EQ(alert.alertStyle, 2) << "Caution gives the critical style";
    const std::vector<cocoa::AlertButtonRequest> buttons {
        { .title = "Download Xcode", .keyEquivalent = "\r" },
        { .title = "Cancel", .keyEquivalent = "\033" },
        { .title = "Download Command Line Tools",
          .keyEquivalent = "d",
          .modifierMask = kCommand,
          .destructive = true },
    };
    EXPECT_EQ(alert.alertButtons, buttons);
    EXPECT_EQ(alert.suppressionTitle, "Don't talk to me or my kid again");
    EXPECT_FALSE(alert.suppressionChecked);
    EXPECT_EQ(page->results()->Text(), "Cancel");
}

TEST_F(AlertsPageTest, TheDestructiveFlagReachesTheAlertFromMacOS11Only) {
    for (const auto& [major, destructive] : { std::pair(10, false), std::pair(11, true) }) {
        cocoa::setReportedOSVersion(major, 15);
        auto page = shownPage();
        EXPECT_EQ(page->alternativeButtonIsDestructive()->Enabled(), destructive) << major;
        EXPECT_TRUE(page->alternativeButtonIsDestructive()->Value()) << "the box keeps its value";
        show(page);
        EXPECT_EQ(alerts.back().alertButtons.at(2).destructive, destructive) << major;
        page->close();
    }
}

TEST_F(AlertsPageTest, TheAlternateGetsCommandAndItsFirstLetterUnlessItIsDontSave) {
    struct Case {
        const char* caption;
        const char* key;
        NSUInteger mask;
    };
    const Case cases[] = {
        { "Zap Everything", "z", kCommand },
        { "Don't Save", "d", kCommand }, // AppKit's own
        { "don't save", "", 0 },         // the page leaves it, and AppKit gives lower case none
        { "", "", kCommand },
    };
    auto page = shownPage();
    for (const Case& c : cases) {
        page->alternativeButton()->setText(c.caption);
        show(page);
        const cocoa::AlertButtonRequest& alternate = alerts.back().alertButtons.at(2);
        EXPECT_EQ(alternate.keyEquivalent, c.key) << c.caption;
        EXPECT_EQ(alternate.modifierMask, c.mask) << c.caption;
    }
}

TEST_F(AlertsPageTest, HiddenButtonsKeepTheirResponses) {
    auto page = shownPage();
    page->ActionButtonShow()->setValue(false);
    page->cancelBUttonShow()->setValue(false);
    panelAnswer.response = 1002;
    show(page);
    const auto& buttons = alerts.back().alertButtons;
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_TRUE(buttons[0].hidden);
    EXPECT_TRUE(buttons[1].hidden);
    EXPECT_FALSE(buttons[2].hidden);
    EXPECT_EQ(page->results()->Text(), "Download Command Line Tools");
}

// The suppression box ends in "Checked" when it showed, modal and sheet alike.
TEST_F(AlertsPageTest, TheSuppressionBoxIsReadBackWhenItShowed) {
    struct Case {
        bool modal;
        bool shown;
        bool ticked;
        bool checkedAfter;
    };
    const Case cases[] = {
        { false, true, true, true },
        { true, true, true, true },
        { true, true, false, false },
        { false, false, true, false },
    };
    auto page = shownPage();
    for (const Case& c : cases) {
        page->display(0)->setValue(c.modal);
        page->display(1)->setValue(!c.modal);
        page->suppressionButtonShow()->setValue(c.shown);
        page->suppressionButtonChecked()->setValue(false);
        panelAnswer.suppressionChecked = c.ticked;
        show(page);
        EXPECT_EQ(alerts.back().sheet, !c.modal);
        EXPECT_EQ(alerts.back().suppressionTitle.has_value(), c.shown);
        EXPECT_EQ(page->suppressionButtonChecked()->Value(), c.checkedAfter)
            << c.modal << c.shown << c.ticked;
    }
}

TEST_F(AlertsPageTest, OtherResponsesAreNumbersOnASheetAndNothingWhenModal) {
    auto page = shownPage();
    page->suppressionButtonChecked()->setValue(true);
    panelAnswer = { .response = -1000, .suppressionChecked = false };
    show(page);
    EXPECT_EQ(page->results()->Text(), "-1000");
    EXPECT_TRUE(page->suppressionButtonChecked()->Value()) << "not read below 1000";
    page->display(0)->setValue(true);
    page->display(1)->setValue(false);
    panelAnswer.response = 1003;
    show(page);
    EXPECT_EQ(page->results()->Text(), "-1000");
}

TEST_F(AlertsPageTest, TheFrameworksDialogIgnoresTheNativeOnlyFields) {
    auto page = shownPage();
    clickInside(page->mechanism(0));
    processEvents();
    page->PopupMenu2()->setListIndex(4);
    dialogAnswer = [](const rendo::DialogRequest&) {
        return rendo::DialogAnswer { .button = rendo::DialogButton::Alternate };
    };
    for (bool modal : { true, false }) {
        page->display(0)->setValue(modal);
        page->display(1)->setValue(!modal);
        page->messageDialogShow_Action();
        ASSERT_FALSE(dialogs.empty());
        EXPECT_EQ(dialogs.back().withinWindow, !modal);
        EXPECT_EQ(dialogs.back().iconType, 2) << "Stop";
        EXPECT_EQ(dialogs.back().buttons.size(), 3u);
        EXPECT_EQ(page->results()->Text(), "Download Command Line Tools");
    }
    EXPECT_TRUE(alerts.empty());
    EXPECT_FALSE(page->suppressionButtonChecked()->Value());
}

// Real dialogs, answered by a person after they show: each button of the framework's dialog and the
// native alert, app-modal or within the window, with and without the suppression box, is named in the
// result box, and nothing escapes to the problem report (the app-modal alert's objects once ended
// inside its modal loop, with the turn that showed it).
TEST_F(AlertsPageTest, EveryButtonOfEveryMechanismAndDisplayIsReported) {
    cocoa::setPanelDriverForTesting(nullptr);
    rendo::setDialogDriver(nullptr);
    std::vector<std::string> unhandled;
    const auto previous = rendo::setUnhandledExceptionHandler(
        [&](std::exception_ptr error) { unhandled.push_back(rendo::describeException(error)); });
    auto page = shownPage();
    for (std::size_t mechanism : { 0, 1 })
        for (std::size_t display : { 0, 1 })
            for (bool suppression : { false, true })
                for (const char* title : { "Download Xcode", "Cancel", "Download Command Line Tools" }) {
                    SCOPED_TRACE(testing::Message() << "mechanism " << mechanism << ", display " << display
                                                    << ", suppression " << suppression << ", " << title);
                    clickInside(page->mechanism(mechanism));
                    clickInside(page->display(display));
                    if (page->suppressionButtonShow()->Value() != suppression)
                        clickInside(page->suppressionButtonShow());
                    processEvents();
                    ASSERT_EQ(page->suppressionButtonShow()->Value(), suppression);
                    page->results()->setText("");
                    bool pressed = false;
                    QTimer::singleShot(0, [&] { pressed = pressWhenShown(title); });
                    clickInside(page->messageDialogShow());
                    EXPECT_TRUE(runUntil([&] { return pressed && page->results()->Text() == title; }))
                        << "the result box holds \"" << page->results()->Text().str() << '"';
                    ASSERT_TRUE(runUntil([] { return !shownBox(); }));
                }
    rendo::setUnhandledExceptionHandler(previous);
    EXPECT_EQ(unhandled, std::vector<std::string> {});
}

// The native alert as a person sees it: Caution shows AppKit's caution triangle, and Stop, which
// leaves AppKit's default style, the application's icon, never the other's symbol.
TEST_F(AlertsPageTest, TheNativeAlertShowsTheSymbolOfTheChosenIcon) {
    cocoa::setPanelDriverForTesting(nullptr);
    auto page = shownPage();
    for (const auto& [row, caution] : { std::pair { 1, true }, std::pair { 4, false } }) {
        SCOPED_TRACE(row);
        clickInside(page->PopupMenu2());
        ASSERT_TRUE(runUntil([&] { return clickRowOfOpenMenu(row); }));
        ASSERT_EQ(page->PopupMenu2()->ListIndex(), row);
        clickInside(page->messageDialogShow());
        QMessageBox* box = nullptr;
        ASSERT_TRUE(runUntil([&] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* shown = qobject_cast<QMessageBox*>(widget); shown && shown->isVisible())
                    box = shown;
            return box != nullptr;
        }));
        EXPECT_NE(box->icon(), QMessageBox::Critical) << "the red stop symbol";
        EXPECT_EQ(box->icon() == QMessageBox::Warning, caution);
        if (!caution) {
            EXPECT_FALSE(box->iconPixmap().isNull()) << "the application's icon";
        }
        for (QAbstractButton* button : box->buttons())
            if (button->text() == "Cancel")
                button->click();
        ASSERT_TRUE(runUntil([&] { return !page->currentAlert(); }));
    }
}

} // namespace kivo::test
