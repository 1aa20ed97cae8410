// The destructive button: its run-time class and map, clicks reaching only their own button, the
// caption's colours and their rebuild, and nothing after Close.

#include "bridge/hooks/RendoCanvasDelegates.h"
#include "kit/native/VqDestructiveButton.h"
#include "platform/cocoa/appkit/text/TextColors.h"
#include "tests/kit/native/NativeTest.h"
#include "tests/ui/WindowInput.h"

#include <QAbstractButton>

namespace kivo::test {

namespace {

class DestructiveButtonTest : public NativeTest {
protected:
    DestructiveButtonTest() {
        // The hooks stay on the canvas view class for the rest of this suite's process.
        RendoCanvasDelegates::init();
        button->setCaption("Delete");
        button->Action = [this] { ++clicks; };
    }
    ~DestructiveButtonTest() override { vqNotificationCenter::resetForTesting(); }

    static QAbstractButton* widgetOfButton(id button) {
        return qobject_cast<QAbstractButton*>(cocoa::widgetOfView(button)->focusProxy());
    }

    // The colour of the title's first character, as Qt paints it now.
    static QColor titleColor(id button, SEL getter) {
        id title = objc::send<id>(button, getter);
        return cocoa::appkit::qColorOf(objc::send<id>(title, "attribute:atIndex:effectiveRange:"_sel,
                                                      Foundation::NSString("NSColor"), NSUInteger(0),
                                                      nullptr));
    }

    static QColor colorNamed(const char* name, NSInteger effect = 0) {
        id color = objc::send<id>(reinterpret_cast<id>(NSClassFromString("NSColor")), name);
        if (effect)
            color = objc::send<id>(color, "colorWithSystemEffect:"_sel, effect);
        return cocoa::appkit::qColorOf(color);
    }

    rendo::Ref<VqDestructiveButton> button = add<VqDestructiveButton>(40, 40, 100, 22);
    int clicks = 0;
};

} // namespace

TEST_F(DestructiveButtonTest, OneClassOneMapAndClicksReachOnlyTheirOwnButton) {
    auto other = add<VqDestructiveButton>(40, 100, 100, 22);
    int otherClicks = 0;
    other->Action = [&] { ++otherClicks; };
    EXPECT_EQ(button->NSButtonHandle(), nil);
    show();
    id native = button->NSButtonHandle();
    ASSERT_NE(native, nil);
    EXPECT_EQ(object_getClass(native), object_getClass(other->NSButtonHandle()));
    EXPECT_STREQ(class_getName(object_getClass(native)), "VqDestructiveButton");
    EXPECT_GE(VqDestructiveButton::forwardingMap()->map().size(), 2u);
    EXPECT_TRUE(NSEqualRects(frameOf(native), NSMakeRect(-6, -5, 112, 32)));
    EXPECT_EQ(objc::send<id>(native, "target"_sel), native);
    EXPECT_EQ(objc::send<NSInteger>(objc::send<id>(native, "cell"_sel), "highlightsBy"_sel), 3);
    EXPECT_FALSE(objc::send<BOOL>(viewOf(button), "wantsDefaultClipping"_sel));

    clickOn(button);
    ASSERT_TRUE(runUntil([&] { return clicks == 1; }));
    EXPECT_EQ(otherClicks, 0);
    clickOn(other);
    ASSERT_TRUE(runUntil([&] { return otherClicks == 1; }));
    EXPECT_EQ(clicks, 1);
}

TEST_F(DestructiveButtonTest, TheCaptionIsRedWithTheRolloverEffectOnlyWhenDarkFrom1014) {
    struct Case {
        const char* name;
        int major, minor;
        const char* appearance;
        bool rollover;
    } cases[] = {
        { "light on 11", 11, 0, "NSAppearanceNameAqua", false },
        { "dark on 11", 11, 0, "NSAppearanceNameDarkAqua", true },
        { "dark on 10.13", 10, 13, "NSAppearanceNameDarkAqua", false },
    };
    show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reportVersion(c.major, c.minor);
        objc::send<void>(viewOf(button), "setAppearance:"_sel,
                         objc::send<id>(reinterpret_cast<id>(NSClassFromString("NSAppearance")),
                                        "appearanceNamed:"_sel, Foundation::NSString(c.appearance)));
        button->updateCaption();
        id native = button->NSButtonHandle();
        EXPECT_EQ(Foundation::textOf(objc::send<id>(native, "title"_sel)), "Delete");
        EXPECT_EQ(titleColor(native, "attributedTitle"_sel),
                  colorNamed("systemRedColor", c.rollover ? 4 : 0));
        EXPECT_EQ(titleColor(native, "attributedAlternateTitle"_sel),
                  colorNamed("alternateSelectedControlTextColor"));
    }
}

