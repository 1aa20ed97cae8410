// The App Nap page: the options from the task type and the boxes, one activity at a time from Start
// to Stop or the page's end, the reason as typed, the inhibitors it holds on a private bus, and
// "FileClose" closing the focused page itself. The haptic feedback page: one pattern per slider step.

#include "demo/pages/services/hapticFeedbackPage.h"
#include "demo/pages/services/pageAppNap.h"
#include "platform/cocoa/foundation/system/NSProcessInfo.h"
#include "platform/rendo/menus/MenuBar.h"
#include "platform/rendo/menus/MenuItem.h"
#include "tests/demo/DemoPageTest.h"
#include "tests/support/PrivateBus.h"

#include <QDBusObjectPath>

namespace kivo::test {

namespace {

struct BegunActivity {
    NSUInteger options;
    std::string reason;
    id token;
};
std::vector<BegunActivity> s_begun;
std::vector<id> s_ended;

// Records each activity begun and ended while it lives; the activities are the system's own.
class RecordedActivities {
public:
    RecordedActivities() {
        s_begun.clear();
        s_ended.clear();
    }

private:
    static IMP original(const char* selector) {
        return method_getImplementation(
            class_getInstanceMethod(objc_getClass("NSProcessInfo"), sel_registerName(selector)));
    }
    static inline IMP s_begin = original("beginActivityWithOptions:reason:");
    static inline IMP s_end = original("endActivity:");

