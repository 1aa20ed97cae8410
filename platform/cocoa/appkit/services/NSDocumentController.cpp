// NSDocumentController: the application's recent documents, kept in the desktop's shared list of
// recently used files (RecentDocuments.h) under the application's name, so the file manager and the
// desktop's "Recent" places show them too.

#include "platform/cocoa/appkit/services/NSRunningApplication.h"
#include "platform/cocoa/appkit/services/RecentDocuments.h"
#include "platform/cocoa/foundation/NSArray.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/system/detail/FileURL.h"
#include "platform/objc/ObjC.h"

#include <QCoreApplication>
#include <QMimeDatabase>

#include <memory>

namespace cocoa::services {

namespace {

constexpr NSUInteger kDefaultRecentDocumentCount = 10;

struct ControllerIvars {
    std::unique_ptr<RecentDocuments> recent;
};

objc::Ivars<ControllerIvars> s_controller;

id s_sharedDocumentController = nil;

RecentDocuments& recentOf(id self) {
    std::unique_ptr<RecentDocuments>& recent = s_controller(self).recent;
    if (!recent) {
        QString name = toQString(objc::send<id>(currentApplication(), "localizedName"_sel));
        QString program = QCoreApplication::applicationFilePath();
        recent = std::make_unique<RecentDocuments>(name, QStringLiteral("'%1' %u").arg(program));
    }
    return *recent;
}

// NSRecentDocumentsLimit of the user defaults, as AppKit reads it.
NSUInteger maximumCount(id, SEL) {
    id defaults =
        objc::send<id>(reinterpret_cast<id>(objc_getClass("NSUserDefaults")), "standardUserDefaults"_sel);
    id limit = objc::send<id>(defaults, "objectForKey:"_sel, makeNSString("NSRecentDocumentsLimit"));
    return limit ? static_cast<NSUInteger>(std::max(0L, objc::send<NSInteger>(limit, "integerValue"_sel)))
                 : kDefaultRecentDocumentCount;
}

id recentURLs(id self, SEL cmd) {
    std::vector<id> urls;
    const int limit = static_cast<int>(maximumCount(self, cmd));
    for (const QString& href : recentOf(self).urls(limit))
        if (id url = objc::send<id>(reinterpret_cast<id>(objc_getClass("NSURL")), "URLWithString:"_sel,
                                    fromQString(href)))
            urls.push_back(url);
    return makeNSArray(urls);
}

// A file reference URL is noted as the path its file has now, which other programs can open.
void noteURL(id self, SEL, id url) {
    if (objc::send<BOOL>(url, "isFileReferenceURL"_sel))
        url = objc::send<id>(url, "filePathURL"_sel);
    if (!url)
        return;
    const QString path = detail::filePathOf(url);
    const QString mime = path.isEmpty() ? QString() : QMimeDatabase().mimeTypeForFile(path).name();
    recentOf(self).add(toQString(objc::send<id>(url, "absoluteString"_sel)), mime);
}

id sharedController(id cls, SEL) {
    if (!s_sharedDocumentController)
        s_sharedDocumentController = objc::send<id>(objc::send<id>(cls, "alloc"_sel), "init"_sel);
    return s_sharedDocumentController;
}

void registerDocumentController() {
    objc::ClassBuilder("NSDocumentController", "NSObject")
        .storage(s_controller)
        .classMethod("sharedDocumentController", &sharedController)
        .method("recentDocumentURLs", &recentURLs)
        .method("noteNewRecentDocumentURL:", &noteURL)
        .method("noteNewRecentDocument:",
                [](id self, SEL cmd, id document) {
                    noteURL(self, cmd, objc::send<id>(document, "fileURL"_sel));
                })
        .method("clearRecentDocuments:", [](id self, SEL, id) { recentOf(self).clear(); })
        .method("maximumRecentDocumentCount", &maximumCount)
        .registerClass();
}

objc::ClassLoader s_nsDocumentControllerLoader { objc::LoadOrder::Late, &registerDocumentController };

} // namespace

} // namespace cocoa::services
