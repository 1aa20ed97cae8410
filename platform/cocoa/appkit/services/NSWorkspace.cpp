// NSWorkspace: the desktop as the application sees it — icons and types of files, the
// applications that are installed and running, the file manager, opening files and URLs, and the
// accessibility display options, whose changes it posts on its own notification centre.

#include "platform/cocoa/appkit/services/DesktopEntries.h"
#include "platform/cocoa/appkit/services/DesktopLauncher.h"
#include "platform/cocoa/appkit/services/DesktopSettings.h"
#include "platform/cocoa/appkit/services/FileViewer.h"
#include "platform/cocoa/appkit/services/IconImages.h"
#include "platform/cocoa/appkit/services/NSRunningApplication.h"
#include "platform/cocoa/coreservices/TypeIdentifiers.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/cocoa/foundation/system/detail/FileErrors.h"
#include "platform/cocoa/foundation/system/detail/FileURL.h"
#include "platform/objc/ObjC.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>

#include <cerrno>

namespace cocoa::services {

namespace {

struct WorkspaceIvars {
    cocoa::Retained notificationCenter;
};

objc::Ivars<WorkspaceIvars> s_workspace;

id s_shared = nil;

void postAccessibilityChange() {
    id center = s_workspace(s_shared).notificationCenter.get();
    objc::send<void>(center, "postNotificationName:object:"_sel,
                     makeNSString("NSWorkspaceAccessibilityDisplayOptionsDidChangeNotification"), s_shared);
}

id sharedWorkspace(id cls, SEL) {
    if (!s_shared) {
        s_shared = objc::send<id>(objc::send<id>(cls, "alloc"_sel), "init"_sel);
        id center = reinterpret_cast<id>(objc_getClass("NSNotificationCenter"));
        s_workspace(s_shared).notificationCenter =
            Retained::adopt(objc::send<id>(objc::send<id>(center, "alloc"_sel), "init"_sel));
        setAccessibilityObserver(&postAccessibilityChange);
    }
    return s_shared;
}

id typeOfFile(id, SEL, id path, id* error) {
    const QString file = toQString(path);
    QString type = cocoa::uti::typeOfFile(file);
    if (type.isEmpty())
        return detail::fail(error, detail::fileError(detail::FileAccess::Read, errno ? errno : ENOENT, file),
                            id(nil));
    return fromQString(type);
}

BOOL extensionIsValid(id, SEL, id extension, id type) {
    const QString wanted = toQString(extension);
    return !wanted.isEmpty() &&
           cocoa::uti::extensionsOf(toQString(type)).contains(wanted, Qt::CaseInsensitive);
}

id applicationURL(id, SEL, id identifier) {
    const QString wanted = toQString(identifier);
    id mainBundle = objc::send<id>(reinterpret_cast<id>(objc_getClass("NSBundle")), "mainBundle"_sel);
    if (!wanted.isEmpty() &&
        toQString(objc::send<id>(mainBundle, "bundleIdentifier"_sel)).compare(wanted, Qt::CaseInsensitive) ==
            0)
        return objc::send<id>(mainBundle, "bundleURL"_sel);
    std::optional<DesktopEntry> entry = applicationWithId(wanted);
    if (!entry)
        entry = applicationInPlaceOf(wanted);
    return entry ? detail::makeFileURL(entry->path, false) : nil;
}

id applicationToOpenURL(id, SEL, id url) {
    QUrl target(toQString(objc::send<id>(url, "absoluteString"_sel)));
    QString mime = target.isLocalFile() ? QMimeDatabase().mimeTypeForFile(target.toLocalFile()).name()
                                        : QStringLiteral("x-scheme-handler/") + target.scheme();
    std::vector<DesktopEntry> entries = applicationsForMIMEType(mime);
    return entries.empty() ? nil : detail::makeFileURL(entries.front().path, false);
}

QStringList pathsOf(id urls) {
    QStringList paths;
    for (NSUInteger i = 0, count = objc::send<NSUInteger>(urls, "count"_sel); i < count; ++i)
        if (QString path = detail::filePathOf(objc::send<id>(urls, "objectAtIndex:"_sel, i)); !path.isEmpty())
            paths << path;
    return paths;
}

BOOL selectFile(id, SEL, id file, id rootPath) {
    const QString path = toQString(file);
    return path.isEmpty() ? showFolder(toQString(rootPath)) : showItems({ path });
}

BOOL openURL(id, SEL, id url) {
    return url && cocoa::services::openURL(QUrl(toQString(objc::send<id>(url, "absoluteString"_sel))));
}

BOOL openFile(id, SEL, id path) {
    const QString file = toQString(path);
    return QFileInfo::exists(file) &&
           cocoa::services::openURL(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
}

// The application named by its desktop id, or by the name it shows.
std::optional<DesktopEntry> applicationNamed(const QString& name) {
    if (std::optional<DesktopEntry> entry = applicationWithId(name))
        return entry;
    for (DesktopEntry& entry : applications())
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return std::nullopt;
}

BOOL openFileWithApplication(id self, SEL cmd, id path, id application) {
    const QString file = toQString(path);
    if (!application)
        return openFile(self, cmd, path);
    std::optional<DesktopEntry> entry = applicationNamed(toQString(application));
    if (!entry || !QFileInfo::exists(file))
        return NO;
    bool started = true;
    for (const QStringList& command : commandsFor(*entry, { QFileInfo(file).absoluteFilePath() }))
        started = startProgram(command) && started;
    return started;
}

id desktopImageURL(id, SEL, id) {
    const QString uri = wallpaperURI();
    return uri.isEmpty() ? nil
                         : objc::send<id>(reinterpret_cast<id>(objc_getClass("NSURL")), "URLWithString:"_sel,
                                          fromQString(uri));
}

id frontmostApplication(id, SEL) {
    id current = currentApplication();
    return objc::send<BOOL>(current, "isActive"_sel) ? current : nil;
}

void addIconMethods(objc::ClassBuilder& builder) {
    builder
        .method("iconForFile:", [](id, SEL, id path) { return makeIconImage(iconForPath(toQString(path))); })
        .method("iconForFileType:",
                [](id, SEL, id type) { return makeIconImage(iconForType(toQString(type))); })
        .method("iconForContentType:", [](id, SEL, id type) {
            return makeIconImage(iconForType(toQString(objc::send<id>(type, "identifier"_sel))));
        });
}

void addTypeMethods(objc::ClassBuilder& builder) {
    builder.method("typeOfFile:error:", &typeOfFile)
        .method("preferredFilenameExtensionForType:",
                [](id, SEL, id type) {
                    return fromQStringOrNil(cocoa::uti::preferredExtension(toQString(type)));
                })
        .method("filenameExtension:isValidForType:", &extensionIsValid)
        .method("type:conformsToType:",
                [](id, SEL, id type, id other) {
                    return BOOL(cocoa::uti::conformsTo(toQString(type), toQString(other)));
                })
        .method("localizedDescriptionForType:",
                [](id, SEL, id type) { return fromQStringOrNil(cocoa::uti::descriptionOf(toQString(type))); })
        .method("isFilePackageAtPath:", [](id, SEL, id path) {
            const QString type = cocoa::uti::typeOfFile(toQString(path));
            return BOOL(cocoa::uti::conformsTo(type, QStringLiteral("com.apple.package")) ||
                        cocoa::uti::conformsTo(type, QStringLiteral("com.apple.bundle")));
        });
}

void addAccessibilityMethods(objc::ClassBuilder& builder) {
    builder
        .method("accessibilityDisplayShouldReduceMotion",
                [](id, SEL) { return BOOL(accessibilityOptions().reduceMotion); })
        .method("accessibilityDisplayShouldIncreaseContrast",
                [](id, SEL) { return BOOL(accessibilityOptions().increaseContrast); })
        .method("accessibilityDisplayShouldReduceTransparency", [](id, SEL) { return NO; })
        .method("accessibilityDisplayShouldInvertColors", [](id, SEL) { return NO; })
        .method("accessibilityDisplayShouldDifferentiateWithoutColor", [](id, SEL) { return NO; });
}

void addApplicationMethods(objc::ClassBuilder& builder) {
    builder.method("URLForApplicationWithBundleIdentifier:", &applicationURL)
        .method("URLForApplicationToOpenURL:", &applicationToOpenURL)
        .method("frontmostApplication", &frontmostApplication)
        .method("menuBarOwningApplication", &frontmostApplication)
        .method("runningApplications", [](id, SEL) { return runningApplications(); })
        .method("desktopImageURLForScreen:", &desktopImageURL);
}

void addOpeningMethods(objc::ClassBuilder& builder) {
    builder.method("activateFileViewerSelectingURLs:", [](id, SEL, id urls) { showItems(pathsOf(urls)); })
        .method("selectFile:inFileViewerRootedAtPath:", &selectFile)
        .method("openURL:", &openURL)
        .method("openFile:", &openFile)
        .method("openFile:withApplication:", &openFileWithApplication);
}

void registerWorkspace() {
    objc::ClassBuilder builder("NSWorkspace", "NSObject");
    builder.storage(s_workspace)
        .classMethod("sharedWorkspace", &sharedWorkspace)
        .method("notificationCenter",
                [](id self, SEL) { return s_workspace(self).notificationCenter.get(); });
    addIconMethods(builder);
    addTypeMethods(builder);
    addAccessibilityMethods(builder);
    addApplicationMethods(builder);
    addOpeningMethods(builder);
    builder.registerClass();
}

objc::ClassLoader s_nsWorkspaceLoader { objc::LoadOrder::Late, &registerWorkspace };

} // namespace

} // namespace cocoa::services
