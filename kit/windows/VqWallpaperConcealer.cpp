#include "kit/windows/VqWallpaperConcealer.h"

#include "bridge/core/AppKitAccessors.h"
#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "bridge/core/OSVersionFlags.h"
#include "bridge/registry/NSObjectToRendoMap.h"
#include "bridge/support/ErrorMessages.h"
#include "kit/util/KitState.h"
#include "kit/util/ViewHelpers.h"
#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/rendo/core/WeakRef.h"
#include "platform/rendo/system/System.h"
#include "platform/rendo/system/Timer.h"
#include "platform/rendo/ui/Window.h"

#include <memory>

namespace {

constexpr const char* kConcealmentKey = "KIVO.gui.disableWallPaperTintingForActiveWindow";
constexpr const char* kObserverClass = "VqWallpaperConcealerObserver";

// Made by the first construction and kept for the process.
struct ConcealerShared {
    std::int64_t colorToolbarbackgroundLight { 0 };
    std::int64_t colorToolbarBackgroundDark { 0 };
    std::int64_t colorWindowBackgroundLight { 0 };
    std::int64_t colorWindowBackgroundDark { 0 };
    bool mconcealmentActive { false };
    rendo::Ref<bridge::NSObjectToRendoMap> forwardingMap;
    std::int64_t NSNotificationCenterMyObserver { 0 };
    bool isConfigured { false };
};

ConcealerShared& concealerShared() {
    static ConcealerShared shared;
    return shared;
}

std::int64_t calibratedGrey(double value) {
    return objc::toInteger(objc::send<id>(
        AppKit::NSColorClass, "colorWithCalibratedRed:green:blue:alpha:"_sel, value, value, value, 1.0));
}

bool userDefault(const char* key) {
    return objc::send<BOOL>(Foundation::NSUserDefaultsStandard(), "boolForKey:"_sel,
                            Foundation::NSString(key));
}

rendo::Ref<VqWallpaperConcealer> liveConcealer(const rendo::Ref<rendo::WeakRef>& ref) {
    return ref ? std::dynamic_pointer_cast<VqWallpaperConcealer>(ref->Value()) : nullptr;
}

// The observer class and its one instance; an explanation of what failed, else empty.
rendo::String makeObserver(void (*received)(id, SEL, id)) {
    Class cls = objc_allocateClassPair(NSClassFromString("NSObject"), kObserverClass, 0);
    if (!cls)
        return rendo::String("Failed to create the class \"") + kObserverClass + "\"";
    objc_registerClassPair(cls);
    if (!class_addMethod(cls, NSSelectorFromString("receivedMessage:"), received, "v@:@"))
        return rendo::String("Failed to add the method \"receivedMessage:\" to the class \"") +
               kObserverClass + "\"";
    id observer = objc::send<id>(objc::send<id>(cls, "alloc"_sel), "init"_sel);
    concealerShared().NSNotificationCenterMyObserver = objc::toInteger(observer);
    for (const char* name : { "NSWindowDidBecomeMainNotification", "NSWindowDidResignMainNotification",
                              "NSWindowDidBecomeKeyNotification", "NSWindowDidResignKeyNotification" })
        objc::send<void>(Foundation::NSNotificationCenterDefaultCenter(),
                         "addObserver:selector:name:object:"_sel, observer,
                         NSSelectorFromString("receivedMessage:"), Foundation::NSString(name), nil);
    return {};
}

} // namespace

void VqWallpaperConcealer::configureClass() {
    ConcealerShared& shared = concealerShared();
    if (KIVO::operatingSystemisAtLeastBigSur) {
        shared.colorToolbarbackgroundLight = calibratedGrey(0.985);
        shared.colorToolbarBackgroundDark = calibratedGrey(0.16);
        shared.colorWindowBackgroundDark = calibratedGrey(0.09);
        shared.colorWindowBackgroundLight = calibratedGrey(0.96);
    }
    for (std::int64_t color : { shared.colorToolbarbackgroundLight, shared.colorToolbarBackgroundDark,
                                shared.colorWindowBackgroundDark, shared.colorWindowBackgroundLight })
        if (color)
            objc::send<id>(objc::toId(color), "retain"_sel);
    shared.isConfigured = true;
    const rendo::String failure = makeObserver(&NSNotificationObserverReceivedMessage);
    if (!failure.IsEmpty())
        KIVO::msgBoxError("Unable to handle window activations", failure, "VqWallpaperConcealer.Constructor",
                          nullptr);
    shared.mconcealmentActive = userDefault(kConcealmentKey);
    shared.forwardingMap = rendo::New<bridge::NSObjectToRendoMap>();
}

VqWallpaperConcealer::VqWallpaperConcealer() {
    if (!concealerShared().isConfigured)
        configureClass();
}

