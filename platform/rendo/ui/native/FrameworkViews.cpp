// The framework's view classes: RDOView, the view of framework controls and of a window's content,
// and its subclasses RDOCanvasView and RDOListboxView; RDOScrollView, an NSScrollView, and RDOTextView,
// an NSTextView, with the same framework behaviour; and the views of the standard controls, each a subclass
// of its AppKit class (RDOButton of NSButton, RDOImageView of NSImageView, RDOScroller of NSScroller, ...),
// so that AppKit's messages reach the control that shows. Each turns the AppKit selectors it receives into
// calls of the ViewSink it is bound to. Framework views are unflipped, as AppKit's views are, except
// RDOTextView, which lays text out from the top.

#include "platform/rendo/ui/native/ViewSink.h"

#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/cocoa/appkit/detail/ViewStorage.h"
#include "platform/cocoa/appkit/views/DrawingContext.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/appkit/views/ScrollerDrawing.h"
#include "platform/cocoa/appkit/views/ViewDrawing.h"
#include "platform/cocoa/foundation/NSGeometryQt.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/graphics/DragItem.h"
#include "platform/rendo/ui/native/FrameworkClasses.h"
#include "platform/rendo/ui/native/KeyCharacters.h"

#include <QPainter>

#include <cmath>
#include <cstdint>
#include <deque>
#include <optional>
#include <unordered_map>
#include <utility>

namespace rendo::native {

namespace {

// The sink a view is bound to and two flags, in one word: the flags take the low bits a sink's
// alignment leaves clear, so each of a long list's views takes eight bytes for them, not sixteen.
class FrameworkViewIvars {
public:
    ViewSink* sink() const { return reinterpret_cast<ViewSink*>(m_word & ~kFlags); }
    void setSink(ViewSink* sink) { m_word = reinterpret_cast<std::uintptr_t>(sink) | (m_word & kFlags); }
    // The press was taken: its drags and release follow.
    bool mouseTaken() const { return m_word & kMouseTaken; }
    void setMouseTaken(bool taken) { setFlag(kMouseTaken, taken); }
    bool allowsVibrancy() const { return m_word & kAllowsVibrancy; }
    void setAllowsVibrancy(bool allows) { setFlag(kAllowsVibrancy, allows); }

private:
    static constexpr std::uintptr_t kMouseTaken = 1;
    static constexpr std::uintptr_t kAllowsVibrancy = 2;
    static constexpr std::uintptr_t kFlags = kMouseTaken | kAllowsVibrancy;
    static_assert(alignof(ViewSink) > kFlags);

    void setFlag(std::uintptr_t flag, bool on) { m_word = on ? m_word | flag : m_word & ~flag; }

