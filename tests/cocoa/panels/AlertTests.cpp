#include "tests/cocoa/panels/PanelTest.h"

#include "platform/cocoa/appkit/windows/Screens.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "tests/support/KeyInput.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace kivo::test {

namespace {

class AlertTest : public PanelTest {
protected:
    AlertTest()
        : m_alert(objc::send<id>(objc::send<id>(classNamed("NSAlert"), "alloc"_sel), "init"_sel)) {}
    ~AlertTest() override { objc_release(m_alert); }

    id addButton(const char* title) { return objc::send<id>(m_alert, "addButtonWithTitle:"_sel, ns(title)); }

    // Begins `alert` as a sheet of `window`, its responses recorded; the box it shows.
    QMessageBox* beginSheet(id alert, id window, std::vector<NSInteger>& responses,
                            std::weak_ptr<int>& alive) {
        id block = recordingBlock(responses, alive);
        objc::send<void>(alert, "beginSheetModalForWindow:completionHandler:"_sel, window, block);
        objc_release(block);
        return waitForDialog<QMessageBox>();
    }

    id m_alert;
};

QPushButton* buttonTitled(QMessageBox& box, const QString& title) {
    for (QAbstractButton* button : box.buttons())
        if (button->text() == title)
            return qobject_cast<QPushButton*>(button);
    return nullptr;
}

TEST_F(AlertTest, DescribesItselfToTheDriverAndReturnsItsResponse) {
    objc::send<void>(m_alert, "setMessageText:"_sel, ns("Delete?"));
    objc::send<void>(m_alert, "setInformativeText:"_sel, ns("It cannot be undone."));
    for (const char* title : { "Delete", "Cancel", "Keep" })
        addButton(title);
    cocoa::PanelRequest seen;
    cocoa::setPanelDriverForTesting([&](const cocoa::PanelRequest& request) {
        seen = request;
        return cocoa::PanelAnswer { .response = 1002 };
    });
    EXPECT_EQ(objc::send<NSInteger>(m_alert, "runModal"_sel), 1002);
    EXPECT_EQ(seen.kind, cocoa::PanelKind::Alert);
    EXPECT_EQ(seen.title, "Delete?");
    EXPECT_EQ(seen.message, "It cannot be undone.");
    EXPECT_EQ(seen.buttons, (std::vector<std::string> { "Delete", "Cancel", "Keep" }));
    EXPECT_FALSE(seen.sheet);
}

// The buttons are NSButtons: a destructive action answers from macOS 11 on and reaches the driver, as
// do hidden buttons, key equivalents, the style and the suppression box, which the answer may tick.
TEST_F(AlertTest, DescribesEachButtonTheStyleAndTheSuppressionBoxToTheDriver) {
    for (const char* title : { "Go", "Cancel", "Remove" })
        addButton(title);
    id buttons = objc::send<id>(m_alert, "buttons"_sel);
    id remove = objc::send<id>(buttons, "objectAtIndex:"_sel, NSUInteger(2));
    EXPECT_TRUE(objc::send<BOOL>(remove, "isKindOfClass:"_sel, classNamed("NSButton")));
    for (const auto& [major, answers] : { std::pair(10, false), std::pair(11, true) }) {
        cocoa::setReportedOSVersion(major, 7);
        EXPECT_EQ(bool(objc::send<BOOL>(remove, "respondsToSelector:"_sel, "setHasDestructiveAction:"_sel)),
                  answers)
            << major;
    }
    cocoa::resetReportedOSVersion();
    objc::send<void>(remove, "setHasDestructiveAction:"_sel, YES);
    objc::send<void>(remove, "setKeyEquivalent:"_sel, ns("r"));
    objc::send<void>(remove, "setKeyEquivalentModifierMask:"_sel, NSUInteger(1) << 20);
    objc::send<void>(objc::send<id>(buttons, "objectAtIndex:"_sel, NSUInteger(1)), "setHidden:"_sel, YES);
    objc::send<void>(m_alert, "setAlertStyle:"_sel, NSInteger(2));
    objc::send<void>(m_alert, "setShowsSuppressionButton:"_sel, YES);
    id suppression = objc::send<id>(m_alert, "suppressionButton"_sel);
    objc::send<void>(suppression, "setTitle:"_sel, ns("Not again"));
    cocoa::PanelRequest seen;
    cocoa::setPanelDriverForTesting([&](const cocoa::PanelRequest& request) {
        seen = request;
        return cocoa::PanelAnswer { .response = 1002, .suppressionChecked = true };
    });
    EXPECT_EQ(objc::send<NSInteger>(m_alert, "runModal"_sel), 1002);
    const std::vector<cocoa::AlertButtonRequest> expected {
        { .title = "Go", .keyEquivalent = "\r" },
        { .title = "Cancel", .keyEquivalent = "\033", .hidden = true },
        { .title = "Remove", .keyEquivalent = "r", .modifierMask = NSUInteger(1) << 20, .destructive = true },
    };
    EXPECT_EQ(seen.alertButtons, expected);
    EXPECT_EQ(seen.alertStyle, 2);
    EXPECT_EQ(seen.suppressionTitle, "Not again");
    EXPECT_FALSE(seen.suppressionChecked);
    EXPECT_EQ(objc::send<NSInteger>(suppression, "state"_sel), 1) << "the answer ticked it";
}

TEST_F(AlertTest, ButtonsCarryTagsAndKeyEquivalentsInOrder) {
    addButton("Save");
    addButton("Cancel");
    addButton("Don't Save");
    id buttons = objc::send<id>(m_alert, "buttons"_sel);
    ASSERT_EQ(objc::send<NSUInteger>(buttons, "count"_sel), 3u);
    const char* keys[] = { "\r", "\033", "d" };
    const NSUInteger masks[] = { 0, 0, NSUInteger(1) << 20 };
    for (NSUInteger index = 0; index < 3; ++index) {
        id button = objc::send<id>(buttons, "objectAtIndex:"_sel, index);
        EXPECT_EQ(objc::send<NSInteger>(button, "tag"_sel), NSInteger(1000 + index));
        EXPECT_EQ(text(objc::send<id>(button, "keyEquivalent"_sel)), keys[index]);
        EXPECT_EQ(objc::send<NSUInteger>(button, "keyEquivalentModifierMask"_sel), masks[index]);
    }
}

TEST_F(AlertTest, EachButtonAnswersItsKeyEquivalentWithItsModifiers) {
    constexpr NSUInteger kCommand = NSUInteger(1) << 20;
    constexpr NSUInteger kOption = NSUInteger(1) << 19;
    struct Case {
        const char* name;
        const char* third;
        const char* key;
        NSUInteger mask;
        Qt::Key typed;
        Qt::KeyboardModifiers modifiers;
        NSInteger response;
    };
    const Case cases[] = {
        { "Don't Save answers Command-D by itself", "Don't Save", nullptr, 0, Qt::Key_D, Qt::ControlModifier,
          1002 },
        { "a key set by code, Command as Control", "Delete", "d", kCommand, Qt::Key_D, Qt::ControlModifier,
          1002 },
        { "Option is Alt", "Delete", "x", kOption, Qt::Key_X, Qt::AltModifier, 1002 },
        { "the key without its modifier is not it", "Delete", "d", kCommand, Qt::Key_D, Qt::NoModifier,
          1000 },
        { "Escape stays Cancel", "Delete", "d", kCommand, Qt::Key_Escape, Qt::NoModifier, 1001 },
    };
    id window = makeWindow(NSMakeRect(100, 100, 400, 300), kDocumentStyle);
    objc::send<void>(window, "makeKeyAndOrderFront:"_sel, id(nil));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        id alert = objc::send<id>(objc::send<id>(classNamed("NSAlert"), "alloc"_sel), "init"_sel);
        for (const char* title : { "Save", "Cancel", c.third })
            objc::send<id>(alert, "addButtonWithTitle:"_sel, ns(title));
        if (c.key) {
            id third =
                objc::send<id>(objc::send<id>(alert, "buttons"_sel), "objectAtIndex:"_sel, NSUInteger(2));
            objc::send<void>(third, "setKeyEquivalent:"_sel, ns(c.key));
            objc::send<void>(third, "setKeyEquivalentModifierMask:"_sel, c.mask);
        }
        std::vector<NSInteger> responses;
        std::weak_ptr<int> alive;
        auto* box = beginSheet(alert, window, responses, alive);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(runUntil([&] { return box->windowHandle() && box->windowHandle()->isExposed(); }));
        press(box->windowHandle(), c.typed, c.modifiers);
        if (c.response == 1000)
            press(box->windowHandle(), Qt::Key_Return);
        ASSERT_TRUE(runUntil([&] { return !responses.empty(); }));
        EXPECT_EQ(responses, std::vector<NSInteger> { c.response });
        objc_release(alert);
        processEvents();
    }
    objc::send<void>(window, "close"_sel);
    objc_release(window);
}

