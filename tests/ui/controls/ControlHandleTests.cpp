// The standard controls' Handles are AppKit controls: each answers its AppKit class, a method
// replaced on that class receives the control's messages, and what AppKit code sets shows.

#include "tests/ui/controls/ControlsTest.h"

#include "platform/cocoa/appkit/drawing/AppKitDrawing.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/ui/controls/BevelButton.h"
#include "platform/rendo/ui/controls/CheckBox.h"
#include "platform/rendo/ui/controls/DisclosureTriangle.h"
#include "platform/rendo/ui/controls/ImageWell.h"
#include "platform/rendo/ui/controls/Label.h"
#include "platform/rendo/ui/controls/PopupMenu.h"
#include "platform/rendo/ui/controls/ProgressBar.h"
#include "platform/rendo/ui/controls/ProgressWheel.h"
#include "platform/rendo/ui/controls/PushButton.h"
#include "platform/rendo/ui/controls/RadioButton.h"
#include "platform/rendo/ui/controls/SegmentedButton.h"
#include "platform/rendo/ui/controls/Slider.h"
#include "platform/rendo/ui/controls/TextField.h"
#include "platform/rendo/ui/controls/UpDownArrows.h"
#include "tests/support/ObjCTestHelpers.h"
#include "tests/support/RenderWindow.h"

#include <QToolButton>

#include <functional>

