#include "kit/native/VqDestructiveButton.h"

#include "bridge/appkit/AppKitText.h"
#include "bridge/core/FoundationText.h"
#include "bridge/core/OSVersionFlags.h"
#include "bridge/hooks/RendoCanvasDelegates.h"
#include "kit/native/HostedViews.h"
#include "platform/rendo/core/TextFunctions.h"

namespace {

Class s_buttonClass = nullptr;
rendo::Ref<bridge::NSObjectToRendoMap> s_buttonMap;

// NSViewWidthSizable | NSViewHeightSizable | NSViewMinYMargin.
constexpr NSUInteger kButtonResizing = 26;
constexpr NSUInteger kRoundedBezel = 1;
// NSContentsCellMask | NSPushInCellMask: the alternate title shows, and the bezel pushes in.
constexpr NSInteger kHighlightContentsAndPushIn = 3;
constexpr NSInteger kCentredText = 2;
constexpr NSInteger kRolloverEffect = 4;

id appKitClass(const char* name) {
    return reinterpret_cast<id>(NSClassFromString(name));
}

id attributedText(const rendo::String& text, id attributes) {
    id string = objc::send<id>(objc::send<id>(appKitClass("NSAttributedString"), "alloc"_sel),
                               "initWithString:attributes:"_sel, Foundation::NSString(text), attributes);
    return objc::send<id>(string, "autorelease"_sel);
}

} // namespace

VqDestructiveButton::VqDestructiveButton() {
    Paint.keep();
    Close.keep();
}

const rendo::Ref<bridge::NSObjectToRendoMap>& VqDestructiveButton::forwardingMap() {
    return s_buttonMap;
}

void VqDestructiveButton::makeRuntimeClass() {
    s_buttonClass = KIVO::hosted::makeRuntimeClass("NSButton", "VqDestructiveButton");
    class_addMethod(s_buttonClass, NSSelectorFromString("action:"), &handleAction, "v@:@");
    class_replaceMethod(s_buttonClass, NSSelectorFromString("wantsDefaultClipping"),
                        &handle_wantsDefaultClipping, "B@:");
    s_buttonMap = rendo::New<bridge::NSObjectToRendoMap>();
}

void VqDestructiveButton::onOpen() {
    setTransparent(true);
    auto self = std::dynamic_pointer_cast<VqDestructiveButton>(shared_from_this());
    vqNotificationCenter::listen(self, { "app.appearanceChanged" });
    RendoCanvasDelegates::registerDelegateForCanvas(self, self);
    if (!s_buttonClass)
        makeRuntimeClass();
    m_button = KIVO::hosted::makeView(s_buttonClass,
                                      Foundation::NSMakeRect(-6, -5, Width() + 12.0, Height() + 10.0));
    objc::send<void>(m_button, "setAutoresizingMask:"_sel, kButtonResizing);
    // An enabled state set before Open reaches the native button too.
    KIVO::hosted::setHostedEnabled(m_button, Enabled());
    objc::send<void>(nativeView(), "addSubview:"_sel, m_button);
    // The canvas's view holds the button from here on.
    objc_release(m_button);
    objc::send<void>(m_button, "setBezelStyle:"_sel, kRoundedBezel);
    objc::send<void>(objc::send<id>(m_button, "cell"_sel), "setHighlightsBy:"_sel,
                     kHighlightContentsAndPushIn);
    objc::send<void>(m_button, "setAction:"_sel, NSSelectorFromString("action:"));
    objc::send<void>(m_button, "setTarget:"_sel, m_button);
    if (!m_caption.IsEmpty())
        updateCaption();
    KIVO::hosted::registerReceivers(*s_buttonMap, self, { m_button });
    rendo::Control::onOpen();
}

// The button's entry goes with it: the shared map would otherwise keep one for every button a
// page ever opened.
void VqDestructiveButton::onClose() {
    if (m_button)
        s_buttonMap->unregister(objc::toInteger(m_button));
    auto self = std::dynamic_pointer_cast<VqDestructiveButton>(shared_from_this());
    vqNotificationCenter::stopListening(self);
    RendoCanvasDelegates::unregisterCanvas(self);
    rendo::Control::onClose();
}

void VqDestructiveButton::setCaption(const rendo::String& caption) {
    m_caption = caption;
    updateCaption();
}

void VqDestructiveButton::enabledChanged(bool enabled) {
    KIVO::hosted::setHostedEnabled(m_button, enabled);
}

void VqDestructiveButton::updateCaption() {
    if (!m_button)
        return;
    id attributes =
        objc::send<id>(appKitClass("NSMutableDictionary"), "dictionaryWithCapacity:"_sel, NSUInteger(2));
    id fontClass = appKitClass("NSFont");
    id font = objc::send<id>(fontClass, "systemFontOfSize:weight:"_sel,
                             objc::send<double>(fontClass, "systemFontSize"_sel),
                             AppKit::NSFontWeight("NSFontWeightRegular"));
    objc::send<void>(attributes, "setObject:forKey:"_sel, font, Foundation::NSString("NSFont"));
    id paragraph = objc::send<id>(
        objc::send<id>(appKitClass("NSParagraphStyle"), "defaultParagraphStyle"_sel), "mutableCopy"_sel);
    objc::send<void>(paragraph, "setAlignment:"_sel, kCentredText);
    objc::send<void>(attributes, "setObject:forKey:"_sel, paragraph,
                     Foundation::NSString("NSParagraphStyle"));
    objc::send<void>(paragraph, "release"_sel);

    const bool dark = KIVO::operatingSystemisAtLeastMojave &&
                      rendo::InStr(Foundation::textOf(objc::send<id>(
                                       objc::send<id>(nativeView(), "effectiveAppearance"_sel), "name"_sel)),
                                   "Dark") > 0;
    id red = objc::send<id>(appKitClass("NSColor"), "systemRedColor"_sel);
    if (dark)
        red = objc::send<id>(red, "colorWithSystemEffect:"_sel, kRolloverEffect);
    objc::send<void>(attributes, "setObject:forKey:"_sel, red, Foundation::NSString("NSColor"));
    objc::send<void>(m_button, "setAttributedTitle:"_sel, attributedText(m_caption, attributes));
    objc::send<void>(attributes, "setObject:forKey:"_sel,
                     objc::send<id>(appKitClass("NSColor"), "alternateSelectedControlTextColor"_sel),
                     Foundation::NSString("NSColor"));
    objc::send<void>(m_button, "setAttributedAlternateTitle:"_sel, attributedText(m_caption, attributes));
}

void VqDestructiveButton::notificationReceived(const rendo::String& name, const rendo::Variant&,
                                               const rendo::Variant&) {
    if (name == "app.appearanceChanged")
        updateCaption();
}

void VqDestructiveButton::handleAction(id receiver, SEL, id) {
    if (auto control = KIVO::hosted::controlFor<VqDestructiveButton>(s_buttonMap, receiver))
        control->onAction();
}

BOOL VqDestructiveButton::handle_wantsDefaultClipping(id, SEL) {
    return NO;
}
