// NSWindow's saved frames: "NSWindow Frame <name>" in the standard user defaults, written as AppKit
// writes them, "x y w h sx sy sw sh ": the frame, then the visible frame of its screen, in whole
// points. A window with an autosave name saves its frame at each move and resize and holds the
// name until it closes; while it does, no other window can take the name.
//
// The entries are user data on disk: one that does not read as four finite numbers with a positive
// size is ignored, never applied. One that does is read as the restoration record's frames are
// (SavedFrame.h): its numbers held within bounds, the frame at least the window's minimum size and
// fitted to a screen, so that "0 0 1e300 1e300" or "0 0 0.4 0.4" never brings back a window too
// large to convert or too small to see. Under Wayland a program cannot place its windows, so a saved
// frame gives only its size, the window's top left staying where it is.

#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/cocoa/appkit/detail/ApplicationState.h"
#include "platform/cocoa/appkit/detail/WindowStorage.h"
#include "platform/cocoa/appkit/windows/SavedFrame.h"
#include "platform/cocoa/appkit/windows/Screens.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/objc/ObjC.h"

#include <QGuiApplication>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <sstream>

namespace cocoa::appkit {

namespace {

id standardDefaults() {
    return objc::send<id>(reinterpret_cast<id>(objc_getClass("NSUserDefaults")), "standardUserDefaults"_sel);
}

id defaultsKey(const std::string& name) {
    return makeNSString("NSWindow Frame " + name);
}

std::string frameDescriptor(id window) {
    const NSRect frame = windowData(window).frame;
    const NSRect visible = toScreenRect(screens()[screenIndexFor(fromScreenRect(frame).toRect())].available);
    std::ostringstream out;
    for (double value : { frame.origin.x, frame.origin.y, frame.size.width, frame.size.height,
                          visible.origin.x, visible.origin.y, visible.size.width, visible.size.height })
        out << std::lround(value) << ' ';
    return out.str();
}

// The frame of a descriptor; nothing for one that is damaged.
std::optional<NSRect> frameOfDescriptor(const std::string& descriptor) {
    std::istringstream in(descriptor);
    std::array<double, 4> numbers {};
    for (double& number : numbers) {
        if (!(in >> number) || !std::isfinite(number))
            return std::nullopt;
        number = std::clamp(number, -kFarthestSavedPoint, kFarthestSavedPoint);
    }
    if (numbers[2] <= 0 || numbers[3] <= 0)
        return std::nullopt;
    return NSMakeRect(numbers[0], numbers[1], numbers[2], numbers[3]);
}

bool placesWindows() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// The frame fitted to a screen in the framework's coordinates, no smaller than `minimum`.
NSRect fittedFrame(NSRect frame, NSSize minimum) {
    const QPointF origin = screens().front().geometry.topLeft();
    const QRectF place = fromScreenRect(frame).translated(-origin);
    const SavedFrame fitted =
        fittedSavedFrame({ savedFrameNumber(place.left()), savedFrameNumber(place.top()),
                           savedFrameNumber(place.width()), savedFrameNumber(place.height()) },
                         savedFrameNumber(minimum.width), savedFrameNumber(minimum.height));
    return toScreenRect(
        QRectF(double(fitted.left), double(fitted.top), double(fitted.width), double(fitted.height))
            .translated(origin));
}

// What a saved frame gives the window: without `force` a window a person cannot resize keeps its
// size; where windows cannot be placed it keeps its top left. A saved size is at least the window's
// minimum and kSmallestSavedSide; a kept one stays as it is.
NSRect appliedFrame(id window, NSRect saved, bool force) {
    const WindowIvars& data = windowData(window);
    const NSRect current = data.frame;
    const bool keepsSize = !force && !(data.styleMask & NSWindowStyleMaskResizable);
    NSRect frame = saved;
    if (keepsSize)
        frame.size = current.size;
    if (!placesWindows())
        frame.origin = NSMakePoint(current.origin.x, NSMaxY(current) - frame.size.height);
    const auto smallest = double(kSmallestSavedSide);
    return fittedFrame(frame, keepsSize ? current.size
                                        : NSMakeSize(std::max(data.minSize.width, smallest),
                                                     std::max(data.minSize.height, smallest)));
}

bool setFrameFromDescriptor(id window, const std::string& descriptor, bool force) {
    const std::optional<NSRect> saved = frameOfDescriptor(descriptor);
    if (!saved)
        return false;
    objc::send<void>(window, "setFrame:display:"_sel, appliedFrame(window, *saved, force), YES);
    return true;
}

void saveFrame(id window, const std::string& name) {
    objc::send<void>(standardDefaults(), "setObject:forKey:"_sel, makeNSString(frameDescriptor(window)),
                     defaultsKey(name));
}

bool setFrameUsingName(id window, const std::string& name, bool force) {
    if (name.empty())
        return false;
    id saved = objc::send<id>(standardDefaults(), "stringForKey:"_sel, defaultsKey(name));
    return saved && setFrameFromDescriptor(window, toStdString(saved), force);
}

bool nameHeldByAnother(id window, const std::string& name) {
    for (id other : allWindows())
        if (other != window && windowData(other).frameAutosaveName == name)
            return true;
    return false;
}

// A saved frame of the name is taken; without one, the window's frame is saved at once.
BOOL setFrameAutosaveName(id self, SEL, id nameString) {
    const std::string name = nameString ? toStdString(nameString) : std::string();
    if (!name.empty() && nameHeldByAnother(self, name))
        return NO;
    windowData(self).frameAutosaveName.clear();
    if (!name.empty() && !setFrameUsingName(self, name, false))
        saveFrame(self, name);
    windowData(self).frameAutosaveName = name;
    return YES;
}

} // namespace

void autosaveFrame(id window) {
    if (const std::string& name = windowData(window).frameAutosaveName; !name.empty())
        saveFrame(window, name);
}

void releaseFrameAutosaveName(id window) {
    windowData(window).frameAutosaveName.clear();
}

void addWindowAutosaveMethods(objc::ClassBuilder& builder) {
    builder.method("setFrameAutosaveName:", &setFrameAutosaveName)
        .method("frameAutosaveName",
                [](id self, SEL) { return makeNSString(windowData(self).frameAutosaveName); })
        .method("saveFrameUsingName:",
                [](id self, SEL, id name) {
                    if (name && objc::send<NSUInteger>(name, "length"_sel) > 0)
                        saveFrame(self, toStdString(name));
                })
        .method("setFrameUsingName:",
                [](id self, SEL, id name) {
                    return BOOL(name && setFrameUsingName(self, toStdString(name), false));
                })
        .method("setFrameUsingName:force:",
                [](id self, SEL, id name, BOOL force) {
                    return BOOL(name && setFrameUsingName(self, toStdString(name), force));
                })
        .method("stringWithSavedFrame", [](id self, SEL) { return makeNSString(frameDescriptor(self)); })
        .method("setFrameFromString:",
                [](id self, SEL, id descriptor) {
                    if (descriptor)
                        setFrameFromDescriptor(self, toStdString(descriptor), true);
                })
        .classMethod("removeFrameUsingName:", [](id, SEL, id name) {
            if (name)
                objc::send<void>(standardDefaults(), "removeObjectForKey:"_sel,
                                 defaultsKey(toStdString(name)));
        });
}

} // namespace cocoa::appkit