TEST_F(AlertTest, AnAlertWithoutButtonsGetsOk) {
    std::vector<std::string> titles;
    cocoa::setPanelDriverForTesting([&](const cocoa::PanelRequest& request) {
        titles = request.buttons;
        return cocoa::PanelAnswer { .response = 1000 };
    });
    objc::send<NSInteger>(m_alert, "runModal"_sel);
    EXPECT_EQ(titles, std::vector<std::string> { "OK" });
}

TEST_F(AlertTest, HasAWindowForCallersThatInspectIt) {
    id window = objc::send<id>(m_alert, "window"_sel);
    EXPECT_TRUE(objc::send<BOOL>(window, "isKindOfClass:"_sel, objc_getClass("NSWindow")));
    EXPECT_EQ(objc::send<id>(m_alert, "window"_sel), window);
}

TEST_F(AlertTest, BadInputRaises) {
    EXPECT_THROW(objc::send<void>(m_alert, "setAlertStyle:"_sel, NSInteger(7)), objc::Exception);
    EXPECT_THROW(objc::send<id>(m_alert, "addButtonWithTitle:"_sel, id(nil)), objc::Exception);
    EXPECT_THROW(objc::send<void>(m_alert, "beginSheetModalForWindow:completionHandler:"_sel, ns("no window"),
                                  id(nil)),
                 objc::Exception);
    EXPECT_THROW(objc::send<void>(m_alert, "setAlertTitle:"_sel, ns("x")), objc::Exception);
}

