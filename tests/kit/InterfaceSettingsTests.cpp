#include "kit/notifications/vqNotificationCenter.h"
#include "kit/util/InterfaceSettings.h"
#include "kit/util/KitState.h"
#include "platform/rendo/graphics/Picture.h"
#include "platform/rendo/graphics/RGBSurface.h"
#include "platform/rendo/ui/Canvas.h"
#include "tests/kit/KitTest.h"

namespace kivo::test {
namespace {

// Records what the centre delivers under the two settings' names.
class SettingsListener : public rendo::Object, public vqNotificationListener {
public:
    void notificationReceived(const rendo::String& name, const rendo::Variant& value,
                              const rendo::Variant& sender) override {
        received.push_back(name.str() + "=" + value.StringValue().str() +
                           (sender.IsNull() ? "" : " with a sender"));
    }
    std::vector<std::string> received;
};

BOOL answersReduceMotion(id, SEL) {
    return YES;
}

// A workspace whose reduce-motion option is on.
id reducedMotionWorkspace() {
    static Class made = [] {
        Class cls = objc_allocateClassPair(objc_getClass("NSObject"), "KitTestReducedMotionWorkspace", 0);
        class_addMethod(cls, sel_registerName("accessibilityDisplayShouldReduceMotion"), &answersReduceMotion,
                        "c@:");
        objc_registerClassPair(cls);
        return cls;
    }();
    return objc_autorelease(objc::send<id>(objc::send<id>(made, "alloc"_sel), "init"_sel));
}

class InterfaceSettingsTest : public KitTest {
protected:
    InterfaceSettingsTest() {
        for (const char* key : { "animationDisabledForThisApplication", "KIVO.fullColorIconsUse" })
            objc::send<void>(defaults(), "removeObjectForKey:"_sel, Foundation::NSString(key));
        vqNotificationCenter::listen(listener, { "VqApplication.applicationAnimation.changed",
                                                 "VqApplicationUseFullColorIconsInsteadOfGrey" });
    }
    ~InterfaceSettingsTest() override {
        vqNotificationCenter::resetForTesting();
        AppKit::NSWorkspaceSharedWorkspace = m_workspace;
        KIVO::operatingSystemisAtLeastBigSur = m_bigSur;
        KIVO::appearanceFunctionSelector = m_selector;
    }

    static id defaults() { return Foundation::NSUserDefaultsStandard(); }
    static id stored(const char* key) {
        return objc::send<id>(defaults(), "objectForKey:"_sel, Foundation::NSString(key));
    }
    // What the listener has received once the centre has delivered `count` notifications.
    std::vector<std::string> delivered(std::size_t count) {
        EXPECT_TRUE(runUntil([&] { return listener->received.size() >= count; }));
        return listener->received;
    }

