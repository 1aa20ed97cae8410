#include "kit/windows/VqPopover.h"

#include "bridge/core/FoundationText.h"
#include "bridge/core/OSVersionFlags.h"
#include "bridge/registry/NSObjectToRendoMap.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/WeakRef.h"
#include "platform/rendo/system/Timer.h"
#include "platform/rendo/ui/ContainerControl.h"
#include "platform/rendo/ui/RectControl.h"

#include <memory>

// The methods of the run-time classes: each finds its VqPopover through the registry; one that has
// gone lets its popover close and does nothing else.
struct VqPopoverCallbacks {
    static rendo::Ref<VqPopover> popoverFor(id receiver) {
        rendo::Ref<rendo::WeakRef> ref = VqPopover::forwardingMap().lookup(objc::toInteger(receiver));
        return ref ? std::dynamic_pointer_cast<VqPopover>(ref->Value()) : nullptr;
    }
    // A key the window does not take goes on to NSPopover, whose Escape closes a transient popover.
    static void forwardKeyDown(id self, SEL cmd, id event) {
        auto popover = popoverFor(self);
        if (popover && popover->handleKeyDown(Foundation::textOf(objc::send<id>(event, "characters"_sel))))
            return;
        objc_super super { self, NSClassFromString("NSPopover") };
        objc_msgSendSuper<void>(&super, cmd, event);
    }
    static BOOL forwardPopoverShouldClose(id self, SEL, id) {
        auto popover = popoverFor(self);
        return popover ? BOOL(popover->handleShouldClose()) : YES;
    }
    static void forwardPopoverDidClose(id self, SEL, id) {
        if (auto popover = popoverFor(self))
            popover->handleDidClose();
    }
    static void handleDelegateEvent(id, SEL, id) {}
};

namespace {

Class makePopoverClass() {
    Class cls = objc_allocateClassPair(NSClassFromString("NSPopover"), "VqPopover", 0);
    objc_registerClassPair(cls);
    class_addMethod(cls, NSSelectorFromString("keyDown:"), &VqPopoverCallbacks::forwardKeyDown, "v@:@");
    return cls;
}

Class makeDelegateClass() {
    Class cls = objc_allocateClassPair(NSClassFromString("NSObject"), "VqPopoverDelegate", 0);
    objc_registerClassPair(cls);
    class_addProtocol(cls, objc_getProtocol("NSPopoverDelegate"));
    class_addMethod(cls, NSSelectorFromString("popoverShouldClose:"),
                    &VqPopoverCallbacks::forwardPopoverShouldClose, "B@:@");
    class_addMethod(cls, NSSelectorFromString("popoverDidClose:"),
                    &VqPopoverCallbacks::forwardPopoverDidClose, "v@:@");
    class_addMethod(cls, NSSelectorFromString("popoverWillShow:"), &VqPopoverCallbacks::handleDelegateEvent,
                    "v@:@");
    return cls;
}

id makeInstance(Class cls) {
    return objc::send<id>(objc::send<id>(cls, "alloc"_sel), "init"_sel);
}

} // namespace

bridge::NSObjectToRendoMap& VqPopover::forwardingMap() {
    static const rendo::Ref<bridge::NSObjectToRendoMap> map = rendo::New<bridge::NSObjectToRendoMap>();
    return *map;
}

VqPopover::VqPopover() {
    setVisible(false);
    static Class popoverClass = makePopoverClass();
    id popover = makeInstance(popoverClass);
    NSPopoverHandle = objc::toInteger(popover);
    id controller = makeInstance(NSClassFromString("NSViewController"));
    NSPopoverViewController = objc::toInteger(controller);
    objc::send<void>(popover, "setContentViewController:"_sel, controller);
    static Class delegateClass = makeDelegateClass();
    id delegate = makeInstance(delegateClass);
    NSPopoverDelegateHandle = objc::toInteger(delegate);
    objc::send<void>(popover, "setDelegate:"_sel, delegate);
}

VqPopover::~VqPopover() {
    releaseNativePopover();
}

// The registry needs a weak reference to this window, which exists only once construction is over.
void VqPopover::ensureOpen() {
    if (!m_registered && NSPopoverHandle) {
        auto self = std::make_shared<rendo::WeakRef>(shared_from_this());
        forwardingMap().registerObject(NSPopoverHandle, self);
        forwardingMap().registerObject(NSPopoverDelegateHandle,
                                       std::make_shared<rendo::WeakRef>(shared_from_this()));
        m_registered = true;
    }
    if (!isClosed())
        openWithoutShowing();
}

VqPopover::autoCloseValue VqPopover::autoClose() const {
    return NSPopoverHandle ? autoCloseValue(objc::send<NSInteger>(nativePopover(), "behavior"_sel))
                           : autoCloseValue::applicationDefined;
}

void VqPopover::setAutoClose(autoCloseValue value) {
    if (NSPopoverHandle)
        objc::send<void>(nativePopover(), "setBehavior:"_sel, NSInteger(value));
}

bool VqPopover::animates() const {
    return NSPopoverHandle && objc::send<BOOL>(nativePopover(), "animates"_sel);
}