VqWallpaperConcealer::~VqWallpaperConcealer() {
    if (mToolbarBackgroundView) {
        objc::send<void>(objc::toId(mToolbarBackgroundView), "removeFromSuperviewWithoutNeedingDisplay"_sel);
        mToolbarBackgroundView = 0;
    }
}

// Registration needs a reference to this concealer, which exists once construction is over.
void VqWallpaperConcealer::onOpen() {
    auto self = std::static_pointer_cast<VqWallpaperConcealer>(shared_from_this());
    m_registeredWindow = objc::toInteger(nativeWindow());
    concealerShared().forwardingMap->registerObject(m_registeredWindow, rendo::New<rendo::WeakRef>(self));
    vqNotificationCenter::listen(self, { "app.appearanceChanged" });
    Control::onOpen();
}

void VqWallpaperConcealer::onClose() {
    if (m_registeredWindow)
        concealerShared().forwardingMap->unregister(m_registeredWindow);
    m_registeredWindow = 0;
    vqNotificationCenter::stopListening(std::static_pointer_cast<VqWallpaperConcealer>(shared_from_this()));
    Control::onClose();
}

id VqWallpaperConcealer::nativeWindow() const {
    rendo::Ref<rendo::Window> window = TrueWindow();
    return window ? objc::toId(window->Handle()) : nil;
}

bool VqWallpaperConcealer::concealmentActive() {
    return concealerShared().mconcealmentActive;
}

// Before any concealer exists there is no registry: the value is stored and written only.
void VqWallpaperConcealer::setConcealmentActive(bool active) {
    ConcealerShared& shared = concealerShared();
    if (active == shared.mconcealmentActive)
        return;
    shared.mconcealmentActive = active;
    objc::send<void>(Foundation::NSUserDefaultsStandard(), "setBool:forKey:"_sel, BOOL(active),
                     Foundation::NSString(kConcealmentKey));
    if (!shared.forwardingMap)
        return;
    for (const auto& entry : std::vector(shared.forwardingMap->map()))
        if (auto concealer = liveConcealer(rendo::Cast<rendo::WeakRef>(entry->Right())))
            concealer->update();
}

void VqWallpaperConcealer::setForceForThisWindow(bool force) {
    if (force == mForceWallpaperConcealment)
        return;
    mForceWallpaperConcealment = force;
    if (id window = nativeWindow())
        KIVO::NSViewInvalidate(objc::send<id>(window, "contentView"_sel));
}

std::int64_t VqWallpaperConcealer::toolbarBackground(bool create) {
    if (mToolbarBackgroundView)
        return mToolbarBackgroundView;
    id window = nativeWindow();
    if (!objc::send<BOOL>(window, "isKindOfClass:"_sel, AppKit::NSWindowClass()))
        return 0;
    if (!create || !KIVO::operatingSystemisAtLeastBigSur ||
        objc::send<BOOL>(window, "titlebarAppearsTransparent"_sel))
        return 0;
    id views = objc::send<id>(objc::send<id>(objc::send<id>(window, "contentView"_sel), "superview"_sel),
                              "subviews"_sel);
    Class effectClass = NSClassFromString("NSVisualEffectView");
    Class containerClass = NSClassFromString("NSTitlebarContainerView");
    Class titlebarClass = NSClassFromString("NSTitlebarView");
    id found = nil;
    for (int pass = 0; pass < 3; ++pass) {
        const NSUInteger count = objc::send<NSUInteger>(views, "count"_sel);
        for (NSUInteger index = 0; index < count; ++index) {
            id view = objc::send<id>(views, "objectAtIndex:"_sel, index);
            if (pass > 0 && objc::send<BOOL>(view, "isKindOfClass:"_sel, effectClass)) {
                found = view;
            } else if (objc::send<BOOL>(view, "isKindOfClass:"_sel, containerClass) ||
                       objc::send<BOOL>(view, "isKindOfClass:"_sel, titlebarClass)) {
                views = objc::send<id>(view, "subviews"_sel);
                break;
            }
        }
    }
    if (!found) {
        rendo::System::DebugLog("VqWallpaperConcealer.toolbarBackground Unable to find the "
                                "NSVisualEffectView used by the Toolbar on "
                                "window \"" +
                                Foundation::textOf(objc::send<id>(window, "title"_sel)) + "\".");
        return 0;
    }
    id box = objc::send<id>(objc::send<id>(NSClassFromString("NSBox"), "alloc"_sel), "initWithFrame:"_sel,
                            objc::send<Foundation::NSRect>(found, "frame"_sel));
    mToolbarBackgroundView = objc::toInteger(box);
    objc::send<void>(objc::send<id>(found, "superview"_sel), "addSubview:positioned:relativeTo:"_sel, box,
                     NSWindowBelow, found);
    objc::send<void>(box, "setAutoresizingMask:"_sel,
                     NSViewWidthSizable | NSViewMinYMargin | NSViewHeightSizable);
    objc::send<void>(box, "setBoxType:"_sel, NSInteger(4));
    objc::send<void>(box, "setBorderWidth:"_sel, 0.0);
    objc::send<id>(box, "autorelease"_sel);
    return mToolbarBackgroundView;
}

