// The preferences window: its one instance, what its check boxes show and write, its pane switches
// with and without animation, its toolbar images, and Reduce Motion told by the desktop's settings
// portal (a fake one on a private bus).

#include "bridge/core/FoundationClasses.h"
#include "demo/windows/preferencesWindow.h"
#include "kit/animation/VqControlAnimator.h"
#include "kit/util/InterfaceSettings.h"
#include "kit/util/KitState.h"
#include "kit/windows/VqWallpaperConcealer.h"
#include "platform/cocoa/appkit/toolbar/Toolbar.h"
#include "platform/rendo/system/System.h"
#include "tests/demo/DemoWindowTest.h"
#include "tests/demo/EveryPage.h"
#include "tests/demo/ReportedSystemVersion.h"
#include "tests/support/PrivateBus.h"
#include "tests/ui/WindowInput.h"

#include <QDBusVariant>
#include <QToolBar>
#include <QToolButton>

#include <atomic>

namespace kivo::test {
namespace {

const char* const kKeys[] = { "drawPinStrips", "autoQuitLastWindowClosed",
                              "animationDisabledForThisApplication", "KIVO.fullColorIconsUse",
                              "KIVO.gui.disableWallPaperTintingForActiveWindow" };

id defaults() {
    return Foundation::NSUserDefaultsStandard();
}

bool isStored(const char* key) {
    return objc::send<id>(defaults(), "objectForKey:"_sel, cocoa::makeNSString(key)) != nil;
}

class PreferencesWindowTest : public DemoWindowTest {
protected:
    void SetUp() override {
        if (!m_bus.isRunning())
            GTEST_SKIP() << m_bus.failure().toStdString();
        m_portal = &m_bus.serve(
            QStringLiteral("org.freedesktop.portal.Desktop"),
            QStringLiteral("/org/freedesktop/portal/desktop"), [this](const QDBusMessage& call) {
                if (call.arguments().value(1).toString() != u"reduced-motion")
                    return QVariantList();
                QDBusVariant inner(QVariant::fromValue(m_reduced ? 1u : 0u));
                return QVariantList { QVariant::fromValue(QDBusVariant(QVariant::fromValue(inner))) };
            });
        for (const char* key : kKeys)
            objc::send<void>(defaults(), "removeObjectForKey:"_sel, cocoa::makeNSString(key));
        KIVO::pinstripesShouldDraw = false;
        VqWallpaperConcealer::setConcealmentActive(false);
        objc::send<void>(defaults(), "removeObjectForKey:"_sel,
                         cocoa::makeNSString("KIVO.gui.disableWallPaperTintingForActiveWindow"));
    }
    void TearDown() override {
        KIVO::pinstripesShouldDraw = false;
        application->setAllowAutoQuit(false);
    }

    // The portal announces a new Reduce Motion setting; the window hears it within a dispatch tick.
    // The program's subscription reaches the bus first: an announcement sent sooner could be lost.
    void setReduceMotion(bool on) {
        m_bus.flushServicesConnection();
        m_reduced = on;
        QDBusMessage changed = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/portal/desktop"),
                                                          QStringLiteral("org.freedesktop.portal.Settings"),
                                                          QStringLiteral("SettingChanged"));
        changed << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("reduced-motion")
                << QVariant::fromValue(QDBusVariant(on ? 1u : 0u));
        m_portal->connection().send(changed);
    }

    rendo::Ref<class preferencesWindow> shown() {
        auto window = preferencesWindow();
        window->Show();
        return window;
    }
    // The toolbar's Qt button at `index`, clicked as a person clicks it.
    static void clickToolbarItem(const rendo::Ref<class preferencesWindow>& window, int index) {
        QToolBar* bar = cocoa::appkit::toolbarWidget(objc::toId(window->toolie()->Handle()));
        QTest::mouseClick(qobject_cast<QToolButton*>(bar->widgetForAction(bar->actions().at(index))),
                          Qt::LeftButton);
    }
    static id toolbarImage(const rendo::Ref<class preferencesWindow>& window, NSUInteger index) {
        id toolbar = objc::send<id>(objc::toId(window->Handle()), "toolbar"_sel);
        id item = objc::send<id>(objc::send<id>(toolbar, "items"_sel), "objectAtIndex:"_sel, index);
        return objc::send<id>(item, "image"_sel);
    }

