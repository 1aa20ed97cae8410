// NSEvent: one input event, read-only, and the class's questions about the input devices now.

#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/cocoa/appkit/detail/EventStorage.h"
#include "platform/cocoa/appkit/detail/Registration.h"
#include "platform/cocoa/appkit/events/EventMonitors.h"
#include "platform/cocoa/appkit/events/QtEventTranslation.h"
#include "platform/cocoa/appkit/windows/Screens.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/objc/ObjC.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>

#include <chrono>

namespace cocoa::appkit {

namespace {

struct EventIvars {
    EventData data;
    cocoa::Retained window;
};

objc::Ivars<EventIvars> s_event;

NSUInteger pressedMouseButtons() {
    const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

void addPointerMethods(objc::ClassBuilder& builder) {
    builder.method("locationInWindow", [](id self, SEL) { return s_event(self).data.locationInWindow; })
        .method("clickCount", [](id self, SEL) { return s_event(self).data.clickCount; })
        .method("buttonNumber", [](id self, SEL) { return s_event(self).data.buttonNumber; })
        .method("scrollingDeltaX", [](id self, SEL) { return s_event(self).data.scrollingDeltaX; })
        .method("scrollingDeltaY", [](id self, SEL) { return s_event(self).data.scrollingDeltaY; })
        .method("deltaX", [](id self, SEL) { return s_event(self).data.deltaX; })
        .method("deltaY", [](id self, SEL) { return s_event(self).data.deltaY; })
        .method("deltaZ", [](id, SEL) { return 0.0; })
        .method("hasPreciseScrollingDeltas",
                [](id self, SEL) -> BOOL { return s_event(self).data.hasPreciseScrollingDeltas; })
        .method("isDirectionInvertedFromDevice", [](id, SEL) -> BOOL { return NO; })
        .method("phase", [](id self, SEL) { return s_event(self).data.phase; })
        .method("momentumPhase", [](id self, SEL) { return s_event(self).data.momentumPhase; })
        .method("subtype",
                [](id self, SEL) {
                    const EventData& data = s_event(self).data;
                    const bool phased =
                        data.type == NSEventTypeScrollWheel && (data.phase || data.momentumPhase);
                    return phased ? NSEventSubtypeTabletPoint : NSEventSubtypeMouseEvent;
                })
        .method("magnification", [](id self, SEL) { return s_event(self).data.magnification; })
        .method("rotation", [](id self, SEL) { return float(s_event(self).data.rotation); });
}

void addKeyMethods(objc::ClassBuilder& builder) {
    builder.method("keyCode", [](id self, SEL) { return s_event(self).data.keyCode; })
        .method("characters", [](id self, SEL) { return cocoa::makeNSString(s_event(self).data.characters); })
        .method(
            "charactersIgnoringModifiers",
            [](id self, SEL) { return cocoa::makeNSString(s_event(self).data.charactersIgnoringModifiers); })
        .method("isARepeat", [](id self, SEL) -> BOOL { return s_event(self).data.isARepeat; });
}

void addClassMethods(objc::ClassBuilder& builder) {
    builder.classMethod("mouseLocation", [](id, SEL) { return toScreenPoint(QCursor::pos()); })
        .classMethod("pressedMouseButtons", [](id, SEL) { return pressedMouseButtons(); })
        .classMethod("modifierFlags", [](id, SEL) { return modifierFlagsFrom(heldModifiers()); })
        .classMethod("doubleClickInterval",
                     [](id, SEL) { return QApplication::doubleClickInterval() / 1000.0; });
}

} // namespace

id makeEvent(const EventData& data) {
    id event = objc::send<id>(objc::send<id>(reinterpret_cast<id>(objc_getClass("NSEvent")), "alloc"_sel),
                              "init"_sel);
    s_event(event).data = data;
    s_event(event).window = cocoa::Retained(data.window);
    return objc_autorelease(event);
}

const EventData& eventData(id event) {
    return s_event(event).data;
}

double currentTimestamp() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void registerEventClass() {
    objc::ClassBuilder builder("NSEvent", "NSObject");
    builder.storage(s_event)
        .method("type", [](id self, SEL) { return s_event(self).data.type; })
        .method("modifierFlags", [](id self, SEL) { return s_event(self).data.modifierFlags; })
        .method("timestamp", [](id self, SEL) { return s_event(self).data.timestamp; })
        .method("window", [](id self, SEL) { return s_event(self).window.get(); })
        .method("windowNumber", [](id self, SEL) {
            return objc::send<NSInteger>(s_event(self).window.get(), "windowNumber"_sel);
        });
    addPointerMethods(builder);
    addKeyMethods(builder);
    addClassMethods(builder);
    addEventMonitorMethods(builder);
    builder.registerClass();
}

} // namespace cocoa::appkit
