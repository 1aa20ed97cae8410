// NSUserDefaults over persistent domains (PreferenceDomain) shared by every instance that names the
// same domain, the desktop's global values and an in-memory registration domain.
//
// Values are stored as property-list nodes when they are set, so a later change of the object the
// caller passed does not change the stored value, and a value no property list can hold is refused
// at once, as Foundation refuses it.
//
// Thread-safe.

#include "platform/cocoa/foundation/system/NSUserDefaults.h"

#include "platform/cocoa/Foundation.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/detail/Support.h"
#include "platform/cocoa/foundation/system/detail/DesktopDefaults.h"
#include "platform/cocoa/foundation/system/detail/PreferenceDomain.h"
#include "platform/cocoa/foundation/system/detail/StandardDirectories.h"
#include "platform/cocoa/foundation/system/detail/SystemRegistration.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <set>

namespace cocoa::detail {

namespace {

using DomainRef = std::shared_ptr<PreferenceDomain>;

struct Defaults {
    std::mutex lock;
    std::map<QString, DomainRef> domains; // by domain name
    std::map<std::string, Retained> registration;
    std::set<PreferenceDomain*> scheduled;
    Retained standard;
};

void synchronizeAtExit();

Defaults& defaults() {
    static auto* instance = [] {
        auto* made = new Defaults;
        std::atexit(&synchronizeAtExit);
        return made;
    }();
    return *instance;
}

std::vector<DomainRef> allDomains() {
    Defaults& all = defaults();
    std::lock_guard guard(all.lock);
    std::vector<DomainRef> domains;
    for (const auto& [name, domain] : all.domains)
        domains.push_back(domain);
    return domains;
}

void synchronizeAll(PreferenceDomain::Folder folder) {
    for (const DomainRef& domain : allDomains())
        if (domain->hasChanges())
            domain->synchronize(folder);
}

// A home folder that vanished (a test's, say) is not made again at exit.
void synchronizeAtExit() {
    synchronizeAll(PreferenceDomain::Folder::MustExist);
}

// A name is a file name in the preferences folder: nothing that could climb out of it or hide as
// another domain.
bool isValidDomainName(const QString& name) {
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(QChar(0)) && !name.startsWith(u'.');
}

QString fileOfDomain(const QString& name) {
    QString file = name == QLatin1StringView(NSGlobalDomain) ? QStringLiteral(".GlobalPreferences") : name;
    return baseDirectory("XDG_CONFIG_HOME", ".config") + u'/' + file + QStringLiteral(".plist");
}

DomainRef domainNamed(const QString& name) {
    if (!isValidDomainName(name))
        return nullptr;
    Defaults& all = defaults();
    std::lock_guard guard(all.lock);
    DomainRef& domain = all.domains[name];
    if (!domain)
        domain = std::make_shared<PreferenceDomain>(fileOfDomain(name));
    return domain;
}

QString applicationDomainName() {
    id bundle = objc::send<id>(requireClass("NSBundle"), "mainBundle"_sel);
    id identifier = objc::send<id>(bundle, "bundleIdentifier"_sel);
    QString name = identifier ? toQString(identifier) : QString::fromLocal8Bit(program_invocation_short_name);
    return isValidDomainName(name) ? name : QStringLiteral("unnamed");
}

// Changes reach the disk a moment after they are made, so that a burst of them (the settings a
// launch makes, say) costs one write and nothing on its way to the screen waits for the disk; without
// an event loop, at exit. The timer starts on the application's thread, which may not be the caller's.
void scheduleSynchronize(const DomainRef& domain) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return;
    Defaults& all = defaults();
    {
        std::lock_guard guard(all.lock);
        if (!all.scheduled.insert(domain.get()).second)
            return;
    }
    QMetaObject::invokeMethod(
        application,
        [application, domain] {
            QTimer::singleShot(kUserDefaultsWriteDelay, application, [domain] {
                {
                    std::lock_guard guard(defaults().lock);
                    defaults().scheduled.erase(domain.get());
                }
                if (domain->hasChanges())
                    domain->synchronize();
            });
        },
        Qt::QueuedConnection);
}

// --- the instances ------------------------------------------------------------------------------

struct DefaultsStorage {
    DomainRef domain;
};

objc::Ivars<DefaultsStorage> s_defaults;

std::string keyOf(id key, id self, SEL cmd) {
    if (!isNSString(key))
        raiseInMethod(objc::kInvalidArgumentException, self, cmd,
                      key ? "the key must be a string" : "nil key");
    return toStdString(key);
}

id registered(const std::string& key) {
    Defaults& all = defaults();
    std::lock_guard guard(all.lock);
    auto found = all.registration.find(key);
    return found == all.registration.end() ? nil : objc_autorelease(objc_retain(found->second.get()));
}

id objectForKey(id self, SEL, id key) {
    if (!isNSString(key))
        return nil;
    std::string name = toStdString(key);
    if (id value = s_defaults(self).domain->object(name))
        return value;
    if (DomainRef global = domainNamed(QLatin1StringView(NSGlobalDomain)); id value = global->object(name))
        return value;
    if (id value = objc::send<id>(desktopDefaults(), "objectForKey:"_sel, key))
        return value;
    return registered(name);
}

void storeDefault(id self, SEL cmd, id key, id value) {
    std::string name = keyOf(key, self, cmd);
    PlistNode node;
    if (value) {
        std::string reason;
        node = nodeFromObject(value, reason);
        if (!node)
            raiseInMethod(objc::kInvalidArgumentException, self, cmd,
                          "Attempt to insert non-property list object " +
                              toStdString(objc::send<id>(value, "description"_sel)) + " for key " + name +
                              " (" + reason + ")");
    }
    if (s_defaults(self).domain->set(name, std::move(node)))
        scheduleSynchronize(s_defaults(self).domain);
}

bool isKindNamed(id object, const char* cls) {
    return object && isKind(object, requireClass(cls));
}

// A number, or text read as one, through the accessor both answer.
template <class T> T scalarForKey(id self, id key, const char* accessor) {
    id value = objectForKey(self, nullptr, key);
    if (isKindNamed(value, "NSNumber") || isNSString(value))
        return objc::send<T>(value, accessor);
    return T {};
}

id stringForKey(id self, SEL, id key) {
    id value = objectForKey(self, nullptr, key);
    if (isNSString(value))
        return value;
    return isKindNamed(value, "NSNumber") ? objc::send<id>(value, "stringValue"_sel) : nil;
}

template <const char* Class> id objectOfClass(id self, SEL, id key) {
    id value = objectForKey(self, nullptr, key);
    return isKindNamed(value, Class) ? value : nil;
}

constexpr char kArray[] = "NSArray";
constexpr char kDictionary[] = "NSDictionary";
constexpr char kData[] = "NSData";

void registerDefaults(id, SEL, id values) {
    if (!values)
        return;
    id keys = objc::send<id>(values, "allKeys"_sel);
    auto count = objc::send<NSUInteger>(keys, "count"_sel);
    Defaults& all = defaults();
    std::lock_guard guard(all.lock);
    for (NSUInteger i = 0; i < count; ++i) {
        id key = objc::send<id>(keys, "objectAtIndex:"_sel, i);
        if (isNSString(key))
            all.registration[toStdString(key)] = Retained(objc::send<id>(values, "objectForKey:"_sel, key));
    }
}

id dictionaryRepresentation(id self, SEL) {
    id values = objc::send<id>(requireClass("NSMutableDictionary"), "dictionary"_sel);
    {
        Defaults& all = defaults();
        std::lock_guard guard(all.lock);
        for (const auto& [key, value] : all.registration)
            objc::send<void>(values, "setObject:forKey:"_sel, value.get(), makeNSString(key));
    }
    objc::send<void>(values, "addEntriesFromDictionary:"_sel, desktopDefaults());
    domainNamed(QLatin1StringView(NSGlobalDomain))->addTo(values);
    s_defaults(self).domain->addTo(values);
    return values;
}

BOOL synchronize(id self, SEL) {
    return s_defaults(self).domain->synchronize() ? YES : NO;
}

id persistentDomain(id, SEL, id name) {
    DomainRef domain = isNSString(name) ? domainNamed(toQString(name)) : nullptr;
    return domain ? domain->dictionary() : nil;
}

void removePersistentDomain(id, SEL, id name) {
    if (DomainRef domain = isNSString(name) ? domainNamed(toQString(name)) : nullptr) {
        domain->removeAll();
        scheduleSynchronize(domain);
    }
}

// A suite is a domain of its own; the application's and the global domain are not suites.
id initWithSuiteName(id self, SEL, id suite) {
    QString name = suite ? toQString(suite) : applicationDomainName();
    bool refused = suite && (name == applicationDomainName() || name == QLatin1StringView(NSGlobalDomain));
    DomainRef domain = refused ? nullptr : domainNamed(name);
    if (!domain) {
        objc_release(self);
        return nil;
    }
    s_defaults(self).domain = std::move(domain);
    return self;
}

id standardUserDefaults(id cls, SEL) {
    Defaults& all = defaults();
    {
        std::lock_guard guard(all.lock);
        if (all.standard)
            return all.standard.get();
    }
    Retained made = Retained::adopt(objc::send<id>(objc::send<id>(cls, "alloc"_sel), "init"_sel));
    std::lock_guard guard(all.lock);
    if (!all.standard)
        all.standard = std::move(made);
    return all.standard.get();
}

void resetStandardUserDefaults(id, SEL) {
    synchronizeAll(PreferenceDomain::Folder::Create);
    Defaults& all = defaults();
    std::lock_guard guard(all.lock);
    all.standard = Retained();
}

void addTypedMethods(objc::ClassBuilder& builder) {
    builder.method("stringForKey:", &stringForKey)
        .method("arrayForKey:", &objectOfClass<kArray>)
        .method("dictionaryForKey:", &objectOfClass<kDictionary>)
        .method("dataForKey:", &objectOfClass<kData>)
        .method("boolForKey:",
                [](id self, SEL, id key) { return scalarForKey<BOOL>(self, key, "boolValue"); })
        .method("integerForKey:",
                [](id self, SEL, id key) { return scalarForKey<NSInteger>(self, key, "integerValue"); })
        .method("doubleForKey:",
                [](id self, SEL, id key) { return scalarForKey<double>(self, key, "doubleValue"); })
        .method("floatForKey:",
                [](id self, SEL, id key) { return scalarForKey<float>(self, key, "floatValue"); })
        .method("setBool:forKey:", [](id self, SEL cmd, BOOL value,
                                      id key) { storeDefault(self, cmd, key, makeNSNumber(value != NO)); })
        .method("setInteger:forKey:", [](id self, SEL cmd, NSInteger value,
                                         id key) { storeDefault(self, cmd, key, makeNSNumber(value)); })
        .method("setDouble:forKey:", [](id self, SEL cmd, double value,
                                        id key) { storeDefault(self, cmd, key, makeNSNumber(value)); })
        .method("setFloat:forKey:", [](id self, SEL cmd, float value, id key) {
            storeDefault(self, cmd, key, makeNSNumber(value));
        });
}

} // namespace