    std::uintptr_t m_word { 0 };
};
static_assert(sizeof(FrameworkViewIvars) == sizeof(std::uintptr_t), "the flags ride in the sink's word");
// A flex item's view, an RDOView: the object's header, NSResponder's and NSView's storage and this
// word. Views are most of a long list's memory; a field added along the chain fails here.
static_assert(sizeof(objc_object) + sizeof(cocoa::appkit::ResponderIvars) + sizeof(cocoa::appkit::ViewIvars) +
                  sizeof(FrameworkViewIvars) ==
              144);

// The drags over framework views, by view: one at a time mostly, while thousands of views have none.
// A view is unbound before it goes, which ends its drag.
std::unordered_map<id, FrameworkDrag>& drags() {
    static std::unordered_map<id, FrameworkDrag> s_drags;
    return s_drags;
}

// Each framework class built on an AppKit class keeps the same state in storage of its own; RDOView
// comes first, as most views are of it or its subclasses.
struct FrameworkBase {
    Class cls { nullptr };
    objc::Ivars<FrameworkViewIvars> ivars;
};

std::deque<FrameworkBase> s_frameworkBases;

const FrameworkBase& frameworkBaseOf(id view) {
    for (Class cls = object_getClass(view); cls; cls = class_getSuperclass(cls))
        for (const FrameworkBase& base : s_frameworkBases)
            if (base.cls == cls)
                return base;
    objc::raise("NSInternalInconsistencyException", "not a framework view");
}

FrameworkViewIvars& ivarsOf(id view) {
    return frameworkBaseOf(view).ivars(view);
}

ViewSink* sinkOf(id self) {
    return ivarsOf(self).sink();
}

// The AppKit class the view's framework class is built on: what its framework methods call on.
objc_super appKitSuper(id self) {
    return objc_super { self, class_getSuperclass(frameworkBaseOf(self).cls) };
}

void callSuper(id self, SEL cmd, id event) {
    objc_super super = appKitSuper(self);
    objc_msgSendSuper<void>(&super, cmd, event);
}

// An AppKit setter that changes what the view shows: the AppKit class keeps the value, then the
// framework object shows it.
template <class... Args> void setThenShow(id self, SEL cmd, Args... args) {
    objc_super super = appKitSuper(self);
    objc_msgSendSuper<void>(&super, cmd, args...);
    if (ViewSink* sink = sinkOf(self))
        sink->sinkViewChanged(cmd);
}

// The same for a setter of one segment, whose index comes last.
template <class Value> void setSegmentThenShow(id self, SEL cmd, Value value, NSInteger segment) {
    objc_super super = appKitSuper(self);
    objc_msgSendSuper<void>(&super, cmd, value, segment);
    if (ViewSink* sink = sinkOf(self))
        sink->sinkSegmentChanged(cmd, segment);
}

MouseInput mouseInput(id self, id event) {
    const NSPoint point = frameworkPoint(self, objc::send<NSPoint>(event, "locationInWindow"_sel));
    return MouseInput { int(std::floor(point.x)), int(std::floor(point.y)),
                        objc::send<NSInteger>(event, "clickCount"_sel), isContextualPress(event) };
}

// A press nobody takes on a window's content goes on to the window, whose background may move it.
bool passesOn(id self) {
    ViewSink* sink = sinkOf(self);
    return !sink || (!ivarsOf(self).mouseTaken() && sink->sinkIsWindowBackground());
}

// What the framework object does not take goes to the Qt widget the view hosts (a standard
// control's), else on as passesOn says.
void passOnUntaken(id self, SEL cmd, id event) {
    if (!cocoa::passToHostedWidget(self, event) && passesOn(self))
        callSuper(self, cmd, event);
}

void mouseDown(id self, SEL cmd, id event) {
    if (ViewSink* sink = sinkOf(self))
        ivarsOf(self).setMouseTaken(sink->sinkMouseDown(mouseInput(self, event)));
    if (!ivarsOf(self).mouseTaken())
        passOnUntaken(self, cmd, event);
}

void mouseDragged(id self, SEL cmd, id event) {
    if (ViewSink* sink = sinkOf(self); sink && ivarsOf(self).mouseTaken())
        sink->sinkMouseDrag(mouseInput(self, event));
    else
        passOnUntaken(self, cmd, event);
}

void mouseUp(id self, SEL cmd, id event) {
    ViewSink* sink = sinkOf(self);
    FrameworkViewIvars& ivars = ivarsOf(self);
    if (sink && ivars.mouseTaken()) {
        ivars.setMouseTaken(false);
        sink->sinkMouseUp(mouseInput(self, event));
    } else
        passOnUntaken(self, cmd, event);
}

// Lines, y downward as the framework counts; a precise scroll of less than a line still moves.
int wheelLines(double lines) {
    if (lines == 0)
        return 0;
    const double rounded = std::round(lines);
    return int(rounded != 0 ? rounded : std::copysign(1.0, lines));
}

void scrollWheel(id self, SEL cmd, id event) {
    ViewSink* sink = sinkOf(self);
    const bool precise = objc::send<BOOL>(event, "hasPreciseScrollingDeltas"_sel);
    const double divisor = precise ? 10 : 1;
    const double dx = (precise ? objc::send<double>(event, "scrollingDeltaX"_sel)
                               : objc::send<double>(event, "deltaX"_sel)) /
                      divisor;
    const double dy = (precise ? objc::send<double>(event, "scrollingDeltaY"_sel)
                               : objc::send<double>(event, "deltaY"_sel)) /
                      divisor;
    if (!sink || !sink->sinkMouseWheel(mouseInput(self, event), wheelLines(-dx), wheelLines(-dy)))
        callSuper(self, cmd, event);
}

void keyDown(id self, SEL cmd, id event) {
    ViewSink* sink = sinkOf(self);
    if (!sink ||
        !sink->sinkKeyDown(frameworkKey(cocoa::toStdString(objc::send<id>(event, "characters"_sel)))))
        callSuper(self, cmd, event);
}

void drawRect(id self, SEL, NSRect dirty) {
    ViewSink* sink = sinkOf(self);
    QPainter* painter = cocoa::currentPainter();
    if (!sink || !painter)
        return;
    const QTransform viewSpace = painter->worldTransform();
    const QTransform boundsToOwner = cocoa::appkit::boundsTransform(self);
    // In points from the view's top left, wherever the surface has put the view.
    const QRectF area = boundsToOwner.mapRect(cocoa::toQRectF(dirty));
    painter->save();
    painter->setWorldTransform(boundsToOwner.inverted() * viewSpace);
    {
        // AppKit drawing during the owner's paint counts in the view's coordinates, as in AppKit.
        cocoa::DrawingScope scope(*painter, self, objc::send<BOOL>(self, "isFlipped"_sel), viewSpace);
        sink->sinkDraw(*painter, area);
    }
    painter->restore();
}

// Layout passes resize many views: the framework class is looked up once.
void setFrameSize(id self, SEL cmd, NSSize size) {
    if (NSEqualSizes(objc::send<NSRect>(self, "frame"_sel).size, size))
        return;
    const FrameworkBase& base = frameworkBaseOf(self);
    objc_super super { self, class_getSuperclass(base.cls) };
    objc_msgSendSuper<void>(&super, cmd, size);
    if (ViewSink* sink = base.ivars(self).sink())
        sink->sinkResized();
}

void focusChanged(id self, bool focused) {
    if (ViewSink* sink = sinkOf(self))
        sink->sinkFocusChanged(focused);
}

void addInputMethods(objc::ClassBuilder& builder) {
    builder.method("mouseDown:", &mouseDown)
        .method("mouseDragged:", &mouseDragged)
        .method("mouseUp:", &mouseUp)
        .method("rightMouseDown:", &mouseDown)
        .method("rightMouseDragged:", &mouseDragged)
        .method("rightMouseUp:", &mouseUp)
        .method("mouseMoved:",
                [](id self, SEL, id event) {
                    if (ViewSink* sink = sinkOf(self))
                        sink->sinkMouseMove(mouseInput(self, event));
                    cocoa::passToHostedWidget(self, event);
                })
        .method("mouseEntered:",
                [](id self, SEL, id) {
                    if (ViewSink* sink = sinkOf(self))
                        sink->sinkMouseEnter();
                })
        .method("mouseExited:",
                [](id self, SEL, id) {
                    if (ViewSink* sink = sinkOf(self))
                        sink->sinkMouseExit();
                })
        .method("scrollWheel:", &scrollWheel)
        .method("keyDown:", &keyDown)
        .method("keyUp:", [](id self, SEL, id event) {
            if (ViewSink* sink = sinkOf(self))
                sink->sinkKeyUp(frameworkKey(cocoa::toStdString(objc::send<id>(event, "characters"_sel))));
            cocoa::passToHostedWidget(self, event);
        });
}

void addFocusMethods(objc::ClassBuilder& builder) {
    builder
        .method("acceptsFirstResponder",
                [](id self, SEL) -> BOOL { return sinkOf(self) && sinkOf(self)->sinkAcceptsFocus(); })
        .method("canBecomeKeyView",
                [](id self, SEL cmd) -> BOOL {
                    objc_super super = appKitSuper(self);
                    ViewSink* sink = sinkOf(self);
                    return objc_msgSendSuper<BOOL>(&super, cmd) && (!sink || sink->sinkIsTabStop());
                })
        .method("becomeFirstResponder",
                [](id self, SEL) -> BOOL {
                    focusChanged(self, true);
                    return YES;
                })
        .method("resignFirstResponder",
                [](id self, SEL) -> BOOL {
                    focusChanged(self, false);
                    return YES;
                })
        .method("focusRingMaskBounds",
                [](id self, SEL) {
                    const bool ring = sinkOf(self) && sinkOf(self)->sinkAllowsFocusRing();
                    return ring ? objc::send<NSRect>(self, "bounds"_sel) : NSZeroRect;
                })
        .method("drawFocusRingMask", [](id self, SEL) { fillBoundsMask(self); });
}

} // namespace

void fillBoundsMask(id view) {
    const NSRect bounds = objc::send<NSRect>(view, "bounds"_sel);
    if (QPainter* painter = cocoa::currentPainter())
        painter->fillRect(cocoa::toQRectF(bounds), Qt::black);
}

NSPoint frameworkPoint(id view, NSPoint inWindow) {
    const NSPoint local = objc::send<NSPoint>(view, "convertPoint:fromView:"_sel, inWindow, nil);
    const NSRect bounds = objc::send<NSRect>(view, "bounds"_sel);
    const bool flipped = objc::send<BOOL>(view, "isFlipped"_sel);
    return NSMakePoint(local.x - bounds.origin.x,
                       flipped ? local.y - bounds.origin.y : NSMaxY(bounds) - local.y);
}

id makeFrameworkView(const char* className, ViewSink* sink, NSSize size) {
    id view = objc::send<id>(objc::send<id>(reinterpret_cast<id>(objc_getClass(className)), "alloc"_sel),
                             "initWithFrame:"_sel, NSMakeRect(0, 0, size.width, size.height));
    ivarsOf(view).setSink(sink);
    return view;
}

void unbindView(id view) {
    ivarsOf(view).setSink(nullptr);
    drags().erase(view);
    ivarsOf(view).setMouseTaken(false);
}

ViewSink* frameworkViewSink(id view) {
    return ivarsOf(view).sink();
}

FrameworkDrag& beginFrameworkViewDrag(id view) {
    return drags()[view] = FrameworkDrag {};
}

FrameworkDrag* frameworkViewDrag(id view) {
    const auto found = drags().find(view);
    return found == drags().end() ? nullptr : &found->second;
}

std::optional<FrameworkDrag> endFrameworkViewDrag(id view) {
    const auto found = drags().find(view);
    if (found == drags().end())
        return std::nullopt;
    FrameworkDrag drag = std::move(found->second);
    drags().erase(found);
    return drag;
}

bool frameworkViewAllowsVibrancy(id view) {
    return ivarsOf(view).allowsVibrancy();
}

void setFrameworkViewAllowsVibrancy(id view, bool allows) {
    ivarsOf(view).setAllowsVibrancy(allows);
}

namespace {

void addFrameworkViewMethods(objc::ClassBuilder& builder) {
    builder.method("drawRect:", &drawRect)
        .method("isOpaque", [](id self, SEL) -> BOOL { return sinkOf(self) && sinkOf(self)->sinkIsOpaque(); })
        // An object that draws nothing has nothing to put in a layer; updateLayer is AppKit's.
        .method("wantsUpdateLayer",
                [](id self, SEL cmd) -> BOOL {
                    if (ViewSink* sink = sinkOf(self); sink && sink->sinkDrawsNothing())
                        return YES;
                    objc_super super = appKitSuper(self);
                    return objc_msgSendSuper<BOOL>(&super, cmd);
                })
        .method("setFrameSize:", &setFrameSize)
        .method("layout",
                [](id self, SEL cmd) {
                    objc_super super = appKitSuper(self);
                    objc_msgSendSuper<void>(&super, cmd);
                    if (ViewSink* sink = sinkOf(self))
                        sink->sinkLayout();
                })
        .method("viewDidEndLiveResize", [](id self, SEL) {
            if (ViewSink* sink = sinkOf(self))
                sink->sinkLiveResizeEnded();
        });
    addInputMethods(builder);
    addFocusMethods(builder);
    addFrameworkDragMethods(builder);
}

// A framework class on `appKitClass`, with the framework's methods; `addMethods` adds its own.
void registerFrameworkBase(const char* name, const char* appKitClass,
                           void (*addMethods)(objc::ClassBuilder&) = nullptr) {
    FrameworkBase& base = s_frameworkBases.emplace_back();
    objc::ClassBuilder builder(name, appKitClass);
    builder.storage(base.ivars);
    addFrameworkViewMethods(builder);
    if (addMethods)
        addMethods(builder);
    base.cls = builder.registerClass();
}

// For views whose AppKit class draws what the control shows.
void drawAsAppKitClass(id self, SEL cmd, NSRect dirty) {
    objc_super super = appKitSuper(self);
    objc_msgSendSuper<void>(&super, cmd, dirty);
}

void addControlSetters(objc::ClassBuilder& builder) {
    builder.method("setEnabled:", &setThenShow<BOOL>)
        .method("setFont:", &setThenShow<id>)
        .method("setControlSize:", &setThenShow<NSUInteger>);
}

void registerStandardControlViews() {
    registerFrameworkBase("RDOButton", "NSButton", &addControlSetters);
    registerFrameworkBase("RDOPopUpButton", "NSPopUpButton", [](objc::ClassBuilder& builder) {
        addControlSetters(builder);
        builder.method("setPullsDown:", &setThenShow<BOOL>);
    });
    // Their controls host the framework's own widgets.
    cocoa::setHostsOwnWidget(objc_getClass("RDOButton"));
    cocoa::setHostsOwnWidget(objc_getClass("RDOPopUpButton"));
    registerFrameworkBase("RDOTextField", "NSTextField", [](objc::ClassBuilder& builder) {
        addControlSetters(builder);
        builder.method("updateCell:", &setThenShow<id>);
    });
    registerFrameworkBase("RDOComboBox", "NSComboBox", &addControlSetters);
    registerFrameworkBase("RDOSlider", "NSSlider", &addControlSetters);
    registerFrameworkBase("RDOStepper", "NSStepper", &addControlSetters);
    registerFrameworkBase("RDOImageView", "NSImageView", [](objc::ClassBuilder& builder) {
        addControlSetters(builder);
        builder.method("setImage:", &setThenShow<id>).method("setContentTintColor:", &setThenShow<id>);
    });
    registerFrameworkBase("RDOSegmentedControl", "NSSegmentedControl", [](objc::ClassBuilder& builder) {
        addControlSetters(builder);
        builder.method("setImage:forSegment:", &setSegmentThenShow<id>)
            .method("setLabel:forSegment:", &setSegmentThenShow<id>)
            .method("setToolTip:forSegment:", &setSegmentThenShow<id>)
            .method("setWidth:forSegment:", &setSegmentThenShow<double>)
            .method("setImageScaling:forSegment:", &setSegmentThenShow<NSInteger>)
            .method("setShowsMenuIndicator:forSegment:", &setSegmentThenShow<BOOL>);
    });
    // Its own slot method, so code that replaces it changes the framework's scrollers alone.
    registerFrameworkBase("RDOScroller", "NSScroller", [](objc::ClassBuilder& builder) {
        addControlSetters(builder);
        builder.method("drawKnobSlotInRect:highlight:",
                       [](id, SEL, NSRect slot, BOOL) { cocoa::appkit::drawScrollerTrack(slot); });
    });
    // A group box's view: NSBox draws its frame, title and fill, which AppKit code may change.
    registerFrameworkBase("RDOBox", "NSBox", [](objc::ClassBuilder& builder) {
        builder.method("drawRect:", &drawAsAppKitClass);
    });
    registerFrameworkBase("RDOProgressIndicator", "NSProgressIndicator", [](objc::ClassBuilder& builder) {
        builder.method("setControlSize:", &setThenShow<NSUInteger>)
            .method("setIndeterminate:", &setThenShow<BOOL>)
            .method("setMinValue:", &setThenShow<double>)
            .method("setMaxValue:", &setThenShow<double>)
            .method("setDoubleValue:", &setThenShow<double>)
            .method("startAnimation:", &setThenShow<id>)
            .method("stopAnimation:", &setThenShow<id>);
    });
}

} // namespace

void registerFrameworkViewClasses() {
    registerFrameworkBase("RDOView", "NSView");
    registerCanvasViewClass();
    // A text area's view: its text view, the document, takes the focus and the keys; the scroll view
    // draws its border, as NSScrollView's drawRect: does.
    registerFrameworkBase("RDOScrollView", "NSScrollView", [](objc::ClassBuilder& builder) {
        builder.method("acceptsFirstResponder", [](id, SEL) -> BOOL { return NO; })
            .method("drawRect:", &drawAsAppKitClass);
    });
    // A list view answers where its rows and cells show, as a table view does, and where a cell's
    // text lies, which a drawn cell alone knows.
    objc::ClassBuilder("RDOListboxView", "RDOView")
        .method("isOpaque", [](id self, SEL) -> BOOL { return sinkOf(self) && sinkOf(self)->sinkIsOpaque(); })
        .method("numberOfRows",
                [](id self, SEL) { return sinkOf(self) ? sinkOf(self)->sinkRowCount() : NSInteger(0); })
        .method("numberOfColumns",
                [](id self, SEL) { return sinkOf(self) ? sinkOf(self)->sinkColumnCount() : NSInteger(0); })
        .method("rectOfRow:",
                [](id self, SEL, NSInteger row) {
                    return sinkOf(self) ? sinkOf(self)->sinkRowRect(row) : NSZeroRect;
                })
        .method("frameOfCellAtColumn:row:",
                [](id self, SEL, NSInteger column, NSInteger row) {
                    return sinkOf(self) ? sinkOf(self)->sinkCellFrame(column, row) : NSZeroRect;
                })
        .method("textFrameOfCellAtColumn:row:",
                [](id self, SEL, NSInteger column, NSInteger row) {
                    return sinkOf(self) ? sinkOf(self)->sinkCellTextFrame(column, row) : NSZeroRect;
                })
        .registerClass();
    registerFrameworkBase("RDOTextView", "NSTextView");
    registerStandardControlViews();
}

} // namespace rendo::native
