// NSSharingServicePicker: a menu of the sharing services for its items, popped up below the
// rectangle of a view it is shown for. Choosing one tells the delegate and performs the service;
// closing the menu without a choice tells the delegate with nil.

#include "platform/cocoa/appkit/services/NSSharingService.h"
#include "platform/cocoa/appkit/windows/Screens.h"
#include "platform/cocoa/foundation/NSGeometry.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/objc/ObjC.h"

#include <QMenu>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace cocoa::services {

namespace {

struct PickerIvars {
    Retained items;
    id delegate { nil };
    QPointer<QMenu> menu;
};

objc::Ivars<PickerIvars> s_picker;

id servicesFor(id self) {
    id items = s_picker(self).items.get();
    id proposed = sharingServicesForItems(items);
    const char* ask = "sharingServicePicker:sharingServicesForItems:proposedSharingServices:";
    return objc::responds(s_picker(self).delegate, ask)
               ? objc::send<id>(s_picker(self).delegate, ask, self, items, proposed)
               : proposed;
}

void choose(id self, id service) {
    const char* tell = "sharingServicePicker:didChooseSharingService:";
    if (objc::responds(s_picker(self).delegate, tell))
        objc::send<void>(s_picker(self).delegate, tell, self, service);
    if (!service)
        return;
    const char* ask = "sharingServicePicker:delegateForSharingService:";
    if (objc::responds(s_picker(self).delegate, ask))
        objc::send<void>(service, "setDelegate:"_sel,
                         objc::send<id>(s_picker(self).delegate, ask, self, service));
    objc::send<void>(service, "performWithItems:"_sel, s_picker(self).items.get());
}

// Where the view's rectangle is on the desktop, in Qt's global coordinates.
QRectF globalRect(id view, NSRect rect) {
    NSRect inWindow = objc::send<NSRect>(view, "convertRect:toView:"_sel, rect, nil);
    id window = objc::send<id>(view, "window"_sel);
    return fromScreenRect(window ? objc::send<NSRect>(window, "convertRectToScreen:"_sel, inWindow)
                                 : inWindow);
}

void addService(id self, QMenu& menu, const Retained& service, std::shared_ptr<bool> chosen) {
    QAction* action = menu.addAction(sharingServiceIcon(service.get()),
                                     toQString(objc::send<id>(service.get(), "menuItemTitle"_sel)));
    QObject::connect(action, &QAction::triggered, [self, service, chosen] {
        *chosen = true;
        choose(self, service.get());
    });
}

void showPicker(id self, SEL, NSRect rect, id view, NSUInteger) {
    PickerIvars& picker = s_picker(self);
    if (picker.menu)
        picker.menu->close();
    auto* menu = new QMenu;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    picker.menu = menu;
    auto chosen = std::make_shared<bool>(false);
    id services = servicesFor(self);
    for (NSUInteger i = 0, count = objc::send<NSUInteger>(services, "count"_sel); i < count; ++i)
        addService(self, *menu, Retained(objc::send<id>(services, "objectAtIndex:"_sel, i)), chosen);
    // The menu hides before its chosen action fires, so whether nothing was chosen is known only
    // on the next turn of the loop. The picker is kept until then.
    Retained keep(self);
    QObject::connect(menu, &QMenu::aboutToHide, [keep, chosen] {
        QTimer::singleShot(0, [keep, chosen] {
            if (!*chosen)
                choose(keep.get(), nil);
        });
    });
    menu->popup(globalRect(view, rect).bottomLeft().toPoint());
}

id initWithItems(id self, SEL, id items) {
    s_picker(self).items = Retained::copyOf(items);
    return self;
}

void registerSharingServicePicker() {
    objc::ClassBuilder("NSSharingServicePicker", "NSObject")
        .storage(s_picker)
        .method("initWithItems:", &initWithItems)
        .method("delegate", [](id self, SEL) { return s_picker(self).delegate; })
        .method("setDelegate:", [](id self, SEL, id delegate) { s_picker(self).delegate = delegate; })
        .method("showRelativeToRect:ofView:preferredEdge:", &showPicker)
        .method("close",
                [](id self, SEL) {
                    if (QMenu* menu = s_picker(self).menu)
                        menu->close();
                })
        .registerClass();
}

objc::ClassLoader s_nsSharingServicePickerLoader { objc::LoadOrder::Late, &registerSharingServicePicker };

} // namespace

} // namespace cocoa::services