void VqPopover::setAnimates(bool animates) {
    if (NSPopoverHandle)
        objc::send<void>(nativePopover(), "setAnimates:"_sel, BOOL(animates));
}

void VqPopover::prepareToShow() {
    if (maWindowContentViewInstance)
        return;
    id content = objc::send<id>(objc::toId(Handle()), "contentView"_sel);
    maWindowContentViewInstance = objc::toInteger(content);
    if (forceVibrancy)
        objc::send<void>(content, "setAllowsVibrancy:"_sel, YES);
    objc::send<void>(objc::toId(NSPopoverViewController), "setView:"_sel, content);
}

void VqPopover::showAt(id view, const Foundation::NSRect& rect, displaySideValue side) {
    ensureOpen();
    prepareToShow();
    objc::send<void>(nativePopover(), "showRelativeToRect:ofView:preferredEdge:"_sel, rect, view,
                     NSInteger(side));
}

namespace {

std::int64_t anchorHandle(const rendo::Ref<rendo::Control>& anchor) {
    if (!anchor)
        throw rendo::NilObjectException("VqPopover: the anchor control is Nil.");
    return anchor->Handle();
}

Foundation::NSRect frameInSuperview(id view) {
    return objc::send<Foundation::NSRect>(view, "convertRect:toView:"_sel,
                                          objc::send<Foundation::NSRect>(view, "bounds"_sel),
                                          objc::send<id>(view, "superview"_sel));
}

} // namespace

void VqPopover::showForControl(const rendo::Ref<rendo::RectControl>& anchor, displaySideValue side) {
    id view = objc::toId(anchorHandle(anchor));
    if (!NSPopoverHandle)
        return;
    showAt(objc::send<id>(view, "superview"_sel), frameInSuperview(view), side);
}

void VqPopover::showForControl(const rendo::Ref<rendo::ContainerControl>& anchor, displaySideValue side) {
    id view = objc::toId(anchorHandle(anchor));
    if (!NSPopoverHandle)
        return;
    showAt(objc::send<id>(view, "superview"_sel), frameInSuperview(view), side);
}

// y counts down from the control's top edge; the native rectangle counts up from its bottom edge.
void VqPopover::showPopover(const rendo::Ref<rendo::RectControl>& anchor, displaySideValue side, double x,
                            double y, double width, double height) {
    id view = objc::toId(anchorHandle(anchor));
    if (width <= 0)
        width = anchor->Width();
    if (height <= 0)
        height = anchor->Height();
    if (!NSPopoverHandle)
        return;
    showAt(view, Foundation::NSMakeRect(x, anchor->Height() - (y + height), width, height), side);
}

void VqPopover::closePopover() {
    if (NSPopoverHandle)
        objc::send<void>(nativePopover(), "close"_sel);
}

bool VqPopover::handleKeyDown(const rendo::String& characters) {
    return onKeyDown(characters);
}

bool VqPopover::handleShouldClose() {
    return !onPopoverCancelClose(false);
}

void VqPopover::handleDidClose() {
    if (!NSPopoverHandle)
        return;
    releaseDelegate();
    m_closedPopover = NSPopoverHandle;
    NSPopoverHandle = 0;
    if (KIVO::operatingSystemisAtLeastMojave)
        rendo::Timer::CallLater(16, std::static_pointer_cast<rendo::Window>(shared_from_this()),
                                &rendo::Window::close);
}

bool VqPopover::onCancelClose(bool appQuitting) {
    if (NSPopoverHandle && !appQuitting)
        return true;
    return onPopoverCancelClose(appQuitting);
}

// The popover and its controller outlive AppKit's use of them during the close: they go with the
// window.
void VqPopover::onClose() {
    rendo::Window::onClose();
    releaseNativePopover();
}

// The popover does not retain its delegate, so it forgets it first.
void VqPopover::releaseDelegate() {
    if (!NSPopoverDelegateHandle)
        return;
    objc::send<void>(objc::toId(NSPopoverHandle ? NSPopoverHandle : m_closedPopover), "setDelegate:"_sel,
                     nil);
    if (m_registered)
        forwardingMap().unregister(NSPopoverDelegateHandle);
    objc::send<void>(objc::toId(NSPopoverDelegateHandle), "release"_sel);
    NSPopoverDelegateHandle = 0;
}

// A popover still shown (the application quits) closes; it keeps itself until its fade is over.
void VqPopover::releaseNativePopover() {
    releaseDelegate();
    const std::int64_t popover = NSPopoverHandle ? NSPopoverHandle : m_closedPopover;
    if (!popover)
        return;
    if (m_registered)
        forwardingMap().unregister(popover);
    // At once: nothing is left to answer a fade's end.
    objc::send<void>(objc::toId(popover), "setAnimates:"_sel, NO);
    objc::send<void>(objc::toId(popover), "close"_sel);
    objc::send<void>(objc::toId(popover), "release"_sel);
    objc::send<void>(objc::toId(NSPopoverViewController), "release"_sel);
    NSPopoverViewController = 0;
    NSPopoverHandle = 0;
    m_closedPopover = 0;
}
