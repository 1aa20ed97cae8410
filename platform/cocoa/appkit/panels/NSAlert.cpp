// NSAlert: a message with buttons on a QMessageBox, run app-modal (runModal) or as a sheet of a
// window (beginSheetModalForWindow:completionHandler:). Responses are 1000 + the button's index.

#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/cocoa/appkit/panels/AlertButton.h"
#include "platform/cocoa/appkit/panels/AlertDialog.h"
#include "platform/cocoa/appkit/panels/PanelCompletion.h"
#include "platform/cocoa/appkit/panels/PanelDriver.h"
#include "platform/cocoa/appkit/panels/PanelPresenter.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/foundation/FoundationSupport.h"
#include "platform/cocoa/foundation/NSArray.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/objc/ObjC.h"

#include <QMessageBox>

#include <memory>
#include <vector>

namespace cocoa::appkit {

namespace {

struct AlertIvars {
    Retained messageText, informativeText, icon, accessoryView, suppressionButton, window;
    std::vector<Retained> buttons;
    NSInteger style { Warning };
    bool showsSuppressionButton { false };
};

objc::Ivars<AlertIvars> s_alert;

id suppressionButton(id self, SEL) {
    AlertIvars& data = s_alert(self);
    if (!data.suppressionButton)
        data.suppressionButton = Retained::adopt(makeAlertButton("Do not show this message again", 0));
    return data.suppressionButton.get();
}

AlertContent contentOf(id alert) {
    const AlertIvars& data = s_alert(alert);
    AlertContent content;
    content.message = toStdString(data.messageText.get());
    content.informative = toStdString(data.informativeText.get());
    content.style = data.style;
    content.icon = data.icon.get();
    content.accessoryView = data.accessoryView.get();
    for (const Retained& button : data.buttons)
        content.buttons.push_back(button.get());
    if (data.showsSuppressionButton)
        content.suppression = suppressionButton(alert, nullptr);
    return content;
}

PanelRequest requestOf(const AlertContent& content, bool sheet) {
    PanelRequest request {
        .kind = PanelKind::Alert, .title = content.message, .message = content.informative, .sheet = sheet
    };
    for (id button : content.buttons) {
        request.buttons.push_back(alertButtonTitle(button));
        request.alertButtons.push_back({ .title = alertButtonTitle(button),
                                         .keyEquivalent = alertButtonKeyEquivalent(button),
                                         .modifierMask = alertButtonModifierMask(button),
                                         .hidden = alertButtonIsHidden(button),
                                         .destructive = alertButtonIsDestructive(button) });
    }
    request.alertStyle = content.style;
    if (content.suppression) {
        request.suppressionTitle = alertButtonTitle(content.suppression);
        request.suppressionChecked = alertButtonIsOn(content.suppression);
    }
    return request;
}

// The driver's answer, with the suppression check box as the person left it.
NSInteger driverResponse(const PanelDriver& driver, const AlertContent& content, bool sheet) {
    const PanelAnswer answer = driver(requestOf(content, sheet));
    if (content.suppression && answer.suppressionChecked)
        setAlertButtonState(content.suppression, *answer.suppressionChecked);
    return answer.response;
}

// An alert given no button shows one "OK", as AppKit's does.
void ensureButton(id self) {
    if (s_alert(self).buttons.empty())
        objc::send<id>(self, "addButtonWithTitle:"_sel, makeNSString("OK"));
}

NSInteger runAlertModal(id self, SEL) {
    ensureButton(self);
    const AlertContent content = contentOf(self);
    if (PanelDriver driver = panelDriver())
        return driverResponse(driver, content, false);
    std::unique_ptr<QMessageBox> box(makeAlertBox(content, nullptr));
    box->exec();
    return alertResponse(*box, content);
}

// The window the alert would show in; made on first request, as callers only inspect it.
id ensureWindow(id self, SEL) {
    AlertIvars& data = s_alert(self);
    if (!data.window)
        data.window = Retained::adopt(objc::send<id>(
            objc::send<id>(reinterpret_cast<id>(objc_getClass("NSWindow")), "alloc"_sel), "init"_sel));
    return data.window.get();
}

void beginAlertSheet(id self, SEL, id window, id handler) {
    QWidget* parent = window ? widgetOfWindow(window) : nullptr;
    ensureButton(self);
    const AlertContent content = contentOf(self);
    auto completion = std::make_shared<PanelCompletion>(self, handler);
    if (PanelDriver driver = panelDriver())
        return deliverLater(completion, driverResponse(driver, content, true));
    QMessageBox* box = makeAlertBox(content, parent);
    if (window)
        placeAsSheet(*box, window, ensureWindow(self, nullptr));
    presentWindowModal(box, completion, [content](QDialog& dialog) {
        return alertResponse(static_cast<QMessageBox&>(dialog), content);
    });
}

id addButtonWithTitle(id self, SEL cmd, id title) {
    cocoa::requireArgument(title, self, cmd);
    AlertIvars& data = s_alert(self);
    const auto tag = NSAlertFirstButtonReturn + NSInteger(data.buttons.size());
    data.buttons.push_back(Retained::adopt(makeAlertButton(toStdString(title), tag)));
    // The first button answers Return, a "Cancel" button Escape and a "Don't Save" button
    // Command-D, as AppKit assigns them.
    id button = data.buttons.back().get();
    const std::string text = toStdString(title);
    if (data.buttons.size() == 1)
        objc::send<void>(button, "setKeyEquivalent:"_sel, makeNSString("\r"));
    else if (text == "Cancel")
        objc::send<void>(button, "setKeyEquivalent:"_sel, makeNSString("\033"));
    else if (text == "Don't Save" || text == "Don\u2019t Save") {
        objc::send<void>(button, "setKeyEquivalent:"_sel, makeNSString("d"));
        objc::send<void>(button, "setKeyEquivalentModifierMask:"_sel, NSEventModifierFlagCommand);
    }
    return button;
}

id buttons(id self, SEL) {
    std::vector<id> objects;
    for (const Retained& button : s_alert(self).buttons)
        objects.push_back(button.get());
    return makeNSArray(objects);
}

void setAlertStyle(id self, SEL cmd, NSInteger style) {
    if (style < Warning || style > Critical)
        cocoa::raiseInMethod(objc::kInvalidArgumentException, self, cmd, "unknown alert style");
    s_alert(self).style = style;
}

void addTextProperties(objc::ClassBuilder& builder) {
    builder.method("messageText", [](id self, SEL) { return s_alert(self).messageText.get(); })
        .method("setMessageText:",
                [](id self, SEL, id text) { s_alert(self).messageText = Retained::copyOf(text); })
        .method("informativeText", [](id self, SEL) { return s_alert(self).informativeText.get(); })
        .method("setInformativeText:",
                [](id self, SEL, id text) { s_alert(self).informativeText = Retained::copyOf(text); });
}

void addAppearanceProperties(objc::ClassBuilder& builder) {
    builder.method("alertStyle", [](id self, SEL) { return s_alert(self).style; })
        .method("setAlertStyle:", &setAlertStyle)
        .method("icon", [](id self, SEL) { return s_alert(self).icon.get(); })
        .method("setIcon:", [](id self, SEL, id icon) { s_alert(self).icon = Retained(icon); })
        .method("showsSuppressionButton",
                [](id self, SEL) { return BOOL(s_alert(self).showsSuppressionButton); })
        .method("setShowsSuppressionButton:",
                [](id self, SEL, BOOL shows) { s_alert(self).showsSuppressionButton = shows; })
        .method("suppressionButton", &suppressionButton)
        .method("accessoryView", [](id self, SEL) { return s_alert(self).accessoryView.get(); })
        .method("setAccessoryView:",
                [](id self, SEL, id view) { s_alert(self).accessoryView = Retained(view); })
        .method("window", &ensureWindow)
        .method("layout", [](id, SEL) {});
}

void registerAlert() {
    objc::ClassBuilder builder("NSAlert", "NSObject");
    builder.storage(s_alert)
        .method("addButtonWithTitle:", &addButtonWithTitle)
        .method("buttons", &buttons)
        .method("runModal", &runAlertModal)
        .method("beginSheetModalForWindow:completionHandler:", &beginAlertSheet);
    addTextProperties(builder);
    addAppearanceProperties(builder);
    builder.registerClass();
}

objc::ClassLoader s_nsAlertLoader { objc::LoadOrder::Late, &registerAlert };

} // namespace

} // namespace cocoa::appkit