TEST_F(AlertTest, SheetCompletionRunsOnceLaterThenIsReleased) {
    cocoa::setPanelDriverForTesting(
        [](const cocoa::PanelRequest&) { return cocoa::PanelAnswer { .response = 1001 }; });
    std::vector<NSInteger> responses;
    std::weak_ptr<int> alive;
    id block = recordingBlock(responses, alive);
    objc::send<void>(m_alert, "beginSheetModalForWindow:completionHandler:"_sel, id(nil), block);
    objc_release(block);
    EXPECT_TRUE(responses.empty()) << "the handler runs from the event loop, not inside the call";
    EXPECT_FALSE(alive.expired()) << "the alert keeps the handler until it has run";
    ASSERT_TRUE(runUntil([&] { return !responses.empty(); }));
    processEvents();
    EXPECT_EQ(responses, std::vector<NSInteger> { 1001 });
    EXPECT_TRUE(alive.expired());
}

TEST_F(AlertTest, AHandlerThatRaisesIsReportedOnce) {
    cocoa::setPanelDriverForTesting(
        [](const cocoa::PanelRequest&) { return cocoa::PanelAnswer { .response = 1000 }; });
    int calls = 0;
    id block = objc::makeBlock<void, NSInteger>([&](NSInteger) {
        ++calls;
        objc::raise(objc::kInternalInconsistencyException, "handler failed");
    });
    objc::send<void>(m_alert, "beginSheetModalForWindow:completionHandler:"_sel, id(nil), block);
    objc_release(block);
    ASSERT_TRUE(runUntil([&] { return calls > 0; }));
    processEvents();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(m_reported.size(), 1u);
}