namespace kivo::test {

namespace {

using rendo::RectControl;
using rendo::Ref;

class ControlHandleTest : public ControlsTest {
protected:
    static id handleOf(const Ref<RectControl>& control) { return objc::toId(control->Handle()); }
};

template <class C> Ref<RectControl> makeControl() {
    return rendo::New<C>();
}

struct HandleCase {
    const char* control;
    std::function<Ref<RectControl>()> make;
    const char* appKitClass;
};

TEST_F(ControlHandleTest, EachHandleIsItsAppKitClass) {
    const HandleCase cases[] = {
        { "PushButton", makeControl<rendo::PushButton>, "NSButton" },
        { "BevelButton", makeControl<rendo::BevelButton>, "NSButton" },
        { "CheckBox", makeControl<rendo::CheckBox>, "NSButton" },
        { "RadioButton", makeControl<rendo::RadioButton>, "NSButton" },
        { "PopupMenu", makeControl<rendo::PopupMenu>, "NSPopUpButton" },
        { "SegmentedButton", makeControl<rendo::SegmentedButton>, "NSSegmentedControl" },
        { "ImageWell", makeControl<rendo::ImageWell>, "NSImageView" },
        { "TextField", makeControl<rendo::TextField>, "NSTextField" },
        { "Label", makeControl<rendo::Label>, "NSTextField" },
        { "Slider", makeControl<rendo::Slider>, "NSSlider" },
        { "ProgressBar", makeControl<rendo::ProgressBar>, "NSProgressIndicator" },
        { "ProgressWheel", makeControl<rendo::ProgressWheel>, "NSProgressIndicator" },
        { "DisclosureTriangle", makeControl<rendo::DisclosureTriangle>, "NSButton" },
        { "UpDownArrows", makeControl<rendo::UpDownArrows>, "NSStepper" },
    };
    for (const HandleCase& item : cases) {
        SCOPED_TRACE(item.control);
        const Ref<RectControl> control = item.make();
        id handle = handleOf(control);
        EXPECT_TRUE(isKindOf(handle, item.appKitClass));
        // A progress indicator is a plain view with a control size, as in AppKit.
        EXPECT_EQ(isKindOf(handle, "NSControl"), std::string_view(item.appKitClass) != "NSProgressIndicator");
        objc::send<void>(handle, "setControlSize:"_sel, NSUInteger(1));
        EXPECT_EQ(objc::send<NSUInteger>(handle, "controlSize"_sel), 1u);
    }
}

// The framework's enabled state and the NSControl's agree whichever side changes it, and an action
// goes through the application to the target.
TEST_F(ControlHandleTest, EnabledStateAndActionGoThroughTheControl) {
    auto button = add<rendo::PushButton>(10, 10, 80, 24);
    id handle = handleOf(button);
    button->setEnabled(false);
    EXPECT_FALSE(objc::send<BOOL>(handle, "isEnabled"_sel));
    objc::send<void>(handle, "setEnabled:"_sel, YES);
    EXPECT_TRUE(button->Enabled());
    EXPECT_TRUE(hosted<QWidget>(button)->isEnabled());

    id cell = objc::send<id>(handle, "cell"_sel);
    EXPECT_TRUE(isKindOf(cell, "NSCell"));
    EXPECT_EQ(objc::send<id>(cell, "controlView"_sel), handle);

    EXPECT_FALSE(objc::send<BOOL>(handle, "sendAction:to:"_sel, SEL(nullptr), nil));
    id target = objc::send<id>(classNamed("NSMutableArray"), "array"_sel);
    EXPECT_TRUE(objc::send<BOOL>(handle, "sendAction:to:"_sel, "addObject:"_sel, target));
    EXPECT_EQ(objc::send<id>(target, "lastObject"_sel), handle);
}

// Replaced on the AppKit class, the method receives what the framework sends to its control.
TEST_F(ControlHandleTest, ReplacedMethodOnTheAppKitClassReceivesTheControlsMessages) {
    static std::vector<BOOL> received;
    received.clear();
    Class buttonClass = objc_getClass("NSButton");
    const SEL setter = "setEnabled:"_sel;
    const char* types = method_getTypeEncoding(class_getInstanceMethod(buttonClass, setter));
    class_replaceMethod(
        buttonClass, setter, +[](id, SEL, BOOL enabled) { received.push_back(enabled); }, types);
    auto check = add<rendo::CheckBox>(10, 10, 80, 24);
    check->setEnabled(false);
    class_replaceMethod(buttonClass, setter,
                        class_getMethodImplementation(objc_getClass("NSControl"), setter), types);
    EXPECT_EQ(received, std::vector<BOOL> { NO });
}

TEST_F(ControlHandleTest, ImageSetOnTheImageViewShows) {
    auto well = add<rendo::ImageWell>(20, 20, 60, 60);
    window->Show();
    id image = objc::send<id>(objc::send<id>(classNamed("NSImage"), "alloc"_sel), "initWithSize:"_sel,
                              NSMakeSize(10, 10));
    objc::send<void>(image, "lockFocus"_sel);
    objc::send<void>(objc::send<id>(classNamed("NSColor"), "redColor"_sel), "set"_sel);
    NSRectFill(NSMakeRect(0, 0, 10, 10));
    objc::send<void>(image, "unlockFocus"_sel);
    objc::send<void>(handleOf(well), "setImage:"_sel, image);
    EXPECT_EQ(objc::send<id>(handleOf(well), "image"_sel), image);
    objc_release(image);
    ASSERT_TRUE(well->Image());
    EXPECT_EQ(renderWindow(window).pixelColor(50, 28 + 50), QColor(255, 0, 0));
}

TEST_F(ControlHandleTest, SegmentWidthsFollowTheSegmentedControl) {
    auto segmented = add<rendo::SegmentedButton>(10, 10, 300, 24);
    segmented->setSegmentCount(2);
    id handle = handleOf(segmented);
    EXPECT_EQ(objc::send<NSInteger>(handle, "segmentCount"_sel), 2);
    objc::send<void>(handle, "setWidth:forSegment:"_sel, 70.0, NSInteger(1));
    EXPECT_EQ(segmented->SegmentAt(1)->Width(), 70);
    segmented->SegmentAt(0)->setWidth(40);
    EXPECT_EQ(objc::send<double>(handle, "widthForSegment:"_sel, NSInteger(0)), 40.0);
    window->Show();
    processEvents();
    EXPECT_EQ(hosted<QWidget>(segmented)->findChildren<QToolButton*>().at(1)->width(), 70);
    EXPECT_THROW(objc::send<void>(handle, "setWidth:forSegment:"_sel, 10.0, NSInteger(2)), objc::Exception);
}

} // namespace

} // namespace kivo::test