    rendo::Ref<SettingsListener> listener = rendo::New<SettingsListener>();

private:
    id m_workspace { AppKit::NSWorkspaceSharedWorkspace };
    bool m_bigSur { KIVO::operatingSystemisAtLeastBigSur };
    SEL m_selector { KIVO::appearanceFunctionSelector };
};

TEST_F(InterfaceSettingsTest, AnimationFollowsTheSystemOptionThenTheApplicationSwitch) {
    EXPECT_TRUE(KIVO::animationUse(app)) << "the key is absent";
    EXPECT_FALSE(KIVO::animationDisabledSystemWise(app));
    KIVO::setAnimationDisabledForApplication(app, true);
    EXPECT_FALSE(KIVO::animationUse(app));
    EXPECT_TRUE(KIVO::animationDisabledForApplication(app));

    AppKit::NSWorkspaceSharedWorkspace = reducedMotionWorkspace();
    EXPECT_TRUE(KIVO::animationDisabledSystemWise(app));
    KIVO::setAnimationDisabledForApplication(app, false);
    EXPECT_FALSE(KIVO::animationUse(app)) << "reduce motion wins over the switch";

    // A workspace that does not know the option counts as off.
    AppKit::NSWorkspaceSharedWorkspace =
        objc_autorelease(objc::send<id>(objc::send<id>(objc_getClass("NSObject"), "alloc"_sel), "init"_sel));
    EXPECT_FALSE(KIVO::animationDisabledSystemWise(app));
    EXPECT_TRUE(KIVO::animationUse(app));
}

TEST_F(InterfaceSettingsTest, TheAnimationSwitchStoresYesOrRemovesItsKeyAndAnnouncesEveryAssignment) {
    KIVO::setAnimationDisabledForApplication(app, true);
    EXPECT_TRUE(objc::send<BOOL>(stored("animationDisabledForThisApplication"), "boolValue"_sel));
    EXPECT_TRUE(listener->received.empty()) << "delivered after the setter returned";
    KIVO::setAnimationDisabledForApplication(app, false);
    EXPECT_EQ(stored("animationDisabledForThisApplication"), nil);
    KIVO::setAnimationDisabledForApplication(app, false);
    EXPECT_EQ(delivered(3),
              (std::vector<std::string> { "VqApplication.applicationAnimation.changed=True",
                                          "VqApplication.applicationAnimation.changed=False",
                                          "VqApplication.applicationAnimation.changed=False" }));
}

TEST_F(InterfaceSettingsTest, TheIconChoiceStoresFalseToo) {
    KIVO::setFullColorIconsUsersChoice(app, false);
    id value = stored("KIVO.fullColorIconsUse");
    ASSERT_NE(value, nil);
    EXPECT_FALSE(objc::send<BOOL>(value, "boolValue"_sel));
    EXPECT_FALSE(KIVO::fullColorIconsUsersChoice(app));
    KIVO::setFullColorIconsUsersChoice(app, true);
    EXPECT_TRUE(KIVO::fullColorIconsUsersChoice(app));
    EXPECT_EQ(delivered(2),
              (std::vector<std::string> { "VqApplicationUseFullColorIconsInsteadOfGrey=False",
                                          "VqApplicationUseFullColorIconsInsteadOfGrey=True" }));
}

TEST_F(InterfaceSettingsTest, ToolbarIconsAreInFullColourBeforeBigSurAndAsChosenFromIt) {
    KIVO::setFullColorIconsUsersChoice(app, false);
    KIVO::operatingSystemisAtLeastBigSur = false; // 10.15
    EXPECT_TRUE(KIVO::fullColorToolbarIconsShouldUse(app));
    KIVO::operatingSystemisAtLeastBigSur = true; // 11
    EXPECT_FALSE(KIVO::fullColorToolbarIconsShouldUse(app));
    KIVO::setFullColorIconsUsersChoice(app, true);
    EXPECT_TRUE(KIVO::fullColorToolbarIconsShouldUse(app));
}

TEST_F(InterfaceSettingsTest, DarkAppearancesOfAControl) {
    auto canvas = rendo::New<rendo::Canvas>();
    for (auto [name, dark] : { std::pair { "NSAppearanceNameDarkAqua", true },
                               { "NSAppearanceNameVibrantDark", true },
                               { "NSAppearanceNameAqua", false },
                               { "NSAppearanceNameVibrantLight", false } }) {
        SCOPED_TRACE(name);
        id appearance =
            objc::send<id>(objc_getClass("NSAppearance"), "appearanceNamed:"_sel, Foundation::NSString(name));
        objc::send<void>(objc::toId(canvas->Handle()), "setAppearance:"_sel, appearance);
        EXPECT_EQ(KIVO::isDark(canvas), dark);
    }
    EXPECT_THROW(KIVO::isDark(nullptr), rendo::NilObjectException);
}

// Which pixel rows of a black picture `height` pixels high the pinstripes lighten, and how much.
std::vector<int> pinstripeRows(const rendo::Ref<rendo::Window>& window, int height, std::int64_t offset,
                               int* grey = nullptr) {
    auto picture = rendo::New<rendo::Picture>(4, height);
    auto g = picture->Graphics();
    g->setForeColor(rendo::RGB(0, 0, 0));
    g->FillRectangle(0, 0, 4, height);
    KIVO::pinstripesForContentDraw(window, g, offset);
    std::vector<int> rows;
    auto surface = picture->RGBSurface();
    for (int y = 0; y < height; ++y) {
        const int red = surface->Pixel(2, y).Red();
        if (red > 0) {
            rows.push_back(y);
            if (grey)
                *grey = red;
        }
    }
    return rows;
}

TEST_F(InterfaceSettingsTest, PinstripeRowsInPixels) {
    KIVO::appearanceFunctionSelector = NSSelectorFromString("effectiveAppearance");
    auto window = makeFrameworkWindow();
    id native = objc::toId(window->Handle());
    auto named = [](const char* name) {
        return objc::send<id>(objc_getClass("NSAppearance"), "appearanceNamed:"_sel,
                              Foundation::NSString(name));
    };
    objc::send<void>(native, "setAppearance:"_sel, named("NSAppearanceNameAqua"));
    int light = 0;
    // Lines 2 points thick at y = 0, 4, 8; with offset 6 at 2, 6 and 10, the height itself included.
    EXPECT_EQ(pinstripeRows(window, 11, 0, &light), (std::vector<int> { 0, 1, 4, 5, 8, 9 }));
    EXPECT_EQ(pinstripeRows(window, 11, 6), (std::vector<int> { 2, 3, 6, 7, 10 }));
    EXPECT_EQ(pinstripeRows(window, 11, -3), (std::vector<int> { 1, 2, 5, 6, 9, 10 })) << "-3 mod 4 is -3";
    EXPECT_NEAR(light, 85, 2) << "white at transparency 170";

    objc::send<void>(native, "setAppearance:"_sel, named("NSAppearanceNameDarkAqua"));
    int dark = 0;
    EXPECT_EQ(pinstripeRows(window, 11, 0, &dark), (std::vector<int> { 0, 1, 4, 5, 8, 9 }));
    EXPECT_NEAR(dark, 5, 2) << "white at transparency 250";

    EXPECT_THROW(KIVO::pinstripesForContentDraw(nullptr, rendo::New<rendo::Picture>(2, 2)->Graphics(), 0),
                 rendo::NilObjectException);
}

} // namespace
} // namespace kivo::test
