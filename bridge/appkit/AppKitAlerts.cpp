#include "bridge/appkit/AppKitAlerts.h"

#include "bridge/core/FoundationText.h"
#include "platform/rendo/core/ObjCBlock.h"

namespace AppKit {

namespace {

// NSAlertStyle values.
constexpr NSInteger kInformationalStyle = 1;
constexpr NSInteger kCriticalStyle = 2;

template <typename T> const T& require(const rendo::Ref<T>& object, const char* what) {
    if (!object)
        throw rendo::NilObjectException(std::string("The ") + what + " is Nil.");
    return *object;
}

void addButton(id alert, const rendo::MessageDialogButton& button) {
    id native = objc::send<id>(alert, "addButtonWithTitle:"_sel, Foundation::NSString(button.Caption()));
    objc::send<void>(native, "setHidden:"_sel, BOOL(!button.Visible()));
}

void applyStyle(id alert, rendo::MessageDialog::IconTypes icon) {
    if (icon == rendo::MessageDialog::IconTypes::Caution)
        objc::send<void>(alert, "setAlertStyle:"_sel, kCriticalStyle);
    else if (icon == rendo::MessageDialog::IconTypes::Note)
        objc::send<void>(alert, "setAlertStyle:"_sel, kInformationalStyle);
}

// Holds the handler for the block, which AppKit calls with a plain integer.
class ResponseForwarder : public rendo::Object {
public:
    explicit ResponseForwarder(NSAlert_completionHandler handler)
        : m_handler(std::move(handler)) {}
    void deliver(NSInteger response) { m_handler(NSModalResponse(response)); }

private:
    NSAlert_completionHandler m_handler;
};

} // namespace

id NSAlert_fromMessageDialog(const rendo::Ref<rendo::MessageDialog>& dialog) {
    const rendo::MessageDialog& source = require(dialog, "dialog");
    id alert =
        objc::send<id>(objc::send<id>(objc::send<id>(NSClassFromString("NSAlert"), "alloc"_sel), "init"_sel),
                       "autorelease"_sel);
    objc::send<void>(alert, "setMessageText:"_sel, Foundation::NSString(source.Message()));
    objc::send<void>(alert, "setInformativeText:"_sel, Foundation::NSString(source.Explanation()));
    for (const auto* button :
         { &source.ActionButton(), &source.CancelButton(), &source.AlternateActionButton() })
        addButton(alert, **button);
    applyStyle(alert, source.IconType());
    return alert;
}

void NSAlert_beginSheetModalForWindow(id alert, const rendo::Ref<rendo::Window>& window,
                                      const NSAlert_completionHandler& handler) {
    const std::int64_t parent = require(window, "window").Handle();
    if (!handler)
        throw rendo::NilObjectException("The completion handler is Nil.");
    auto forwarder = rendo::New<ResponseForwarder>(handler);
    const auto block = rendo::New<rendo::ObjCBlock>(
        rendo::Delegate<void(NSInteger)>::Bind(forwarder, &ResponseForwarder::deliver));
    objc::send<void>(alert, "beginSheetModalForWindow:completionHandler:"_sel, objc::toId(parent),
                     block->Handle());
}

rendo::Ref<rendo::MessageDialogButton>
buttonForNSModalResponse(const rendo::Ref<rendo::MessageDialog>& dialog, NSModalResponse response) {
    switch (response) {
    case NSModalResponse::FirstButton:
        return require(dialog, "dialog").ActionButton();
    case NSModalResponse::SecondButton:
        return require(dialog, "dialog").CancelButton();
    case NSModalResponse::ThirdButton:
        return require(dialog, "dialog").AlternateActionButton();
    }
    return nullptr;
}

} // namespace AppKit
