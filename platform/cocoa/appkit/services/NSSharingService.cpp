#include "platform/cocoa/appkit/services/NSSharingService.h"

#include "platform/cocoa/appkit/services/DesktopEntries.h"
#include "platform/cocoa/appkit/services/DesktopLauncher.h"
#include "platform/cocoa/appkit/services/IconImages.h"
#include "platform/cocoa/foundation/NSArray.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/cocoa/foundation/system/detail/FileErrors.h"
#include "platform/cocoa/foundation/system/detail/FileURL.h"
#include "platform/objc/ObjC.h"

#include <QMimeDatabase>
#include <QUrl>

#include <optional>

namespace cocoa::services {

namespace {

struct ServiceIvars {
    std::optional<DesktopEntry> application;
    Retained title, image, alternateImage, handler, menuItemTitle, subject, recipients;
    // Not retained, as AppKit's delegates are not.
    id delegate { nil };
};

objc::Ivars<ServiceIvars> s_service;

// What an item is to the applications: the argument it is given and the type they must take.
struct SharedItem {
    QString argument;
    QString mimeType;
};

std::optional<SharedItem> sharedItem(id item) {
    if (!item || !objc::send<BOOL>(item, "isKindOfClass:"_sel, objc_getClass("NSURL")))
        return std::nullopt;
    if (QString path = detail::filePathOf(item); !path.isEmpty())
        return SharedItem { path, QMimeDatabase().mimeTypeForFile(path).name() };
    QUrl url(toQString(objc::send<id>(item, "absoluteString"_sel)));
    if (!url.isValid() || url.scheme().isEmpty())
        return std::nullopt;
    return SharedItem { url.toString(QUrl::FullyEncoded),
                        QStringLiteral("x-scheme-handler/") + url.scheme() };
}

// Every item, or nothing when one of them cannot be shared.
std::optional<std::vector<SharedItem>> sharedItems(id items) {
    std::vector<SharedItem> shared;
    for (NSUInteger i = 0, count = objc::send<NSUInteger>(items, "count"_sel); i < count; ++i) {
        std::optional<SharedItem> item = sharedItem(objc::send<id>(items, "objectAtIndex:"_sel, i));
        if (!item)
            return std::nullopt;
        shared.push_back(*item);
    }
    if (shared.empty())
        return std::nullopt;
    return shared;
}

bool opensAll(const DesktopEntry& application, const std::vector<SharedItem>& items) {
    return std::ranges::all_of(items, [&](const SharedItem& item) {
        std::vector<DesktopEntry> openers = applicationsForMIMEType(item.mimeType);
        return std::ranges::any_of(openers,
                                   [&](const DesktopEntry& opener) { return opener.id == application.id; });
    });
}

id newService(id cls, DesktopEntry application) {
    id service = objc::send<id>(objc::send<id>(cls, "alloc"_sel), "init"_sel);
    s_service(service).application = std::move(application);
    return objc_autorelease(service);
}

Class serviceClass() {
    return objc_getClass("NSSharingService");
}

BOOL canPerform(id self, SEL, id items) {
    const ServiceIvars& service = s_service(self);
    if (!service.application)
        return YES;
    std::optional<std::vector<SharedItem>> shared = sharedItems(items);
    return shared && opensAll(*service.application, *shared);
}

bool launch(const DesktopEntry& application, const std::vector<SharedItem>& items) {
    QStringList arguments;
    for (const SharedItem& item : items)
        arguments << item.argument;
    const std::vector<QStringList> commands = commandsFor(application, arguments);
    bool started = !commands.empty();
    for (const QStringList& command : commands)
        started = startProgram(command) && started;
    return started;
}

void tellDelegate(id self, const char* selector, id items, id error = nil) {
    id delegate = s_service(self).delegate;
    if (!objc::responds(delegate, selector))
        return;
    if (error)
        objc::send<void>(delegate, selector, self, items, error);
    else
        objc::send<void>(delegate, selector, self, items);
}

void perform(id self, SEL cmd, id items) {
    const ServiceIvars& service = s_service(self);
    tellDelegate(self, "sharingService:willShareItems:", items);
    if (!service.application) {
        objc::invokeBlock<void>(service.handler.get());
        tellDelegate(self, "sharingService:didShareItems:", items);
        return;
    }
    std::optional<std::vector<SharedItem>> shared = sharedItems(items);
    if (shared && canPerform(self, cmd, items) && launch(*service.application, *shared)) {
        tellDelegate(self, "sharingService:didShareItems:", items);
        return;
    }
    id error =
        objc::send<id>(reinterpret_cast<id>(objc_getClass("NSError")), "errorWithDomain:code:userInfo:"_sel,
                       makeNSString("NSCocoaErrorDomain"), detail::NSFeatureUnsupportedError, nil);
    tellDelegate(self, "sharingService:didFailToShareItems:error:", items, error);
}

id initCustom(id self, SEL, id title, id image, id alternateImage, id handler) {
    ServiceIvars& service = s_service(self);
    service.title = Retained::copyOf(title);
    service.image = Retained(image);
    service.alternateImage = Retained(alternateImage);
    service.handler = Retained::copyOf(handler);
    return self;
}

id title(id self, SEL) {
    const ServiceIvars& service = s_service(self);
    return service.application ? fromQString(service.application->name) : service.title.get();
}

id image(id self, SEL) {
    const ServiceIvars& service = s_service(self);
    return service.application ? makeIconImage(sharingServiceIcon(self)) : service.image.get();
}

void addStoredProperties(objc::ClassBuilder& builder) {
    builder
        .method("menuItemTitle",
                [](id self, SEL) {
                    return s_service(self).menuItemTitle ? s_service(self).menuItemTitle.get()
                                                         : title(self, nullptr);
                })
        .method("setMenuItemTitle:",
                [](id self, SEL, id text) { s_service(self).menuItemTitle = Retained::copyOf(text); })
        .method("subject", [](id self, SEL) { return s_service(self).subject.get(); })
        .method("setSubject:",
                [](id self, SEL, id text) { s_service(self).subject = Retained::copyOf(text); })
        .method("recipients", [](id self, SEL) { return s_service(self).recipients.get(); })
        .method("setRecipients:",
                [](id self, SEL, id list) { s_service(self).recipients = Retained::copyOf(list); })
        .method("delegate", [](id self, SEL) { return s_service(self).delegate; })
        .method("setDelegate:", [](id self, SEL, id delegate) { s_service(self).delegate = delegate; })
        .method("alternateImage", [](id self, SEL) { return s_service(self).alternateImage.get(); });
}

void registerSharingService() {
    objc::ClassBuilder builder("NSSharingService", "NSObject");
    builder.storage(s_service)
        .classMethod("sharingServicesForItems:",
                     [](id, SEL, id items) { return sharingServicesForItems(items); })
        .classMethod("sharingServiceNamed:",
                     [](id cls, SEL, id name) -> id {
                         std::optional<DesktopEntry> application = applicationWithId(toQString(name));
                         return application ? newService(cls, *application) : nil;
                     })
        .method("initWithTitle:image:alternateImage:handler:", &initCustom)
        .method("title", &title)
        .method("image", &image)
        .method("canPerformWithItems:", &canPerform)
        .method("performWithItems:", &perform);
    addStoredProperties(builder);
    builder.registerClass();
}

objc::ClassLoader s_nsSharingServiceLoader { objc::LoadOrder::Late, &registerSharingService };

} // namespace

id sharingServicesForItems(id items) {
    std::vector<id> services;
    if (std::optional<std::vector<SharedItem>> shared = sharedItems(items))
        for (DesktopEntry& application : applicationsForMIMEType(shared->front().mimeType))
            if (opensAll(application, *shared))
                services.push_back(newService(reinterpret_cast<id>(serviceClass()), std::move(application)));
    return makeNSArray(services);
}

QIcon sharingServiceIcon(id service) {
    const ServiceIvars& ivars = s_service(service);
    return ivars.application ? namedIcon(ivars.application->icon) : QIcon();
}

} // namespace cocoa::services
