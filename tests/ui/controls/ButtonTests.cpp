// Push, bevel, check and radio buttons clicked through the window: their Action, values and groups.

#include "tests/ui/controls/ControlsTest.h"

#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "platform/rendo/graphics/Picture.h"
#include "platform/rendo/ui/ContainerControl.h"
#include "platform/rendo/ui/controls/BevelButton.h"
#include "platform/rendo/ui/controls/CheckBox.h"
#include "platform/rendo/ui/controls/GroupBox.h"
#include "platform/rendo/ui/controls/PushButton.h"
#include "platform/rendo/ui/controls/RadioButton.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace kivo::test {

namespace {

using rendo::BevelButton;
using rendo::CheckBox;
using rendo::PushButton;
using rendo::RadioButton;
using rendo::Ref;

class ButtonTest : public ControlsTest {
protected:
    template <class C> Ref<C> logged(const char* name, int top) {
        auto button = add<C>(20, top, 120, 24);
        button->setCaption(name);
        button->Action = [this, name] { log.push_back(name); };
        return button;
    }
};

TEST_F(ButtonTest, ClickingAPushButtonRaisesActionUnlessDisabled) {
    auto button = logged<PushButton>("OK", 20);
    window->Show();
    EXPECT_EQ(button->Caption(), "OK");
    EXPECT_EQ(hosted<QPushButton>(button)->text(), "OK");
    clickOn(button);
    button->setEnabled(false);
    clickOn(button);
    EXPECT_EQ(log, std::vector<std::string> { "OK" });
}

TEST_F(ButtonTest, PressActsAsAClickAndAnImageShowsAsTheIcon) {
    auto button = logged<PushButton>("OK", 20);
    window->Show();
    button->Press();
    EXPECT_EQ(log, std::vector<std::string> { "OK" });
    button->setEnabled(false);
    button->Press();
    EXPECT_EQ(log, std::vector<std::string> { "OK" }) << "a disabled button is not pressed";

    id view = objc::toId(button->Handle());
    EXPECT_TRUE(hosted<QPushButton>(button)->icon().isNull());
    id image = objc::send<id>(reinterpret_cast<id>(NSClassFromString("NSImage")), "imageNamed:"_sel,
                              cocoa::makeNSString("NSActionTemplate"));
    ASSERT_NE(image, nil);
    objc::send<void>(view, "setImage:"_sel, image);
    objc::send<void>(view, "setBordered:"_sel, NO);
    EXPECT_EQ(objc::send<id>(view, "image"_sel), image);
    EXPECT_FALSE(hosted<QPushButton>(button)->icon().isNull());
    EXPECT_TRUE(hosted<QPushButton>(button)->isFlat());
}

// A template image shows in the content tint while `image` answers it untinted; the scaling fits it
// into the button's height, and NSNoImage hides it.
TEST_F(ButtonTest, AButtonsImageFollowsItsTintPositionAndScaling) {
    auto button = add<PushButton>(20, 20, 80, 40);
    button->setCaption("Button");
    window->Show();
    id view = objc::toId(button->Handle());
    id image = objc::send<id>(reinterpret_cast<id>(NSClassFromString("NSImage")), "imageNamed:"_sel,
                              cocoa::makeNSString("NSActionTemplate"));
    ASSERT_TRUE(image && objc::send<BOOL>(image, "isTemplate"_sel));
    const NSSize natural = objc::send<NSSize>(image, "size"_sel);
    id red = objc::send<id>(reinterpret_cast<id>(NSClassFromString("NSColor")), "systemRedColor"_sel);
    objc::send<void>(view, "setContentTintColor:"_sel, red);
    objc::send<void>(view, "setImage:"_sel, image);
    EXPECT_EQ(objc::send<id>(view, "image"_sel), image);
    EXPECT_EQ(objc::send<id>(view, "contentTintColor"_sel), red);
    auto* shown = hosted<QPushButton>(button);
    const int room = shown->height() - 6;
    ASSERT_LT(room, natural.height) << "the image must be taller than the room";
    EXPECT_EQ(shown->iconSize(), QSize(room, room)) << "made smaller by default";
    const QImage pixels = shown->icon().pixmap(shown->iconSize()).toImage();
    int opaque = 0;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if (const QColor pixel = pixels.pixelColor(x, y); pixel.alpha() == 255) {
                ++opaque;
                EXPECT_GT(pixel.red(), 200);
                EXPECT_LT(pixel.green(), 100);
            }
    EXPECT_GT(opaque, 0);
    EXPECT_EQ(shown->text(), "Button");

    objc::send<void>(view, "setImageScaling:"_sel, NSUInteger(2));
    EXPECT_EQ(objc::send<NSUInteger>(view, "imageScaling"_sel), 2u);
    EXPECT_EQ(shown->iconSize(), QSize(int(natural.width), int(natural.height))) << "at its own size";
    objc::send<void>(view, "setImagePosition:"_sel, NSUInteger(2));
    EXPECT_EQ(objc::send<NSUInteger>(view, "imagePosition"_sel), 2u);
    EXPECT_FALSE(shown->icon().isNull());
    objc::send<void>(view, "setImageHugsTitle:"_sel, YES);
    EXPECT_TRUE(objc::send<BOOL>(view, "imageHugsTitle"_sel));
    objc::send<void>(view, "setImagePosition:"_sel, NSUInteger(0));
    EXPECT_TRUE(shown->icon().isNull());
}

// A borderless image-only button, as the Flex Views page has, shows its image as large as its frame
// (proportionally up or down), and fits it again when the frame changes.
TEST_F(ButtonTest, ABorderlessImageButtonFitsItsImageToItsFrame) {
    auto button = add<PushButton>(20, 20, 96, 96);
    button->setCaption("");
    id view = objc::toId(button->Handle());
    objc::send<void>(view, "setBordered:"_sel, NO);
    objc::send<void>(view, "setImageScaling:"_sel, NSUInteger(3));
    objc::send<void>(
        view, "setContentTintColor:"_sel,
        objc::send<id>(reinterpret_cast<id>(NSClassFromString("NSColor")), "systemRedColor"_sel));
    objc::send<void>(view, "setImage:"_sel,
                     objc::send<id>(reinterpret_cast<id>(NSClassFromString("NSImage")), "imageNamed:"_sel,
                                    cocoa::makeNSString("NSActionTemplate")));
    window->Show();
    // The red ink's bounds within the button, read from the window's pixels.
    const auto ink = [&] {
        processEvents();
        QWidget* top = cocoa::widgetOfWindow(objc::toId(window->Handle()));
        QWidget* shown = button->nativeWidget();
        const QImage pixels = top->grab().toImage().copy(QRect(shown->mapTo(top, QPoint()), shown->size()));
        QRect bounds;
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                if (const QColor pixel = pixels.pixelColor(x, y); pixel.red() > 200 && pixel.green() < 100)
                    bounds |= QRect(x, y, 1, 1);
        return bounds;
    };
    EXPECT_GT(ink().height(), 64) << "the image fills the button, not Qt's natural height";
    button->setWidth(40);
    button->setHeight(40);
    const QRect small = ink();
    EXPECT_GT(small.height(), 24);
    EXPECT_LE(small.height(), 40);
}

TEST_F(ButtonTest, TheContentTintColourComesWithMojave) {
    id view = objc::toId(add<PushButton>(20, 20, 80, 20)->Handle());
    cocoa::setReportedOSVersion(10, 13);
    EXPECT_FALSE(objc::send<BOOL>(view, "respondsToSelector:"_sel, "setContentTintColor:"_sel));
    EXPECT_TRUE(objc::send<BOOL>(view, "respondsToSelector:"_sel, "setImageHugsTitle:"_sel));
    cocoa::setReportedOSVersion(10, 14);
    EXPECT_TRUE(objc::send<BOOL>(view, "respondsToSelector:"_sel, "setContentTintColor:"_sel));
    cocoa::resetReportedOSVersion();
}

// MouseDown sees the press before the button: True keeps the press, and with it the Action, from it.
TEST_F(ButtonTest, MouseDownTakingThePressStopsThePushButtonsAction) {
    auto button = logged<PushButton>("OK", 20);
    bool takes = true;
    button->MouseDown = [this, &takes](int, int) {
        log.push_back("down");
        return takes;
    };
    button->MouseUp = [this](int, int) { log.push_back("up"); };
    window->Show();
    clickOn(button);
    takes = false;
    clickOn(button);
    EXPECT_EQ(log, (std::vector<std::string> { "down", "up", "down", "OK" }));
}

TEST_F(ButtonTest, ReturnPressesTheDefaultButtonAndEscapeTheCancelButton) {
    auto ok = logged<PushButton>("OK", 20);
    auto cancel = logged<PushButton>("Cancel", 50);
    auto other = logged<PushButton>("Other", 80);
    ok->setDefault(true);
    cancel->setCancel(true);
    activate(window);
    press(window, Qt::Key_Return);
    press(window, Qt::Key_Escape);
    press(window, Qt::Key_Enter);
    ok->setDefault(false);
    press(window, Qt::Key_Return);
    EXPECT_EQ(log, (std::vector<std::string> { "OK", "Cancel", "OK" }));
}

TEST_F(ButtonTest, ActionMayRemoveItsButton) {
    auto button = add<PushButton>(20, 20, 120, 24);
    std::weak_ptr<PushButton> weak = button;
    button->Action = [this, weak] { window->RemoveControl(weak.lock()); };
    window->Show();
    const QPoint middle(button->Left() + button->Width() / 2, button->Top() + button->Height() / 2);
    button.reset();
    clickAt(window, middle);
    processEvents();
    EXPECT_TRUE(weak.expired());
}

TEST_F(ButtonTest, BevelButtonTypesDecideWhatAClickDoesToValue) {
    struct Case {
        const char* name;
        BevelButton::ButtonTypes type;
        std::vector<bool> afterClicks;
    };
    const Case cases[] = {
        { "button stays up", BevelButton::ButtonTypes::Button, { false, false } },
        { "toggles flip", BevelButton::ButtonTypes::Toggles, { true, false } },
        { "sticky stays down", BevelButton::ButtonTypes::Sticky, { true, true } },
    };
    window->Show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bevel = logged<BevelButton>("Bevel", 20);
        bevel->setButtonType(c.type);
        for (bool expected : c.afterClicks) {
            clickOn(bevel);
            EXPECT_EQ(bevel->Value(), expected);
        }
        window->RemoveControl(bevel);
    }
    EXPECT_EQ(log.size(), 6u);
}