TEST_F(AlertTest, RunModalShowsAMessageBoxAndReadsTheButtonAndSuppression) {
    objc::send<void>(m_alert, "setMessageText:"_sel, ns("Replace the file?"));
    objc::send<void>(m_alert, "setAlertStyle:"_sel, NSInteger(2));
    addButton("Replace");
    addButton("Cancel");
    objc::send<void>(m_alert, "setShowsSuppressionButton:"_sel, YES);
    QMessageBox::Icon icon {};
    QTimer::singleShot(0, [&] {
        auto* box = waitForDialog<QMessageBox>();
        ASSERT_NE(box, nullptr);
        icon = box->icon();
        box->checkBox()->setChecked(true);
        buttonTitled(*box, "Cancel")->click();
    });
    EXPECT_EQ(objc::send<NSInteger>(m_alert, "runModal"_sel), 1001);
    EXPECT_EQ(icon, QMessageBox::Warning) << "a critical alert shows the caution triangle";
    EXPECT_EQ(objc::send<NSInteger>(objc::send<id>(m_alert, "suppressionButton"_sel), "state"_sel), 1);
}

// The parent's delegate places the sheet: its rectangle's middle and lower edge, in window
// coordinates from the bottom left.
NSRect s_sheetRect {};
int s_sheetAsks = 0;

id sheetPlacingDelegate() {
    static const bool registered = [] {
        objc::ClassBuilder("AlertTestSheetPlacer", "NSObject")
            .method("window:willPositionSheet:usingRect:",
                    [](id, SEL, id, id sheet, NSRect) {
                        ++s_sheetAsks;
                        EXPECT_NE(sheet, nil);
                        return s_sheetRect;
                    })
            .registerClass();
        return true;
    }();
    (void)registered;
    return objc::send<id>(classNamed("AlertTestSheetPlacer"), "new"_sel);
}

TEST_F(AlertTest, ASheetHangsWhereTheWindowsDelegatePutsIt) {
    id window = makeWindow(NSMakeRect(100, 100, 500, 400), kDocumentStyle);
    id delegate = sheetPlacingDelegate();
    objc::send<void>(window, "setDelegate:"_sel, delegate);
    objc::send<void>(window, "makeKeyAndOrderFront:"_sel, id(nil));
    addButton("OK");
    const NSRect frame = objc::send<NSRect>(window, "frame"_sel);
    const QRectF onScreen = cocoa::fromScreenRect(frame);
    for (const NSRect rect : { NSMakeRect(100, 300, 0, 0), NSMakeRect(350, 250, 0, 0) }) {
        s_sheetRect = rect;
        s_sheetAsks = 0;
        std::vector<NSInteger> responses;
        std::weak_ptr<int> alive;
        auto* box = beginSheet(m_alert, window, responses, alive);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(s_sheetAsks, 1);
        const QRect placed = box->frameGeometry();
        EXPECT_NEAR(placed.left() + placed.width() / 2.0, onScreen.left() + rect.origin.x, 1.0);
        EXPECT_NEAR(placed.top(), onScreen.top() + frame.size.height - rect.origin.y, 1.5);
        buttonTitled(*box, "OK")->click();
        ASSERT_TRUE(runUntil([&] { return !responses.empty(); }));
        processEvents();
    }
    objc::send<void>(window, "setDelegate:"_sel, id(nil));
    objc_release(delegate);
    objc::send<void>(window, "close"_sel);
    objc_release(window);
}

TEST_F(AlertTest, ASheetIsWindowModalOnItsWindowAndHidesHiddenButtons) {
    id window = makeWindow(NSMakeRect(100, 100, 400, 300), kDocumentStyle);
    objc::send<void>(window, "makeKeyAndOrderFront:"_sel, id(nil));
    addButton("Save");
    addButton("Cancel");
    objc::send<void>(addButton("Don't Save"), "setHidden:"_sel, YES);
    std::vector<NSInteger> responses;
    std::weak_ptr<int> alive;
    auto* box = beginSheet(m_alert, window, responses, alive);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    EXPECT_EQ(box->parentWidget(), cocoa::widgetOfWindow(window));
    EXPECT_FALSE(buttonTitled(*box, "Don't Save")->isVisible());
    buttonTitled(*box, "Save")->click();
    ASSERT_TRUE(runUntil([&] { return !responses.empty(); }));
    processEvents();
    EXPECT_EQ(responses, std::vector<NSInteger> { 1000 });
    EXPECT_TRUE(alive.expired());
    objc::send<void>(window, "close"_sel);
    objc_release(window);
}

} // namespace

} // namespace kivo::test
