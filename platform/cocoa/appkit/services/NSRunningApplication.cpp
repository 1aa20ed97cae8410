#include "platform/cocoa/appkit/services/NSRunningApplication.h"

#include "platform/cocoa/appkit/services/DesktopEntries.h"
#include "platform/cocoa/appkit/services/ExecutableArchitecture.h"
#include "platform/cocoa/appkit/services/IconImages.h"
#include "platform/cocoa/appkit/services/RunningProcesses.h"
#include "platform/cocoa/foundation/NSArray.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/system/detail/FileURL.h"
#include "platform/objc/ObjC.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>

#include <csignal>
#include <unistd.h>

namespace cocoa::services {

namespace {

// NSApplicationActivateAllWindows.
constexpr NSUInteger kActivateAllWindows = 1;

struct ApplicationIvars {
    ProcessFacts process;
    std::optional<DesktopEntry> entry;
};

objc::Ivars<ApplicationIvars> s_application;

bool isCurrent(id self) {
    return s_application(self).process.pid == getpid();
}

id mainBundle() {
    return objc::send<id>(reinterpret_cast<id>(objc_getClass("NSBundle")), "mainBundle"_sel);
}

QString mainBundleInfo(const char* key) {
    return toQString(objc::send<id>(mainBundle(), "objectForInfoDictionaryKey:"_sel, makeNSString(key)));
}

// The main bundle's folder when it is an application bundle; empty otherwise.
QString applicationBundlePath() {
    QString path = toQString(objc::send<id>(mainBundle(), "bundlePath"_sel));
    return path.endsWith(QStringLiteral(".app")) ? path : QString();
}

id localizedName(id self, SEL) {
    if (!isCurrent(self)) {
        const ApplicationIvars& ivars = s_application(self);
        return fromQString(ivars.entry ? ivars.entry->name : QFileInfo(ivars.process.executable).fileName());
    }
    for (const char* key : { "CFBundleDisplayName", "CFBundleName" })
        if (QString name = mainBundleInfo(key); !name.isEmpty())
            return fromQString(name);
    return fromQString(QFileInfo(s_application(self).process.executable).fileName());
}

id bundleIdentifier(id self, SEL) {
    if (isCurrent(self))
        return objc::send<id>(mainBundle(), "bundleIdentifier"_sel);
    const ApplicationIvars& ivars = s_application(self);
    return ivars.entry ? fromQString(ivars.entry->id) : nil;
}

id bundleURL(id self, SEL) {
    if (isCurrent(self)) {
        QString bundle = applicationBundlePath();
        return bundle.isEmpty() ? nil : detail::makeFileURL(bundle, true);
    }
    const ApplicationIvars& ivars = s_application(self);
    return ivars.entry ? detail::makeFileURL(ivars.entry->path, false) : nil;
}

id icon(id self, SEL) {
    if (isCurrent(self)) {
        QString bundle = applicationBundlePath();
        return makeIconImage(iconForPath(bundle.isEmpty() ? s_application(self).process.executable : bundle));
    }
    const ApplicationIvars& ivars = s_application(self);
    QIcon found = ivars.entry ? namedIcon(ivars.entry->icon) : QIcon();
    return makeIconImage(found.isNull() ? iconForType(QStringLiteral("com.apple.application")) : found);
}

// The current application's is read when first asked (currentApplication).
double launchTimeOf(id self) {
    if (!isCurrent(self))
        return s_application(self).process.launchTime;
    static const double current = launchTime(getpid()).value_or(0);
    return current;
}

id launchDate(id self, SEL) {
    return objc::send<id>(reinterpret_cast<id>(objc_getClass("NSDate")), "dateWithTimeIntervalSince1970:"_sel,
                          launchTimeOf(self));
}

// The running image itself, which stays readable when its file has been replaced or removed since.
NSInteger architecture(id self, SEL) {
    const ProcessFacts& process = s_application(self).process;
    const NSInteger running = executableArchitecture(QStringLiteral("/proc/%1/exe").arg(process.pid));
    return running ? running : executableArchitecture(process.executable);
}

BOOL isActive(id self, SEL) {
    return isCurrent(self) && QGuiApplication::applicationState() == Qt::ApplicationActive;
}

// NSApplicationActivateAllWindows brings every window forward, keeping their order; otherwise only
// the main window comes.
BOOL activate(id self, SEL, NSUInteger options) {
    if (!isCurrent(self))
        return NO;
    id application =
        objc::send<id>(reinterpret_cast<id>(objc_getClass("NSApplication")), "sharedApplication"_sel);
    if (options & kActivateAllWindows) {
        id frontToBack = objc::send<id>(application, "orderedWindows"_sel);
        for (NSUInteger index = objc::send<NSUInteger>(frontToBack, "count"_sel); index > 0; --index)
            objc::send<void>(objc::send<id>(frontToBack, "objectAtIndex:"_sel, index - 1), "orderFront:"_sel,
                             nil);
    }
    objc::send<void>(application, "activateIgnoringOtherApps:"_sel, YES);
    return YES;
}

BOOL isTerminated(id self, SEL) {
    return kill(s_application(self).process.pid, 0) != 0 && errno == ESRCH;
}

// Only other processes are signalled; the current application quits through NSApplication.
BOOL signalProcess(id self, int signalNumber) {
    if (isCurrent(self)) {
        if (signalNumber == SIGKILL)
            return NO;
        id application =
            objc::send<id>(reinterpret_cast<id>(objc_getClass("NSApplication")), "sharedApplication"_sel);
        objc::send<void>(application, "terminate:"_sel, nil);
        return YES;
    }
    return kill(s_application(self).process.pid, signalNumber) == 0;
}

id makeApplication(const ProcessFacts& process, std::optional<DesktopEntry> entry) {
    id application = objc::send<id>(
        objc::send<id>(reinterpret_cast<id>(objc_getClass("NSRunningApplication")), "alloc"_sel), "init"_sel);
    s_application(application).process = process;
    s_application(application).entry = std::move(entry);
    return objc_autorelease(application);
}

QString programOf(const DesktopEntry& entry) {
    std::vector<QStringList> commands = commandsFor(entry, {});
    return commands.empty() || commands.front().isEmpty()
               ? QString()
               : QFileInfo(commands.front().constFirst()).fileName();
}

// Each installed application by the file name of the program its Exec line runs.
QHash<QString, DesktopEntry> applicationsByProgram() {
    QHash<QString, DesktopEntry> index;
    for (const DesktopEntry& entry : applications())
        if (QString program = programOf(entry); !program.isEmpty() && !index.contains(program))
            index.insert(program, entry);
    return index;
}

std::optional<DesktopEntry> entryForExecutable(const QString& executable,
                                               const QHash<QString, DesktopEntry>& index) {
    auto found = index.find(QFileInfo(executable).fileName());
    return found == index.end() ? std::nullopt : std::optional<DesktopEntry>(*found);
}

void addIdentityMethods(objc::ClassBuilder& builder) {
    builder.method("localizedName", &localizedName)
        .method("bundleIdentifier", &bundleIdentifier)
        .method("bundleURL", &bundleURL)
        .method("executableURL",
                [](id self, SEL) {
                    const QString& executable = s_application(self).process.executable;
                    return executable.isEmpty() ? nil : detail::makeFileURL(executable, false);
                })
        .method("processIdentifier",
                [](id self, SEL) { return static_cast<int>(s_application(self).process.pid); })
        .method("launchDate", &launchDate)
        .method("icon", &icon)
        .method("executableArchitecture", &architecture)
        .method("activationPolicy", [](id, SEL) { return NSInteger(0); })
        .method("isFinishedLaunching", [](id, SEL) { return YES; });
}

void addStateMethods(objc::ClassBuilder& builder) {
    builder.method("isActive", &isActive)
        .method("ownsMenuBar", &isActive)
        .method("activateWithOptions:", &activate)
        .method("isHidden", [](id, SEL) { return NO; })
        .method("hide", [](id, SEL) { return NO; })
        .method("unhide", [](id, SEL) { return NO; })
        .method("isTerminated", &isTerminated)
        .method("terminate", [](id self, SEL) { return signalProcess(self, SIGTERM); })
        .method("forceTerminate", [](id self, SEL) { return signalProcess(self, SIGKILL); })
        .method("isEqual:",
                [](id self, SEL, id other) -> BOOL {
                    return other && object_getClass(other) == object_getClass(self) &&
                           s_application(other).process.pid == s_application(self).process.pid;
                })
        .method("hash",
                [](id self, SEL) { return static_cast<NSUInteger>(s_application(self).process.pid); });
}

void registerRunningApplicationClass() {
    objc::ClassBuilder builder("NSRunningApplication", "NSObject");
    builder.storage(s_application)
        .classMethod("currentApplication", [](id, SEL) { return currentApplication(); })
        .classMethod("runningApplicationWithProcessIdentifier:",
                     [](id, SEL, int pid) { return applicationWithProcess(pid); })
        .classMethod("runningApplicationsWithBundleIdentifier:", [](id, SEL, id identifier) {
            std::vector<id> found;
            id all = runningApplications();
            for (NSUInteger i = 0, count = objc::send<NSUInteger>(all, "count"_sel); i < count; ++i) {
                id application = objc::send<id>(all, "objectAtIndex:"_sel, i);
                if (objc::send<BOOL>(objc::send<id>(application, "bundleIdentifier"_sel),
                                     "isEqualToString:"_sel, identifier))
                    found.push_back(application);
            }
            return makeNSArray(found);
        });
    addIdentityMethods(builder);
    addStateMethods(builder);
    builder.registerClass();
}

objc::ClassLoader s_nsRunningApplicationLoader { objc::LoadOrder::Late, &registerRunningApplicationClass };

} // namespace

id currentApplication() {
    // Made once and kept for the life of the process, as the process it stands for. Its launch time
    // waits until asked: reading it is most of the cost, and the launch asks only for the name.
    static id current =
        objc_retain(makeApplication(ProcessFacts { getpid(), executableOf(getpid()) }, std::nullopt));
    return current;
}

id applicationWithProcess(pid_t pid) {
    if (pid == getpid())
        return currentApplication();
    std::optional<ProcessFacts> process = processFacts(pid);
    return process
               ? makeApplication(*process, entryForExecutable(process->executable, applicationsByProgram()))
               : nil;
}

id runningApplications() {
    std::vector<id> found { currentApplication() };
    const QHash<QString, DesktopEntry> index = applicationsByProgram();
    for (const ProcessFacts& process : userProcesses())
        if (process.pid != getpid())
            if (std::optional<DesktopEntry> entry = entryForExecutable(process.executable, index))
                found.push_back(makeApplication(process, std::move(entry)));
    return makeNSArray(found);
}

} // namespace cocoa::services