    PrivateBus m_bus;
    std::atomic<bool> m_reduced { false };
    FakeService* m_portal { nullptr };
};

TEST_F(PreferencesWindowTest, OpensOnGeneralBelowItsMinimumAndWritesNothing) {
    auto window = shown();
    EXPECT_EQ(window, preferencesWindow()) << "one instance";
    EXPECT_EQ(window->Height(), 198) << "below the 400-point minimum";
    EXPECT_EQ(window->Width(), 500);
    EXPECT_EQ(window->PagePanel1()->Value(), 0);
    EXPECT_TRUE(window->toolie()->ToolItem1->Pressed());
    EXPECT_EQ(window->lastButtonIndex, 0);
    for (const char* key : kKeys)
        EXPECT_FALSE(isStored(key)) << key << " written by showing it";
    EXPECT_TRUE(objc::send<BOOL>(
        objc::send<id>(objc::toId(window->Handle()), "standardWindowButton:"_sel, NSInteger(2)),
        "isHidden"_sel));
    const rendo::String caption = window->UIDisableAnimation()->Caption();
    EXPECT_EQ(caption.str().find("<appName/>"), std::string::npos) << caption.str();
    EXPECT_EQ(window->autoQuit()->Caption().str().find("<appName/>"), std::string::npos);
}

// Each box shows its stored setting at opening without writing it back, and writes it when clicked.
TEST_F(PreferencesWindowTest, EachBoxShowsItsSettingAndWritesItWhenClicked) {
    struct Case {
        const char* key;
        rendo::Ref<rendo::CheckBox> (*box)(const class preferencesWindow&);
        std::function<bool()> setting;
    };
    auto app = application;
    const Case cases[] = {
        { "drawPinStrips", [](const class preferencesWindow& w) { return w.UIDrawPinstripes(); },
          [] { return KIVO::pinstripesShouldDraw; } },
        { "animationDisabledForThisApplication",
          [](const class preferencesWindow& w) { return w.UIDisableAnimation(); },
          [app] { return KIVO::animationDisabledForApplication(app); } },
        { "KIVO.fullColorIconsUse", [](const class preferencesWindow& w) { return w.UIUseFullColorIcons(); },
          [app] { return KIVO::fullColorIconsUsersChoice(app); } },
        { "KIVO.gui.disableWallPaperTintingForActiveWindow",
          [](const class preferencesWindow& w) { return w.UIDisableWallPaperTinting(); },
          [] { return VqWallpaperConcealer::concealmentActive(); } },
        { "autoQuitLastWindowClosed", [](const class preferencesWindow& w) { return w.autoQuit(); },
          [app] { return app->AllowAutoQuit(); } },
    };
    ReportedSystemVersion version;
    version.report(11, 0);
    auto window = shown();
    for (const Case& c : cases) {
        auto box = c.box(*window);
        ASSERT_TRUE(box->Enabled()) << c.key;
        EXPECT_FALSE(box->Value()) << c.key;
        clickOn(box);
        EXPECT_TRUE(box->Value()) << c.key;
        EXPECT_TRUE(objc::send<BOOL>(defaults(), "boolForKey:"_sel, cocoa::makeNSString(c.key))) << c.key;
        EXPECT_TRUE(c.setting()) << c.key;
    }
    window->close();
    ASSERT_TRUE(runUntil([&] { return window->isClosed(); }));

    // A new window reads every setting afresh; showing them writes nothing.
    KIVO::setAnimationDisabledForApplication(application, false);
    objc::send<void>(defaults(), "setBool:forKey:"_sel, YES,
                     cocoa::makeNSString("animationDisabledForThisApplication"));
    auto again = shown();
    EXPECT_NE(again, window);
    for (const Case& c : cases)
        EXPECT_TRUE(c.box(*again)->Value()) << c.key;
}

TEST_F(PreferencesWindowTest, PanesSlideWithAnimationAndJumpWithout) {
    auto window = shown();
    clickToolbarItem(window, 1);
    EXPECT_EQ(window->PagePanel1()->Value(), 1);
    EXPECT_EQ(window->lastButtonIndex, 1);
    EXPECT_NE(window->contentCacheCanvas1()->cachedImage(), nullptr) << "the snapshot of General";
    ASSERT_TRUE(runUntil([&] { return window->Height() == 340; }));
    ASSERT_TRUE(runUntil([&] { return window->contentCacheCanvas1()->Left() == -500; }))
        << "Accounts comes from the right, the snapshot leaves to the left "
        << window->contentCacheCanvas1()->Left() << " " << window->PagePanel1()->Left();
    EXPECT_EQ(window->PagePanel1()->Left(), 0);

    clickToolbarItem(window, 0);
    EXPECT_EQ(window->lastButtonIndex, 0);
    ASSERT_TRUE(runUntil([&] { return window->Height() == 198; }));
    ASSERT_TRUE(runUntil([&] { return window->contentCacheCanvas1()->Left() == 500; }))
        << "General comes from the left, the snapshot leaves to the right";

    KIVO::setAnimationDisabledForApplication(application, true);
    clickToolbarItem(window, 1);
    EXPECT_EQ(window->Height(), 340) << "at once";
    EXPECT_EQ(window->PagePanel1()->Value(), 1);
    EXPECT_EQ(window->lastButtonIndex, 0) << "only animated switches count";
    KIVO::setAnimationDisabledForApplication(application, false);
}

// General clicked while the slide to Accounts still runs: the running slide and resize finish first,
// so General ends whole at the top of its window, its first box where the person clicks it.
TEST_F(PreferencesWindowTest, AClickDuringASlideEndsWithThePaneInPlace) {
    // A slow slide, so that a busy machine still clicks in its middle.
    struct SlowSlides {
        double duration = VqControlAnimator::defaultAnimationDuration();
        SlowSlides() { VqControlAnimator::setDefaultAnimationDuration(1.5); }
        ~SlowSlides() { VqControlAnimator::setDefaultAnimationDuration(duration); }
    } slow;
    auto window = shown();
    clickToolbarItem(window, 1);
    ASSERT_TRUE(runUntil([&] { return window->PagePanel1()->Left() < 400; }));
    ASSERT_GT(window->PagePanel1()->Left(), 0) << "the slide to Accounts still runs";
    clickToolbarItem(window, 0);
    ASSERT_TRUE(runUntil([&] { return window->contentCacheCanvas1()->Left() == 500; }));
    ASSERT_TRUE(runUntil([&] { return window->Height() == 198; }));
    ASSERT_TRUE(waitUntilSettled(cocoa::widgetOfWindow(objc::toId(window->Handle())))) << "the slides end";
    EXPECT_EQ(window->PagePanel1()->Value(), 0);
    EXPECT_EQ(QPoint(window->PagePanel1()->Left(), window->PagePanel1()->Top()), QPoint(0, 0));
    EXPECT_EQ(window->PagePanel1()->Height(), 400);
    const auto box = window->UIDrawPinstripes();
    EXPECT_EQ(QPoint(box->Left(), box->Top()), QPoint(80, 23));
    clickOn(box);
    EXPECT_TRUE(box->Value()) << "the first box takes the click";
}

TEST_F(PreferencesWindowTest, ToolbarImagesFollowTheChoiceAndTheSystem) {
    struct Case {
        int major;
        bool fullColour;
        bool symbols;
    };
    for (const Case& c : { Case { 11, false, true }, Case { 11, true, false }, Case { 10, false, false } }) {
        ReportedSystemVersion version;
        version.report(c.major, c.major == 10 ? 15 : 0);
        KIVO::setFullColorIconsUsersChoice(application, c.fullColour);
        auto window = shown();
        id image = toolbarImage(window, 0);
        ASSERT_NE(image, nil);
        const std::string description =
            cocoa::toStdString(objc::send<id>(image, "accessibilityDescription"_sel));
        EXPECT_EQ(description == "general", c.symbols) << c.major << " " << c.fullColour;
        EXPECT_EQ(window->UIDisableWallPaperTinting()->Enabled(), c.major >= 11);
        window->closeForQuit();
    }
}

TEST_F(PreferencesWindowTest, ReduceMotionAtOpeningDisablesTheBoxAndTheAnimations) {
    m_reduced = true;
    // The portal answers after the launch, and before a person opens the window.
    ASSERT_TRUE(runUntil([] {
        id workspace =
            objc::send<id>(reinterpret_cast<id>(objc_getClass("NSWorkspace")), "sharedWorkspace"_sel);
        return objc::send<BOOL>(workspace, "accessibilityDisplayShouldReduceMotion"_sel) == YES;
    }));
    auto window = shown();
    auto box = window->UIDisableAnimation();
    EXPECT_FALSE(box->Enabled());
    EXPECT_FALSE(box->Tooltip().str().empty()) << "says why";
    clickToolbarItem(window, 1);
    EXPECT_EQ(window->Height(), 340) << "no slide";
    EXPECT_EQ(window->lastButtonIndex, 0);
    press(window, Qt::Key_Escape);
    EXPECT_TRUE(window->isClosed()) << "no fade";
}

TEST_F(PreferencesWindowTest, ReduceMotionChangedWhileOpenReachesTheBox) {
    auto window = shown();
    auto box = window->UIDisableAnimation();
    ASSERT_TRUE(box->Enabled());
    EXPECT_TRUE(box->Tooltip().str().empty());
    setReduceMotion(true);
    ASSERT_TRUE(runUntil([&] { return !box->Enabled(); }));
    EXPECT_TRUE(box->Tooltip().str().empty()) << "the help tag waits for a new window";
    setReduceMotion(false);
    ASSERT_TRUE(runUntil([&] { return box->Enabled(); }));
}

TEST_F(PreferencesWindowTest, EscapeFadesTheWindowOut) {
    auto window = shown();
    press(window, Qt::Key_Escape);
    EXPECT_FALSE(window->isClosed()) << "fading";
    ASSERT_TRUE(runUntil([&] { return window->isClosed(); }));
}

} // namespace
} // namespace kivo::test