    ReplacedMethod m_begin { "NSProcessInfo", "beginActivityWithOptions:reason:",
                             [](id self, SEL cmd, NSUInteger options, id reason) {
                                 id token = reinterpret_cast<id (*)(id, SEL, NSUInteger, id)>(s_begin)(
                                     self, cmd, options, reason);
                                 s_begun.push_back({ options, Foundation::textOf(reason).str(), token });
                                 return token;
                             },
                             "@@:Q@" };
    ReplacedMethod m_end { "NSProcessInfo", "endActivity:",
                           [](id self, SEL cmd, id token) {
                               s_ended.push_back(token);
                               reinterpret_cast<void (*)(id, SEL, id)>(s_end)(self, cmd, token);
                           },
                           "v@:@" };
};

class AppNapPageTest : public DemoPageTest {
protected:
    RecordedActivities activities;
    rendo::Ref<pageAppNap> page = rendo::New<pageAppNap>();
};

} // namespace

TEST_F(AppNapPageTest, TheOptionsFollowTheTaskTypeAndTheBoxes) {
    struct Case {
        bool background;
        std::vector<rendo::Ref<rendo::CheckBox>> ticked;
        std::uint64_t options;
    };
    const Case cases[] = {
        { false, {}, 0x00EFFFFF },
        { false, { page->systemSleep() }, 0x00FFFFFF },
        { true, { page->systemSleep() }, 0xFF },
        { false, { page->autoTermination(), page->suddenTermination() }, 0x00EFFFFF },
        { false, { page->screenSleep() }, 0x10000EFFFFF },
        { true, { page->latencyCritical(), page->autoTermination() }, 0xFF000080FF },
    };
    for (const Case& c : cases) {
        page->taskType(c.background ? 1 : 0)->setValue(true);
        for (const auto& box : { page->autoTermination(), page->suddenTermination(), page->systemSleep(),
                                 page->screenSleep(), page->latencyCritical() })
            box->setValue(std::ranges::find(c.ticked, box) != c.ticked.end());
        EXPECT_EQ(page->activityOptions(), c.options) << std::hex << c.options;
    }
}

TEST_F(AppNapPageTest, StartAndStopBeginAndEndOneActivityWithTheReasonAsTyped) {
    page->TextField1()->setText("  ");
    page->PushButton1_Action();
    EXPECT_EQ(page->PushButton1()->Caption(), "Stop");
    page->PushButton1_Action();
    EXPECT_EQ(page->PushButton1()->Caption(), "Start");
    ASSERT_EQ(s_begun.size(), 1u);
    EXPECT_EQ(s_begun[0].reason, "  ") << "blanks and all";
    EXPECT_EQ(s_begun[0].options, 0x00EFFFFFu);
    EXPECT_EQ(s_ended, (std::vector<id> { s_begun[0].token }));
    EXPECT_FALSE(page->redbull());
    const auto lines = logLines();
    EXPECT_TRUE(std::ranges::any_of(lines, [](const std::string& line) {
        return line.find("caffeineDrip.startActivity Cannot start the CaffeineDrip") != std::string::npos;
    }));
}

TEST_F(AppNapPageTest, TheActivityEndsWithThePage) {
    page->PushButton1_Action();
    ASSERT_EQ(s_begun.size(), 1u);
    page.reset();
    EXPECT_EQ(s_ended, (std::vector<id> { s_begun[0].token }));
}

// File > Close with the focus in one of two pages closes that page alone, and not the window.
TEST_F(AppNapPageTest, FileCloseClosesOnlyTheFocusedPage) {
    auto bar = rendo::New<rendo::MenuBar>();
    auto file = rendo::New<rendo::MenuItem>("&File");
    auto close = rendo::New<rendo::MenuItem>();
    close->setName("FileClose");
    close->setText("Close");
    file->Append(close);
    bar->AddMenu(file);
    app->setMenuBar(bar);
    auto window = makeFrameworkWindow();
    window->setWidth(500);
    window->setHeight(430);
    auto other = rendo::New<pageAppNap>();
    page->EmbedWithin(window, 0, 0, 500, 208);
    other->EmbedWithin(window, 0, 220, 500, 208);
    activate(window);
    page->TextField1()->SetFocus();
    close->qaction()->trigger();
    processEvents();
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(page->Window(), nullptr) << "the page has left its window";
    EXPECT_EQ(other->Window(), window);
}

// On a private bus: a user task that keeps the system awake holds the portal's suspend inhibitor,
// one that keeps the screen on the screen saver's.
TEST_F(AppNapPageTest, ARunningActivityHoldsTheInhibitorItsBoxesAsk) {
    PrivateBus bus;
    if (!bus.isRunning())
        GTEST_SKIP() << bus.failure().toStdString();
    FakeService& screenSaver = bus.serve("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                                         [](const QDBusMessage&) { return QVariantList { 3u }; });
    FakeService& portal = bus.serve("org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                                    [](const QDBusMessage&) {
                                        return QVariantList { QVariant::fromValue(
                                            QDBusObjectPath("/org/freedesktop/portal/desktop/request/1/a")) };
                                    });
    page->systemSleep()->setValue(true);
    page->PushButton1_Action();
    EXPECT_TRUE(objc::send<BOOL>(page->redbull()->Handle(), "isHoldingSuspendInhibitor"_sel));
    // The service records a call just after answering it.
    EXPECT_TRUE(runUntil([&] { return portal.callsTo("Inhibit").size() == 1; }));
    EXPECT_TRUE(screenSaver.callsTo("Inhibit").empty());
    page->PushButton1_Action();
    page->screenSleep()->setValue(true);
    page->PushButton1_Action();
    EXPECT_TRUE(objc::send<BOOL>(page->redbull()->Handle(), "isHoldingIdleInhibitor"_sel));
    EXPECT_TRUE(runUntil([&] { return screenSaver.callsTo("Inhibit").size() == 1; }));
    EXPECT_EQ(portal.callsTo("Inhibit").size(), 1u);
    page->PushButton1_Action();
}

using HapticsPageTest = DemoPageTest;

// Each step of a slider, made with the arrow keys, performs the slider's pattern once.
TEST_F(HapticsPageTest, EachSliderStepPerformsItsPatternOnce) {
    static std::vector<std::pair<NSInteger, NSUInteger>> performed;
    performed.clear();
    ReplacedMethod performer(
        "NSHapticFeedbackPerformerWithoutDevice", "performFeedbackPattern:performanceTime:",
        [](id, SEL, NSInteger pattern, NSUInteger time) { performed.emplace_back(pattern, time); }, "v@:qQ");
    auto window = makeFrameworkWindow();
    auto page = rendo::New<hapticFeedbackPage>();
    page->EmbedWithin(window, 0, 0, 300, 300);
    activate(window);
    const rendo::Ref<rendo::Slider> sliders[] = { page->Slider1(), page->Slider2(), page->Slider3() };
    for (NSInteger pattern = 0; pattern < 3; ++pattern) {
        const auto& slider = sliders[pattern];
        slider->SetFocus();
        processEvents();
        performed.clear();
        QWindow* qt = widgetOf(slider->nativeView())->window()->windowHandle();
        for (int step = 0; step < 3; ++step)
            press(qt, Qt::Key_Right);
        press(qt, Qt::Key_Left);
        processEvents();
        EXPECT_EQ(slider->Value(), 2) << pattern;
        EXPECT_EQ(performed, (std::vector<std::pair<NSInteger, NSUInteger>>(4, { pattern, 0 }))) << pattern;
    }
}

} // namespace kivo::test