void VqWallpaperConcealer::update() {
    if (!KIVO::operatingSystemisAtLeastBigSur || disable)
        return;
    id window = nativeWindow();
    if (!objc::send<BOOL>(window, "isKindOfClass:"_sel, AppKit::NSWindowClass()))
        return;
    const ConcealerShared& shared = concealerShared();
    const bool condition = shared.mconcealmentActive && !userDefault("AppleReduceDesktopTinting") &&
                           objc::send<BOOL>(window, "isMainWindow"_sel);
    blockWallpaperTinting = condition || mForceWallpaperConcealment;
    if (!mToolbarBackgroundView)
        toolbarBackground(true);
    id appearance = objc::send<id>(window, "performSelector:"_sel, KIVO::appearanceFunctionSelector);
    const bool dark =
        Foundation::textOf(objc::send<id>(appearance, "name"_sel)).str().find("Dark") != std::string::npos;
    const std::int64_t windowColor =
        dark ? shared.colorWindowBackgroundDark : shared.colorWindowBackgroundLight;
    objc::send<void>(window, "setBackgroundColor:"_sel,
                     blockWallpaperTinting ? objc::toId(windowColor) : nil);
    preferredToolbarNSColor = !blockWallpaperTinting ? 0
                              : dark                 ? shared.colorToolbarBackgroundDark
                                                     : shared.colorToolbarbackgroundLight;
    if (mToolbarBackgroundView && !mOverrideColor) {
        id box = objc::toId(mToolbarBackgroundView);
        if (bool(objc::send<BOOL>(box, "isHidden"_sel)) == blockWallpaperTinting)
            objc::send<void>(box, "setHidden:"_sel, BOOL(!blockWallpaperTinting));
        if (blockWallpaperTinting)
            objc::send<void>(box, "setFillColor:"_sel, objc::toId(preferredToolbarNSColor));
    }
    onUpdated();
}

void VqWallpaperConcealer::updateInABit() {
    if (KIVO::operatingSystemisAtLeastBigSur)
        rendo::Timer::CallLater(1, std::static_pointer_cast<VqWallpaperConcealer>(shared_from_this()),
                                &VqWallpaperConcealer::update);
}

void VqWallpaperConcealer::notificationReceived(const rendo::String& name, const rendo::Variant&,
                                                const rendo::Variant&) {
    if (name == "app.appearanceChanged")
        update();
}

std::int64_t VqWallpaperConcealer::toolbarBackgroundNSColor() const {
    return mToolbarBackgroundView
               ? objc::toInteger(objc::send<id>(objc::toId(mToolbarBackgroundView), "fillColor"_sel))
               : 0;
}

void VqWallpaperConcealer::setToolbarBackgroundNSColor(std::int64_t color) {
    if (color) {
        if (!mToolbarBackgroundView)
            toolbarBackground(true);
        if (!mToolbarBackgroundView)
            return;
        mOverrideColor = true;
        objc::send<void>(objc::toId(mToolbarBackgroundView), "setFillColor:"_sel, objc::toId(color));
        objc::send<void>(objc::toId(mToolbarBackgroundView), "setHidden:"_sel, NO);
        onUpdated();
        return;
    }
    if (!mToolbarBackgroundView)
        return;
    mOverrideColor = false;
    objc::send<void>(objc::toId(mToolbarBackgroundView), "setFillColor:"_sel, nil);
    objc::send<void>(objc::toId(mToolbarBackgroundView), "setHidden:"_sel, YES);
    auto self = weak_from_this();
    update();
    if (!self.expired())
        onUpdated();
}

// The window's cached registry entry is asked first, then the registry.
void VqWallpaperConcealer::NSNotificationObserverReceivedMessage(id, SEL, id notification) {
    const std::int64_t window = objc::toInteger(objc::send<id>(notification, "object"_sel));
    bridge::NSObjectToRendoMap& map = *concealerShared().forwardingMap;
    rendo::Ref<rendo::WeakRef> ref;
    if (const auto& last = map.lastItem(); last && last->Left().IntegerValue() == window)
        ref = rendo::Cast<rendo::WeakRef>(last->Right());
    if (!ref || !ref->Value())
        ref = map.lookup(window);
    if (auto concealer = liveConcealer(ref))
        concealer->update();
}
