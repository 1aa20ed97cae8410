// NSControl and its cell: the target and action a control sends through the application, whether it
// is enabled, its font and control size, and its tag. The standard controls are NSControl's
// subclasses (NSButton, NSPopUpButton, NSImageView, NSTextField and its NSComboBox, NSSlider, NSStepper,
// NSSegmentedControl); NSProgressIndicator is a plain view with a control size, style and value, as
// in AppKit. What they show is drawn by their subclasses (the framework's controls); here they keep
// the state code sets and reads (a text field's background too).

#include "platform/cocoa/appkit/drawing/AppKitDrawing.h"
#include "platform/cocoa/appkit/views/ControlClasses.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"

#include "platform/cocoa/foundation/FoundationSupport.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "platform/objc/Loader.h"
#include "platform/objc/ObjC.h"

#include <QWidget>

#include <type_traits>
#include <utility>

namespace cocoa::appkit {

BOOL acceptsFocusWhenEnabled(id self, SEL) {
    return objc::send<BOOL>(self, "isEnabled"_sel);
}

namespace {

// NSControlSizeRegular.
constexpr NSUInteger kRegularControlSize = 0;

struct ControlIvars {
    id target { nil }; // not retained, as AppKit keeps it
    SEL action { nullptr };
    bool enabled { true };
    Retained font;
    NSUInteger controlSize { kRegularControlSize };
    NSInteger tag { 0 };
    Retained cell;
};

struct CellIvars {
    id controlView { nil }; // the control that owns the cell, not retained
    bool enabled { true };
    Retained font;
    NSUInteger controlSize { kRegularControlSize };
};

struct ImageViewIvars {
    Retained image;
    Retained contentTintColor;
    NSUInteger frameStyle { 0 }; // NSImageFrameNone
    NSUInteger scaling { 0 };    // NSImageScaleProportionallyDown
};

// The background is drawn only once drawsBackground is YES; the colour is kept as given, so a
// semantic colour is resolved whenever the field draws.
struct TextFieldIvars {
    Retained backgroundColor;
    bool drawsBackground { false };
};

struct ProgressIndicatorIvars {
    NSUInteger controlSize { kRegularControlSize };
    // NSProgressIndicatorStyleBar (0) or NSProgressIndicatorStyleSpinning (1).
    NSUInteger style { 0 };
    bool indeterminate { true };
    bool animating { false };
    bool displayedWhenStopped { true };
    double value { 0 };
    double minValue { 0 };
    double maxValue { 100 };
};

objc::Ivars<ControlIvars> s_control;
objc::Ivars<CellIvars> s_cell;
// NSTextFieldBezelStyle: 0 square, 1 rounded.
struct TextFieldCellIvars {
    NSInteger bezelStyle { 0 };
};
objc::Ivars<TextFieldCellIvars> s_textFieldCell;
objc::Ivars<ImageViewIvars> s_imageView;
objc::Ivars<TextFieldIvars> s_textField;
objc::Ivars<ProgressIndicatorIvars> s_progressIndicator;

// A stored property whose change redraws the indicator. Booleans are BOOL to AppKit code.
template <auto Member>
void addProgressProperty(objc::ClassBuilder& builder, const char* getter, const char* setter) {
    using Stored = std::remove_reference_t<decltype(std::declval<ProgressIndicatorIvars&>().*Member)>;
    using Value = std::conditional_t<std::is_same_v<Stored, bool>, BOOL, Stored>;
    builder.method(getter, [](id self, SEL) { return Value(s_progressIndicator(self).*Member); })
        .method(setter, [](id self, SEL, Value value) {
            s_progressIndicator(self).*Member = Stored(value);
            objc::send<void>(self, "setNeedsDisplay:"_sel, YES);
        });
}

// Hidden while stopped unless it is displayed when stopped, as AppKit's indicators are.
void setAnimating(id self, bool animating) {
    ProgressIndicatorIvars& data = s_progressIndicator(self);
    data.animating = animating;
    if (!data.displayedWhenStopped)
        objc::send<void>(self, "setHidden:"_sel, BOOL(!animating));
    objc::send<void>(self, "setNeedsDisplay:"_sel, YES);
}

id systemFontForSize(NSUInteger controlSize) {
    id fontClass = reinterpret_cast<id>(requireClass("NSFont"));
    const double points = objc::send<double>(fontClass, "systemFontSizeForControlSize:"_sel, controlSize);
    return objc::send<id>(fontClass, "systemFontOfSize:"_sel, points);
}

// The control's cell, made at first use from the class's cellClass.
id controlCell(id self, SEL) {
    ControlIvars& data = s_control(self);
    if (!data.cell) {
        id cellClass = objc::send<id>(reinterpret_cast<id>(object_getClass(self)), "cellClass"_sel);
        data.cell = Retained::adopt(objc::send<id>(objc::send<id>(cellClass, "alloc"_sel), "init"_sel));
        if (objc::send<BOOL>(data.cell.get(), "respondsToSelector:"_sel, "setControlView:"_sel))
            objc::send<void>(data.cell.get(), "setControlView:"_sel, self);
    }
    return data.cell.get();
}

void setControlCell(id self, SEL, id cell) {
    s_control(self).cell = Retained(cell);
    if (cell && objc::send<BOOL>(cell, "respondsToSelector:"_sel, "setControlView:"_sel))
        objc::send<void>(cell, "setControlView:"_sel, self);
}

// The action goes through the application, which finds the target along the responder chain when
// there is none; a control without an action sends nothing.
BOOL controlSendAction(id self, SEL, SEL action, id target) {
    if (!action)
        return NO;
    id application =
        objc::send<id>(reinterpret_cast<id>(requireClass("NSApplication")), "sharedApplication"_sel);
    return objc::send<BOOL>(application, "sendAction:to:from:"_sel, action, target, self);
}

// The control's widget follows, so a disabled control draws as disabled even where no disabled
// parent widget dims it (a hosted button that draws outside its canvas).
void setControlEnabled(id self, SEL, BOOL enabled) {
    s_control(self).enabled = enabled;
    if (QWidget* widget = widgetOfView(self))
        widget->setEnabled(enabled);
    objc::send<void>(self, "setNeedsDisplay:"_sel, YES);
}

id controlFont(id self, SEL) {
    const ControlIvars& data = s_control(self);
    return data.font ? data.font.get() : systemFontForSize(data.controlSize);
}

void setControlFont(id self, SEL, id font) {
    s_control(self).font = Retained(font);
    objc::send<void>(self, "setNeedsDisplay:"_sel, YES);
}

void setControlSize(id self, SEL, NSUInteger size) {
    s_control(self).controlSize = size;
    objc::send<void>(self, "setNeedsDisplay:"_sel, YES);
}

void registerCellClass() {
    objc::ClassBuilder("NSCell", "NSObject")
        .storage(s_cell)
        .method("controlView", [](id self, SEL) { return s_cell(self).controlView; })
        .method("setControlView:", [](id self, SEL, id view) { s_cell(self).controlView = view; })
        .method("isEnabled", [](id self, SEL) -> BOOL { return s_cell(self).enabled; })
        .method("setEnabled:", [](id self, SEL, BOOL enabled) { s_cell(self).enabled = enabled; })
        .method("font", [](id self, SEL) { return s_cell(self).font.get(); })
        .method("setFont:", [](id self, SEL, id font) { s_cell(self).font = Retained(font); })
        .method("controlSize", [](id self, SEL) { return s_cell(self).controlSize; })
        .method("setControlSize:", [](id self, SEL, NSUInteger size) { s_cell(self).controlSize = size; })
        .registerClass();
}

// A text field's cell keeps its bezel; a change reaches the control through updateCell:, which a
// framework text field answers by showing the bezel.
void registerTextFieldCellClass() {
    objc::ClassBuilder("NSTextFieldCell", "NSCell")
        .storage(s_textFieldCell)
        .method("bezelStyle", [](id self, SEL) { return s_textFieldCell(self).bezelStyle; })
        .method("setBezelStyle:",
                [](id self, SEL, NSInteger style) {
                    s_textFieldCell(self).bezelStyle = style;
                    if (id view = s_cell(self).controlView)
                        objc::send<void>(view, "updateCell:"_sel, self);
                })
        .registerClass();
}

void registerControlClass() {
    objc::ClassBuilder("NSControl", "NSView")
        .storage(s_control)
        .classMethod("cellClass", [](id, SEL) { return reinterpret_cast<id>(requireClass("NSCell")); })
        .method("cell", &controlCell)
        .method("updateCell:", [](id self, SEL, id) { objc::send<void>(self, "setNeedsDisplay:"_sel, YES); })
        .method("setCell:", &setControlCell)
        .method("target", [](id self, SEL) { return s_control(self).target; })
        .method("setTarget:", [](id self, SEL, id target) { s_control(self).target = target; })
        .method("action", [](id self, SEL) { return s_control(self).action; })
        .method("setAction:", [](id self, SEL, SEL action) { s_control(self).action = action; })
        .method("sendAction:to:", &controlSendAction)
        // A control that takes the focus shows a ring round its bounds, as its cell's frame gives it.
        .method("focusRingMaskBounds", [](id self, SEL) { return objc::send<NSRect>(self, "bounds"_sel); })
        .method("drawFocusRingMask", [](id self, SEL) { NSRectFill(objc::send<NSRect>(self, "bounds"_sel)); })
        .method("isEnabled", [](id self, SEL) -> BOOL { return s_control(self).enabled; })
        .method("setEnabled:", &setControlEnabled)
        .method("font", &controlFont)
        .method("setFont:", &setControlFont)
        .method("controlSize", [](id self, SEL) { return s_control(self).controlSize; })
        .method("setControlSize:", &setControlSize)
        .method("tag", [](id self, SEL) { return s_control(self).tag; })
        .method("setTag:", [](id self, SEL, NSInteger tag) { s_control(self).tag = tag; })
        .registerClass();
}

void setViewImage(id self, SEL, id image) {
    s_imageView(self).image = Retained(image);
    objc::send<void>(self, "setNeedsDisplay:"_sel, YES);
}

// AppKit's default is the text background colour.
id textFieldBackgroundColor(id self, SEL) {
    if (id color = s_textField(self).backgroundColor.get())
        return color;
    return objc::send<id>(reinterpret_cast<id>(requireClass("NSColor")), "textBackgroundColor"_sel);
}

void registerTextFieldClass() {
    objc::ClassBuilder("NSTextField", "NSControl")
        .storage(s_textField)
        .classMethod("cellClass",
                     [](id, SEL) { return reinterpret_cast<id>(requireClass("NSTextFieldCell")); })
        .method("bezelStyle",
                [](id self, SEL) {
                    return objc::send<NSInteger>(objc::send<id>(self, "cell"_sel), "bezelStyle"_sel);
                })
        .method("setBezelStyle:",
                [](id self, SEL, NSInteger style) {
                    objc::send<void>(objc::send<id>(self, "cell"_sel), "setBezelStyle:"_sel, style);
                })
        .method("backgroundColor", &textFieldBackgroundColor)
        .method("setBackgroundColor:",
                [](id self, SEL, id color) {
                    s_textField(self).backgroundColor = Retained(color);
                    objc::send<void>(self, "setNeedsDisplay:"_sel, YES);
                })
        .method("drawsBackground", [](id self, SEL) -> BOOL { return s_textField(self).drawsBackground; })
        .method("setDrawsBackground:",
                [](id self, SEL, BOOL draws) {
                    s_textField(self).drawsBackground = draws;
                    objc::send<void>(self, "setNeedsDisplay:"_sel, YES);
                })
        .registerClass();
}

void registerStandardControlClasses() {
    registerButtonClasses();
    registerPopUpButtonClass();
    registerTextFieldCellClass();
    registerTextFieldClass();
    objc::ClassBuilder("NSComboBox", "NSTextField").registerClass();
    objc::ClassBuilder("NSSlider", "NSControl").registerClass();
    objc::ClassBuilder("NSStepper", "NSControl").registerClass();
    objc::ClassBuilder("NSImageView", "NSControl")
        .storage(s_imageView)
        .method("image", [](id self, SEL) { return s_imageView(self).image.get(); })
        .method("setImage:", &setViewImage)
        .method("contentTintColor", [](id self, SEL) { return s_imageView(self).contentTintColor.get(); })
        .method("setContentTintColor:",
                [](id self, SEL, id color) {
                    s_imageView(self).contentTintColor = Retained(color);
                    objc::send<void>(self, "setNeedsDisplay:"_sel, YES);
                })
        .method("imageFrameStyle", [](id self, SEL) { return s_imageView(self).frameStyle; })
        .method("setImageFrameStyle:",
                [](id self, SEL, NSUInteger style) {
                    s_imageView(self).frameStyle = style;
                    objc::send<void>(self, "setNeedsDisplay:"_sel, YES);
                })
        .method("imageScaling", [](id self, SEL) { return s_imageView(self).scaling; })
        .method("setImageScaling:",
                [](id self, SEL, NSUInteger scaling) {
                    s_imageView(self).scaling = scaling;
                    objc::send<void>(self, "setNeedsDisplay:"_sel, YES);
                })
        .registerClass();
    markAvailableFrom("NSImageView", "contentTintColor", 10, 14);
    markAvailableFrom("NSImageView", "setContentTintColor:", 10, 14);
    objc::ClassBuilder progress("NSProgressIndicator", "NSView");
    progress.storage(s_progressIndicator);
    addProgressProperty<&ProgressIndicatorIvars::controlSize>(progress, "controlSize", "setControlSize:");
    addProgressProperty<&ProgressIndicatorIvars::style>(progress, "style", "setStyle:");
    addProgressProperty<&ProgressIndicatorIvars::indeterminate>(progress, "isIndeterminate",
                                                                "setIndeterminate:");
    addProgressProperty<&ProgressIndicatorIvars::displayedWhenStopped>(progress, "isDisplayedWhenStopped",
                                                                       "setDisplayedWhenStopped:");
    addProgressProperty<&ProgressIndicatorIvars::value>(progress, "doubleValue", "setDoubleValue:");
    addProgressProperty<&ProgressIndicatorIvars::minValue>(progress, "minValue", "setMinValue:");
    addProgressProperty<&ProgressIndicatorIvars::maxValue>(progress, "maxValue", "setMaxValue:");
    progress.method("startAnimation:", [](id self, SEL, id) { setAnimating(self, true); })
        .method("stopAnimation:", [](id self, SEL, id) { setAnimating(self, false); })
        .registerClass();
}

void registerControlClasses() {
    registerCellClass();
    registerControlClass();
    registerStandardControlClasses();
    registerSegmentedControlClass();
    registerScrollerClass();
    registerSwitchClass();
    registerLevelIndicatorClass();
}

objc::ClassLoader s_controlLoader { objc::LoadOrder::AppKitSubclasses, &registerControlClasses };

} // namespace

} // namespace cocoa::appkit
