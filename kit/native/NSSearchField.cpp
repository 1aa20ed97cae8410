#include "kit/native/NSSearchField.h"

#include "bridge/core/FoundationText.h"
#include "kit/native/HostedViews.h"
#include "platform/rendo/core/TextFunctions.h"
#include "platform/rendo/ui/Window.h"

namespace KIVO {

namespace {

Class s_delegateClass = nullptr;
Class s_fieldClass = nullptr;
rendo::Ref<bridge::NSObjectToRendoMap> s_searchMap;

// NSViewWidthSizable: the field follows the canvas's width; its height stays.
constexpr NSUInteger kFieldResizing = 2;

struct SearchFlags {
    BOOL sendsWholeSearchString;
    BOOL sendsSearchStringImmediately;
};

constexpr SearchFlags kSearchFlags[] = { { NO, YES }, { NO, NO }, { YES, YES } };

} // namespace

NSSearchField::NSSearchField() {
    Close.keep();
    GotFocus.keep();
}

// The field may have left the canvas's view for a toolbar: the control keeps its own hold on it
// until it goes. A control let go while open (its window still open when the application ends)
// lets its delegate go too.
NSSearchField::~NSSearchField() {
    releaseDelegate();
    if (m_field)
        objc_release(m_field);
}

const rendo::Ref<bridge::NSObjectToRendoMap>& NSSearchField::forwardingMap() {
    return s_searchMap;
}

void NSSearchField::makeRuntimeClasses() {
    s_delegateClass = KIVO::hosted::makeRuntimeClass("NSObject", "VqSearchFieldDelegate");
    class_addProtocol(s_delegateClass, objc_getProtocol("NSSearchFieldDelegate"));
    class_addMethod(s_delegateClass, NSSelectorFromString("controlTextDidChange:"), &handleTextChanged,
                    "v@:@");
    class_addMethod(s_delegateClass, NSSelectorFromString("action:"), &handleAction, "v@:@");
    s_fieldClass = KIVO::hosted::makeRuntimeClass("NSSearchField", "VqSearchField");
    class_addMethod(s_fieldClass, NSSelectorFromString("allowsVibrancy"), &handleAllowsVibrancy, "b@:");
    class_addMethod(s_fieldClass, NSSelectorFromString("becomeFirstResponder"), &handleFocusChange, "b@:");
    class_addMethod(s_fieldClass, NSSelectorFromString("resignFirstResponder"), &handleFocusChange, "b@:");
    s_searchMap = rendo::New<bridge::NSObjectToRendoMap>();
}

void NSSearchField::onOpen() {
    setTransparent(true);
    if (!s_delegateClass)
        makeRuntimeClasses();
    m_field = KIVO::hosted::makeView(s_fieldClass, Foundation::NSMakeRect(0, 0, Width(), Height()));
    objc::send<void>(m_field, "setWantsLayer:"_sel, YES);
    objc::send<void>(nativeView(), "addSubview:"_sel, m_field);
    objc::send<void>(m_field, "setAutoresizingMask:"_sel, kFieldResizing);
    // The field, not the canvas around it, takes the focus: the window's key view loop goes through it.
    setResponderView(m_field);
    // The canvas is no stop of its own: it would hand the focus to the field wherever a toolbar put
    // it, out of the order the loop reads.
    setTabStop(false);
    // An enabled state set before Open reaches the native field too.
    KIVO::hosted::setHostedEnabled(m_field, Enabled());
    objc::send<void>(objc::send<id>(m_field, "cell"_sel), "setScrollable:"_sel, YES);
    objc::send<void>(objc::send<id>(m_field, "cell"_sel), "setDrawsBackground:"_sel, YES);
    m_delegate =
        objc::send<id>(objc::send<id>(reinterpret_cast<id>(s_delegateClass), "alloc"_sel), "init"_sel);
    objc::send<void>(m_field, "setDelegate:"_sel, m_delegate);
    auto self = shared_from_this();
    KIVO::hosted::registerReceivers(*s_searchMap, self, { m_delegate });
    objc::send<void>(m_field, "setAction:"_sel, NSSelectorFromString("action:"));
    objc::send<void>(m_field, "setTarget:"_sel, m_delegate);
    KIVO::hosted::registerReceivers(*s_searchMap, self, { m_field });
    if (!m_placeholder.IsEmpty()) {
        objc::send<void>(objc::send<id>(m_field, "cell"_sel), "setPlaceholderString:"_sel,
                         Foundation::NSString(m_placeholder));
        objc::send<void>(m_field, "setNeedsLayout:"_sel, YES);
    }
    objc::send<void>(nativeView(), "setAllowsVibrancy:"_sel, YES);
    auto guard = weak_from_this();
    rendo::Control::onOpen();
    if (!guard.expired())
        applySearchAction();
}

// The field keeps its place in the canvas's view.
void NSSearchField::onClose() {
    releaseDelegate();
    rendo::Canvas::onClose();
}

// The field loses its target and delegate first, so it sends nothing to the delegate object released
// here.
void NSSearchField::releaseDelegate() {
    if (!s_searchMap || !m_delegate)
        return;
    s_searchMap->unregister(objc::toInteger(m_delegate));
    s_searchMap->unregister(objc::toInteger(m_field));
    objc::send<void>(m_field, "setTarget:"_sel, id(nil));
    objc::send<void>(m_field, "setDelegate:"_sel, id(nil));
    objc::send<void>(m_delegate, "release"_sel);
    m_delegate = nil;
}

void NSSearchField::onGotFocus() {
    auto window = TrueWindow();
    if (window && window->Handle() != 0 && m_field)
        objc::send<BOOL>(objc::toId(window->Handle()), "makeFirstResponder:"_sel, m_field);
}

rendo::String NSSearchField::stringValue() const {
    return m_field ? Foundation::textOf(objc::send<id>(m_field, "stringValue"_sel)) : rendo::String();
}

void NSSearchField::setStringValue(const rendo::String& value) {
    if (!m_field)
        return;
    objc::send<void>(m_field, "setStringValue:"_sel,
                     rendo::Trim(value).IsEmpty() ? id(nil) : Foundation::NSString(value));
    followAppStoreStyle(hasFocus());
}

void NSSearchField::setSearchAction(std::int64_t action) {
    m_searchAction = action;
    applySearchAction();
}

void NSSearchField::applySearchAction() {
    if (!m_field || m_searchAction < 0 || m_searchAction >= std::int64_t(std::size(kSearchFlags)))
        return;
    const SearchFlags& flags = kSearchFlags[m_searchAction];
    objc::send<void>(m_field, "setSendsWholeSearchString:"_sel, flags.sendsWholeSearchString);
    objc::send<void>(m_field, "setSendsSearchStringImmediately:"_sel, flags.sendsSearchStringImmediately);
}

void NSSearchField::setPlaceholder(const rendo::String& placeholder) {
    m_placeholder = placeholder;
    if (m_field) {
        objc::send<void>(objc::send<id>(m_field, "cell"_sel), "setPlaceholderString:"_sel,
                         Foundation::NSString(placeholder));
        objc::send<void>(m_field, "setNeedsLayout:"_sel, YES);
    }
    Invalidate(true);
}

void NSSearchField::setCentersPlaceholder(bool centers) {
    m_centersPlaceholder = centers;
    if (m_field)
        objc::send<void>(m_field, "setNeedsLayout:"_sel, YES);
}

void NSSearchField::setAppStoreStyle(bool appStoreStyle) {
    m_appStoreStyle = appStoreStyle;
    showAppStoreStyle(hasFocus());
}

bool NSSearchField::hasFocus() const {
    id window = m_field ? objc::send<id>(m_field, "window"_sel) : nil;
    return window && objc::send<id>(window, "firstResponder"_sel) == m_field;
}

void NSSearchField::followAppStoreStyle(bool focused) {
    if (m_appStoreStyle)
        showAppStoreStyle(focused);
}

// A person who clicks into the field, or finds text in it, sees it.
void NSSearchField::showAppStoreStyle(bool focused) {
    if (m_appStoreStyle && !focused && stringValue().IsEmpty()) {
        Invalidate(true);
        objc::send<void>(m_field, "setAlphaValue:"_sel, 0.0);
    } else {
        objc::send<void>(m_field, "setAlphaValue:"_sel, 1.0);
    }
}

void NSSearchField::enabledChanged(bool enabled) {
    KIVO::hosted::setHostedEnabled(m_field, enabled);
}

void NSSearchField::handleTextChanged(id receiver, SEL, id) {
    auto control = KIVO::hosted::controlFor<NSSearchField>(s_searchMap, receiver);
    if (!control)
        return;
    control->followAppStoreStyle(control->hasFocus());
    control->onTextChanged();
}

// The field gains the focus after the window has made it its first responder, and loses it only
// once the resignation has gone through.
BOOL NSSearchField::handleFocusChange(id receiver, SEL selector) {
    objc_super super { receiver, class_getSuperclass(s_fieldClass) };
    const BOOL done = objc_msgSendSuper<BOOL>(&super, selector);
    auto control = KIVO::hosted::controlFor<NSSearchField>(s_searchMap, receiver);
    if (done && control)
        control->followAppStoreStyle(selector == NSSelectorFromString("becomeFirstResponder"));
    return done;
}

void NSSearchField::handleAction(id receiver, SEL, id) {
    if (auto control = KIVO::hosted::controlFor<NSSearchField>(s_searchMap, receiver))
        control->performSearch();
}

BOOL NSSearchField::handleAllowsVibrancy(id, SEL) {
    return YES;
}

} // namespace KIVO