TEST_F(DestructiveButtonTest, AnAppearanceChangeRebuildsTheCaption) {
    reportVersion(11, 0);
    show();
    id native = button->NSButtonHandle();
    const QColor light = titleColor(native, "attributedTitle"_sel);
    // The view's appearance hook rebuilds at once.
    objc::send<void>(viewOf(button), "setAppearance:"_sel,
                     objc::send<id>(reinterpret_cast<id>(NSClassFromString("NSAppearance")),
                                    "appearanceNamed:"_sel,
                                    Foundation::NSString("NSAppearanceNameDarkAqua")));
    objc::send<void>(viewOf(button), "viewDidChangeEffectiveAppearance"_sel);
    EXPECT_EQ(titleColor(native, "attributedTitle"_sel), colorNamed("systemRedColor", 4));
    // The application's notification rebuilds when it is delivered.
    objc::send<void>(viewOf(button), "setAppearance:"_sel, id(nil));
    vqNotificationCenter::send("app.appearanceChanged", rendo::Variant(), rendo::Variant());
    EXPECT_TRUE(runUntil([&] { return titleColor(native, "attributedTitle"_sel) == light; }));
}

TEST_F(DestructiveButtonTest, CaptionsBeforeAndAfterOpen) {
    auto untitled = add<VqDestructiveButton>(40, 100, 100, 22);
    show();
    EXPECT_EQ(widgetOfButton(button->NSButtonHandle())->text(), "Delete");
    // No caption keeps the native button's own title until one is set.
    EXPECT_EQ(widgetOfButton(untitled->NSButtonHandle())->text(), "Button");
    untitled->setCaption("");
    EXPECT_EQ(widgetOfButton(untitled->NSButtonHandle())->text(), "");
    button->setCaption("Remove");
    EXPECT_EQ(widgetOfButton(button->NSButtonHandle())->text(), "Remove");
}

TEST_F(DestructiveButtonTest, TheBezelCoversTheCanvasAndTheCaptionIsRed) {
    reportVersion(11, 0);
    show();
    const QImage image = renderWindow(window);
    const QColor background = pixel(image, 20, 20);
    EXPECT_EQ(pixel(image, 38, 51), background);
    EXPECT_NE(pixel(image, 40, 51), background);
    int reddish = 0;
    for (int x = 60; x < 120; ++x)
        for (int y = 44; y < 58; ++y)
            if (const QColor c = pixel(image, x, y); c.red() > 150 && c.green() < 120 && c.blue() < 120)
                ++reddish;
    EXPECT_GT(reddish, 5);
}

TEST_F(DestructiveButtonTest, AStrayActionAfterCloseDoesNothing) {
    auto closing = rendo::New<rendo::Window>();
    auto gone = placeControl<VqDestructiveButton>(closing, 10, 10, 80, 22);
    gone->Action = [this] { ++clicks; };
    closing->Show();
    processEvents();
    id native = objc_retain(gone->NSButtonHandle());
    const auto entries = VqDestructiveButton::forwardingMap()->map().size();
    std::weak_ptr<VqDestructiveButton> watch = gone;
    closing->close();
    closing = nullptr;
    gone = nullptr;
    processEvents();
    ASSERT_TRUE(watch.expired());
    objc::send<void>(native, "action:"_sel, native);
    EXPECT_EQ(clicks, 0);
    // The button's entry went with it: the shared map does not keep one for every button ever shown.
    EXPECT_EQ(VqDestructiveButton::forwardingMap()->map().size(), entries - 1);
    objc_release(native);
}

} // namespace kivo::test