void registerUserDefaults() {
    objc::ClassBuilder builder("NSUserDefaults", "NSObject");
    builder.storage(s_defaults)
        .classMethod("standardUserDefaults", &standardUserDefaults)
        .classMethod("resetStandardUserDefaults", &resetStandardUserDefaults)
        .method("init", [](id self, SEL cmd) { return initWithSuiteName(self, cmd, nil); })
        .method("initWithSuiteName:", &initWithSuiteName)
        .method("objectForKey:", &objectForKey)
        .method("setObject:forKey:",
                [](id self, SEL cmd, id value, id key) { storeDefault(self, cmd, key, value); })
        .method("removeObjectForKey:", [](id self, SEL cmd, id key) { storeDefault(self, cmd, key, nil); })
        .method("registerDefaults:", &registerDefaults)
        .method("dictionaryRepresentation", &dictionaryRepresentation)
        .method("synchronize", &synchronize)
        .method("persistentDomainForName:", &persistentDomain)
        .method("removePersistentDomainForName:", &removePersistentDomain);
    addTypedMethods(builder);
    builder.registerClass();
}

} // namespace cocoa::detail

namespace cocoa {

// The shared object survives: code keeps it for the life of the process, as it may on macOS. It
// reads its domain afresh instead.
void restartUserDefaultsForTesting() {
    detail::synchronizeAll(detail::PreferenceDomain::Folder::Create);
    detail::Defaults& all = detail::defaults();
    id standard = nil;
    {
        std::lock_guard guard(all.lock);
        all.domains.clear();
        standard = all.standard.get();
    }
    if (standard)
        detail::s_defaults(standard).domain = detail::domainNamed(detail::applicationDomainName());
}

std::string userDefaultsDomainFile(const std::string& domain) {
    const QString name = QString::fromStdString(domain);
    return detail::isValidDomainName(name) ? detail::fileOfDomain(name).toStdString() : std::string();
}

} // namespace cocoa
