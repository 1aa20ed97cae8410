// NSBundle: a bundle folder, its Info.plist (read once, on first use) and its resources, looked up
// in the Resources folder and then in the .lproj folders of the user's languages, the development
// language and Base, in that order. Localisation tables are read once per bundle.
//
// Bundles are kept for the life of the process, one object per folder, as Foundation keeps them;
// bundleWithIdentifier: finds those made so far. Thread-safe.

#include "platform/cocoa/foundation/system/NSBundle.h"
#include "platform/cocoa/avfoundation/AVPlayback.h"

#include "platform/cocoa/Foundation.h"
#include "platform/cocoa/corefoundation/FrameworkSymbols.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/detail/Support.h"
#include "platform/cocoa/foundation/system/RegularFile.h"
#include "platform/cocoa/foundation/system/StringsTable.h"
#include "platform/cocoa/foundation/system/detail/FileErrors.h"
#include "platform/cocoa/foundation/system/detail/FileURL.h"
#include "platform/cocoa/foundation/system/detail/Languages.h"
#include "platform/cocoa/foundation/system/detail/PropertyList.h"
#include "platform/cocoa/foundation/system/detail/SystemRegistration.h"
#include "platform/cocoa/metal/Metal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QtDebug>

#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace cocoa::detail {

namespace {

// Larger Info.plists and tables are refused as damaged.
constexpr qint64 kMaximumBundleFileSize = 16 * 1024 * 1024;

struct BundleStorage {
    QString path;
    bool isMain = false;
    // A system framework the platform stands in for; it has no folder.
    const cf::Framework* framework = nullptr;
    bool loaded = false;
    std::mutex lock;
    Retained info;
    QHash<QString, QHash<QString, QString>>
        tables; // by file; an unreadable or damaged file is an empty table
};

objc::Ivars<BundleStorage> s_bundle;

struct Bundles {
    std::mutex lock;
    std::map<QString, Retained> byPath;
    Retained main;
    QString mainFolder;              // set by tests
    std::vector<Retained> forgotten; // by tests, kept alive for whoever holds them
};

Bundles& bundles() {
    static auto* instance = new Bundles;
    return *instance;
}

Class bundleClass() {
    static Class cls = requireClass("NSBundle");
    return cls;
}

QString executablePath() {
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

// …/<Name>.app/Contents/MacOS/<program> gives <Name>.app.
QString bundleOfExecutable(const QString& executable) {
    QDir macOS = QFileInfo(executable).dir();
    QString contents = QFileInfo(macOS.path()).path();
    QString bundle = QFileInfo(contents).path();
    bool isBundle = macOS.dirName() == u"MacOS" && QFileInfo(contents).fileName() == u"Contents" &&
                    bundle.endsWith(QStringLiteral(".app")) && QFileInfo(bundle).fileName().size() > 4;
    return isBundle ? bundle : QString();
}

QString findMainFolder() {
    QString executable = executablePath();
    QString bundle = bundleOfExecutable(executable);
    if (!bundle.isEmpty())
        return bundle;
    QString named = QFile::decodeName(qgetenv("KIVO_BUNDLE"));
    if (!named.isEmpty() && QFileInfo(named).isDir())
        return QFileInfo(named).absoluteFilePath();
    if (!named.isEmpty())
        qWarning("NSBundle KIVO_BUNDLE names no folder: %s", qPrintable(named));
    return QFileInfo(executable).absolutePath();
}

id newBundle(const QString& path, bool isMain) {
    id bundle = objc::send<id>(bundleClass(), "new"_sel);
    s_bundle(bundle).path = path;
    s_bundle(bundle).isMain = isMain;
    return bundle;
}

// --- layout -------------------------------------------------------------------------------------

QString contentsPath(id self) {
    const QString& path = s_bundle(self).path;
    return QFileInfo(path + QStringLiteral("/Contents")).isDir() ? path + QStringLiteral("/Contents") : path;
}

QString resourcesPath(id self) {
    QString contents = contentsPath(self);
    return contents == s_bundle(self).path ? contents : contents + QStringLiteral("/Resources");
}

QByteArray readSmallFile(const QString& path) {
    return readRegularFile(path, kMaximumBundleFileSize).bytes;
}

id readInfo(const QString& file) {
    if (!QFileInfo::exists(file))
        return objc::send<id>(dictionaryClass(), "dictionary"_sel);
    std::string reason;
    auto parsed = parsePlist(readSmallFile(file), reason);
    id info = parsed ? objectFromNode(parsed->root.get(), NSPropertyListImmutable, reason) : nil;
    if (info && isKind(info, dictionaryClass()))
        return info;
    qWarning("NSBundle %s is no property list holding a dictionary: %s", qPrintable(file),
             info ? "it holds another value" : reason.c_str());
    return objc::send<id>(dictionaryClass(), "dictionary"_sel);
}

id frameworkInfo(const cf::Framework& framework) {
    id info = objc::send<id>(objc_lookUpClass("NSMutableDictionary"), "dictionary"_sel);
    objc::send<void>(info, "setObject:forKey:"_sel, makeNSString(framework.identifier),
                     makeNSString("CFBundleIdentifier"));
    objc::send<void>(info, "setObject:forKey:"_sel, makeNSString(framework.name),
                     makeNSString("CFBundleName"));
    return info;
}

id infoDictionary(id self, SEL) {
    BundleStorage& storage = s_bundle(self);
    std::lock_guard guard(storage.lock);
    if (!storage.info)
        storage.info =
            Retained(storage.framework ? frameworkInfo(*storage.framework)
                                       : readInfo(contentsPath(self) + QStringLiteral("/Info.plist")));
    return storage.info.get();
}

QString infoString(id self, const char* key) {
    id value = objc::send<id>(infoDictionary(self, nullptr), "objectForKey:"_sel, makeNSString(key));
    return isNSString(value) ? toQString(value) : QString();
}

// --- localisations ------------------------------------------------------------------------------

// The .lproj folders to search, best first: the user's languages (exact, then without the region),
// the development language, then Base.
QStringList localizationFolders(id self) {
    QString resources = resourcesPath(self);
    QString development = infoString(self, "CFBundleDevelopmentRegion");
    QStringList candidates;
    for (const QString& language : preferredLanguages())
        candidates << language << QString(language).replace(u'-', u'_') << language.section(u'-', 0, 0);
    candidates << (development.isEmpty() ? QStringLiteral("en") : development) << QStringLiteral("Base");
    QStringList folders;
    for (const QString& candidate : candidates) {
        QString folder = resources + u'/' + candidate + QStringLiteral(".lproj");
        if (!folders.contains(folder) && QFileInfo(folder).isDir())
            folders << folder;
    }
    return folders;
}

bool isSafeComponent(const QString& path) {
    return !path.split(u'/').contains(QStringLiteral(".."));
}

// The first match of <name>.<type> (or of any *.<type> for an empty name) in the folders.
QString findResource(id self, const QString& name, QString type, const QString& subfolder) {
    if (!isSafeComponent(name) || !isSafeComponent(subfolder))
        return {};
    if (type.startsWith(u'.'))
        type.remove(0, 1);
    QString inner = subfolder.isEmpty() ? QString() : u'/' + subfolder;
    QStringList folders { resourcesPath(self) + inner };
    for (const QString& folder : localizationFolders(self))
        folders << folder + inner;
    for (const QString& folder : folders) {
        if (name.isEmpty() && !type.isEmpty()) {
            QStringList matches =
                QDir(folder).entryList({ QStringLiteral("*.") + type }, QDir::AllEntries, QDir::Name);
            if (!matches.isEmpty())
                return folder + u'/' + matches.first();
        } else if (!name.isEmpty()) {
            QString file = folder + u'/' + name + (type.isEmpty() ? QString() : u'.' + type);
            if (QFileInfo::exists(file))
                return file;
        }
    }
    return {};
}

const QHash<QString, QString>& tableAt(id self, const QString& file) {
    BundleStorage& storage = s_bundle(self);
    std::lock_guard guard(storage.lock);
    auto found = storage.tables.find(file);
    if (found != storage.tables.end())
        return *found;
    StringsTable table = readStringsTable(readSmallFile(file));
    if (!table.error.isEmpty()) {
        qWarning("NSBundle the strings table %s is damaged: %s", qPrintable(file), qPrintable(table.error));
        table.entries.clear();
    }
    return *storage.tables.insert(file, table.entries);
}

std::optional<QString> localized(id self, const QString& key, const QString& table) {
    for (const QString& folder : localizationFolders(self)) {
        QString file = folder + u'/' + table + QStringLiteral(".strings");
        if (!QFileInfo::exists(file))
            continue;
        const auto& strings = tableAt(self, file);
        auto found = strings.find(key);
        if (found != strings.end())
            return *found;
    }
    return std::nullopt;
}

id localizedString(id self, SEL, id key, id value, id table) {
    if (!key)
        return value ? value : makeNSString("");
    QString name = table && !toQString(table).isEmpty() ? toQString(table) : QStringLiteral("Localizable");
    if (!isSafeComponent(name))
        return key;
    if (auto text = localized(self, toQString(key), name))
        return fromQString(*text);
    return value && objc::send<NSUInteger>(value, "length"_sel) > 0 ? value : key;
}

id objectForInfoKey(id self, SEL, id key) {
    if (auto text =
            isNSString(key) ? localized(self, toQString(key), QStringLiteral("InfoPlist")) : std::nullopt)
        return fromQString(*text);
    return objc::send<id>(infoDictionary(self, nullptr), "objectForKey:"_sel, key);
}

// --- bundles ------------------------------------------------------------------------------------

id mainBundle(id, SEL) {
    Bundles& all = bundles();
    std::lock_guard guard(all.lock);
    if (!all.main)
        all.main =
            Retained::adopt(newBundle(all.mainFolder.isEmpty() ? findMainFolder() : all.mainFolder, true));
    return all.main.get();
}

id bundleWithPath(id, SEL, id path) {
    if (!isNSString(path))
        return nil;
    QString clean = QDir::cleanPath(toQString(path));
    const cf::Framework* framework = cf::systemFrameworkAt(clean.toStdString());
    QFileInfo folder(clean);
    if (!framework && !folder.isDir())
        return nil;
    QString key = framework ? clean : folder.canonicalFilePath();
    Bundles& all = bundles();
    std::lock_guard guard(all.lock);
    Retained& bundle = all.byPath[key];
    if (!bundle) {
        bundle = Retained::adopt(newBundle(key, false));
        s_bundle(bundle.get()).framework = framework;
    }
    return bundle.get();
}

// --- loading ------------------------------------------------------------------------------------

// NSBundle's errors of loading.
constexpr NSInteger kExecutableNotLoadableError = 3584;
constexpr NSInteger kExecutableLoadError = 3587;

id loadError(id self, NSInteger code, const QString& reason) {
    QString name = QFileInfo(s_bundle(self).path).completeBaseName();
    id info = objc::send<id>(objc_lookUpClass("NSMutableDictionary"), "dictionary"_sel);
    objc::send<void>(info, "setObject:forKey:"_sel,
                     fromQString(QStringLiteral("The bundle \u201c") + name +
                                 QStringLiteral("\u201d couldn\u2019t be loaded ") + reason),
                     makeNSString("NSLocalizedDescription"));
    objc::send<void>(info, "setObject:forKey:"_sel, fromQString(s_bundle(self).path),
                     makeNSString("NSBundlePath"));
    return objc::send<id>(objc_lookUpClass("NSError"), "errorWithDomain:code:userInfo:"_sel,
                          makeNSString("NSCocoaErrorDomain"), code, info);
}

// The platform's frameworks are part of the process; Metal only where there is a device for it. A
// bundle folder has no code the platform loads, except the main bundle, which is the program.
bool isLoaded(id self) {
    BundleStorage& storage = s_bundle(self);
    std::lock_guard guard(storage.lock);
    return storage.loaded || storage.isMain;
}

// AVFoundation and AVKit play through the platform's media back end.
bool isMediaFramework(std::string_view name) {
    return name == "AVFoundation" || name == "AVKit";
}

// What a preflight and a load check. A media framework's preflight maps movie playback's libraries,
// most of a first load's cost, and makes nothing of the back end's, so it may run on any thread; its
// load then asks the back end whether it decodes, on the main thread.
enum class LoadStep { preflight, load };

// Why the bundle's code cannot be loaded: an NSError, or nil when it can.
id loadProblem(id self, LoadStep step) {
    BundleStorage& storage = s_bundle(self);
    if (!storage.framework)
        return loadError(self, kExecutableNotLoadableError,
                         QStringLiteral("because its executable couldn\u2019t be located."));
    if (std::string_view(storage.framework->name) == "Metal") {
        id device = MTLCreateSystemDefaultDevice();
        objc_release(device);
        if (!device)
            return loadError(self, kExecutableLoadError, QStringLiteral("because there is no Metal device."));
    }
    if (isMediaFramework(storage.framework->name) &&
        !(step == LoadStep::preflight ? av::mapPlaybackLibraries() : av::backendDecodes()))
        return loadError(self, kExecutableLoadError, QStringLiteral("because no media back end decodes."));
    return nil;
}

BOOL preflightAndReturnError(id self, SEL, id* error) {
    if (isLoaded(self))
        return YES;
    id problem = loadProblem(self, LoadStep::preflight);
    return problem ? fail(error, problem, NO) : YES;
}

BOOL loadAndReturnError(id self, SEL, id* error) {
    if (isLoaded(self))
        return YES;
    if (id problem = loadProblem(self, LoadStep::load))
        return fail(error, problem, NO);
    BundleStorage& storage = s_bundle(self);
    std::lock_guard guard(storage.lock);
    storage.loaded = true;
    return YES;
}

id bundleWithIdentifier(id cls, SEL, id identifier) {
    if (!isNSString(identifier))
        return nil;
    std::vector<id> candidates { mainBundle(cls, nullptr) };
    {
        Bundles& all = bundles();
        std::lock_guard guard(all.lock);
        for (const auto& [path, bundle] : all.byPath)
            candidates.push_back(bundle.get());
    }
    for (id bundle : candidates)
        if (infoString(bundle, "CFBundleIdentifier") == toQString(identifier))
            return bundle;
    return nil;
}

id executable(id self, SEL) {
    if (s_bundle(self).isMain)
        return fromQString(executablePath());
    QString name = infoString(self, "CFBundleExecutable");
    QString contents = contentsPath(self);
    QString file = contents == s_bundle(self).path ? contents + u'/' + name
                                                   : contents + QStringLiteral("/MacOS/") + name;
    return !name.isEmpty() && isSafeComponent(name) && QFileInfo::exists(file) ? fromQString(file) : nil;
}

id stringOrNil(const QString& text) {
    return text.isNull() ? nil : fromQString(text);
}

id urlOrNil(const QString& path, bool isDirectory) {
    return path.isNull() ? nil : makeFileURL(path, isDirectory);
}

void addResourceMethods(objc::ClassBuilder& builder) {
    builder
        .method("pathForResource:ofType:",
                [](id self, SEL, id name, id type) {
                    return stringOrNil(findResource(self, toQString(name), toQString(type), {}));
                })
        .method("pathForResource:ofType:inDirectory:",
                [](id self, SEL, id name, id type, id folder) {
                    return stringOrNil(
                        findResource(self, toQString(name), toQString(type), toQString(folder)));
                })
        .method("URLForResource:withExtension:",
                [](id self, SEL, id name, id type) {
                    return urlOrNil(findResource(self, toQString(name), toQString(type), {}), false);
                })
        .method("URLForResource:withExtension:subdirectory:",
                [](id self, SEL, id name, id type, id folder) {
                    return urlOrNil(findResource(self, toQString(name), toQString(type), toQString(folder)),
                                    false);
                })
        .method("localizedStringForKey:value:table:", &localizedString)
        .method("preferredLocalizations", [](id self, SEL) {
            std::vector<id> names;
            for (const QString& folder : localizationFolders(self))
                names.push_back(fromQString(QFileInfo(folder).completeBaseName()));
            return makeNSArray(names);
        });
}

} // namespace

void registerBundleClass() {
    objc::ClassBuilder builder("NSBundle", "NSObject");
    builder.storage(s_bundle)
        .classMethod("mainBundle", &mainBundle)
        .classMethod("bundleWithPath:", &bundleWithPath)
        .classMethod("bundleWithIdentifier:", &bundleWithIdentifier)
        .method("bundlePath", [](id self, SEL) { return fromQString(s_bundle(self).path); })
        .method("bundleURL", [](id self, SEL) { return makeFileURL(s_bundle(self).path, true); })
        .method("resourcePath", [](id self, SEL) { return fromQString(resourcesPath(self)); })
        .method("resourceURL", [](id self, SEL) { return makeFileURL(resourcesPath(self), true); })
        .method("executablePath", &executable)
        .method("bundleIdentifier",
                [](id self, SEL) { return stringOrNil(infoString(self, "CFBundleIdentifier")); })
        .method("infoDictionary", &infoDictionary)
        .method("objectForInfoDictionaryKey:", &objectForInfoKey)
        .method("preflightAndReturnError:", &preflightAndReturnError)
        .method("loadAndReturnError:", &loadAndReturnError)
        .method("load", [](id self, SEL cmd) { return loadAndReturnError(self, cmd, nullptr); })
        .method("isLoaded", [](id self, SEL) -> BOOL { return isLoaded(self); });
    addResourceMethods(builder);
    builder.registerClass();
}

} // namespace cocoa::detail

namespace cocoa {

void setMainBundleForTesting(const std::filesystem::path& folder) {
    detail::Bundles& all = detail::bundles();
    std::lock_guard guard(all.lock);
    all.mainFolder = QFile::decodeName(folder.c_str());
    // Whoever holds the old main bundle keeps a live object; it stays findable by its folder.
    if (all.main)
        all.byPath.try_emplace(detail::s_bundle(all.main.get()).path, std::move(all.main));
    all.main = Retained();
}

void forgetBundlesForTesting() {
    detail::Bundles& all = detail::bundles();
    std::lock_guard guard(all.lock);
    for (auto& [path, bundle] : all.byPath)
        all.forgotten.push_back(std::move(bundle));
    all.byPath.clear();
}

} // namespace cocoa