TEST_F(ButtonTest, BevelButtonShowsItsIcon) {
    auto bevel = add<BevelButton>(20, 20, 60, 60);
    auto icon = rendo::New<rendo::Picture>(16, 16);
    bevel->setIcon(icon);
    EXPECT_EQ(bevel->Picture(), icon);
    EXPECT_FALSE(hosted<QToolButton>(bevel)->icon().isNull());
    bevel->setIcon(nullptr);
    EXPECT_TRUE(hosted<QToolButton>(bevel)->icon().isNull());
}

TEST_F(ButtonTest, CheckBoxStatesAndClicks) {
    auto box = logged<CheckBox>("Check", 20);
    window->Show();
    clickOn(box);
    EXPECT_TRUE(box->Value());
    EXPECT_EQ(box->State(), CheckBox::VisualStates::Checked);
    box->setState(CheckBox::VisualStates::Indeterminate);
    EXPECT_FALSE(box->Value());
    EXPECT_EQ(hosted<QCheckBox>(box)->checkState(), Qt::PartiallyChecked);
    // A click leaves Indeterminate for Checked, and the next one unchecks.
    clickOn(box);
    EXPECT_EQ(box->State(), CheckBox::VisualStates::Checked);
    clickOn(box);
    EXPECT_EQ(box->State(), CheckBox::VisualStates::Unchecked);
    box->setValue(false);
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(ButtonTest, RadioButtonsOfOneParentExcludeEachOther) {
    auto a = logged<RadioButton>("a", 20);
    auto b = logged<RadioButton>("b", 50);
    auto group = add<rendo::ContainerControl>(200, 20, 150, 100);
    auto c = rendo::New<RadioButton>();
    c->setWidth(100);
    c->setHeight(24);
    group->AddControl(c);
    c->setValue(true);
    window->Show();
    clickOn(a);
    EXPECT_TRUE(a->Value());
    clickOn(b);
    EXPECT_FALSE(a->Value());
    EXPECT_TRUE(b->Value());
    // A click on the selected one keeps it selected; the other parent's button is untouched.
    clickOn(b);
    EXPECT_TRUE(b->Value());
    EXPECT_TRUE(c->Value());
    a->setValue(true);
    EXPECT_FALSE(b->Value());
    EXPECT_EQ(log, (std::vector<std::string> { "a", "b", "a" }));
    // Buttons in a group box are a group of their own within the window.
    auto box = add<rendo::GroupBox>(20, 120, 150, 80);
    auto d = add<RadioButton>(30, 140, 100, 24);
    d->setParent(box);
    d->setValue(true);
    EXPECT_TRUE(a->Value());
    a->setValue(true);
    EXPECT_TRUE(d->Value());
}

} // namespace

} // namespace kivo::test
