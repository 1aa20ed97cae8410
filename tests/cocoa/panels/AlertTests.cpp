#include "tests/cocoa/panels/PanelTest.h"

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

TEST_F(AlertTest, ButtonsCarryTagsAndKeyEquivalentsInOrder) {
    addButton("Save");
    addButton("Cancel");
    addButton("Don't Save");
    id buttons = objc::send<id>(m_alert, "buttons"_sel);
    ASSERT_EQ(objc::send<NSUInteger>(buttons, "count"_sel), 3u);
    const char* keys[] = { "\r", "\033", "" };
    for (NSUInteger index = 0; index < 3; ++index) {
        id button = objc::send<id>(buttons, "objectAtIndex:"_sel, index);
        EXPECT_EQ(objc::send<NSInteger>(button, "tag"_sel), NSInteger(1000 + index));
        EXPECT_EQ(text(objc::send<id>(button, "keyEquivalent"_sel)), keys[index]);
    }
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
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(objc::send<NSInteger>(objc::send<id>(m_alert, "suppressionButton"_sel), "state"_sel), 1);
}

TEST_F(AlertTest, ASheetIsWindowModalOnItsWindowAndHidesHiddenButtons) {
    id window = makeWindow(NSMakeRect(100, 100, 400, 300), kDocumentStyle);
    objc::send<void>(window, "makeKeyAndOrderFront:"_sel, id(nil));
    addButton("Save");
    addButton("Cancel");
    objc::send<void>(addButton("Don't Save"), "setHidden:"_sel, YES);
    std::vector<NSInteger> responses;
    std::weak_ptr<int> alive;
    id block = recordingBlock(responses, alive);
    objc::send<void>(m_alert, "beginSheetModalForWindow:completionHandler:"_sel, window, block);
    objc_release(block);
    auto* box = waitForDialog<QMessageBox>();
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
