// The reported macOS version and the availability marks, and the filter through which they narrow what
// NSObject's respondsToSelector: answers.
//
// `respondsToSelector:` and `instancesRespondToSelector:` are the runtime's root methods; the marks
// narrow their answers through the runtime's responds filter (platform/objc/RespondsFilter.h).

#include "platform/cocoa/foundation/system/Availability.h"

#include "platform/cocoa/foundation/system/detail/SystemRegistration.h"
#include "platform/objc/ObjC.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <utility>

namespace cocoa {

namespace {

// The newest system the system's feature tests distinguish.
constexpr NSOperatingSystemVersion kDefaultVersion { 11, 7, 0 };

struct Marks {
    std::shared_mutex lock;
    std::optional<NSOperatingSystemVersion> override;
    std::map<std::pair<std::string, std::string>, std::pair<NSInteger, NSInteger>> since;
    std::map<std::string, std::pair<NSInteger, NSInteger>, std::less<>> classesSince;
};

Marks& marks() {
    static auto* instance = new Marks;
    return *instance;
}

// "10.14" or "10.15.7"; nullopt for anything else.
std::optional<NSOperatingSystemVersion> parseVersion(const char* text) {
    QStringList parts = QString::fromUtf8(text).trimmed().split(u'.');
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    NSInteger numbers[3] = { 0, 0, 0 };
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        numbers[i] = parts[i].toLong(&ok);
        if (!ok || numbers[i] < 0)
            return std::nullopt;
    }
    return NSOperatingSystemVersion { numbers[0], numbers[1], numbers[2] };
}

NSOperatingSystemVersion environmentVersion() {
    static const NSOperatingSystemVersion version = [] {
        const char* text = std::getenv("KIVO_MACOS_VERSION");
        if (!text || !*text)
            return kDefaultVersion;
        if (auto parsed = parseVersion(text))
            return *parsed;
        std::fprintf(stderr, "KIVO_MACOS_VERSION \"%s\" is no version such as 10.14; reporting 11.7\n", text);
        return kDefaultVersion;
    }();
    return version;
}

std::optional<std::pair<NSInteger, NSInteger>> markOf(Class cls, SEL selector) {
    Marks& all = marks();
    std::shared_lock guard(all.lock);
    auto found = all.since.find({ class_getName(cls), sel_getName(selector) });
    if (found == all.since.end())
        return std::nullopt;
    return found->second;
}

bool isRunningAtLeast(std::pair<NSInteger, NSInteger> mark) {
    NSOperatingSystemVersion running = reportedOSVersion();
    return std::pair(running.majorVersion, running.minorVersion) >= mark;
}

bool isClassAvailable(const char* className) {
    std::optional<std::pair<NSInteger, NSInteger>> mark;
    {
        Marks& all = marks();
        std::shared_lock guard(all.lock);
        auto found = all.classesSince.find(std::string_view(className));
        if (found == all.classesSince.end())
            return true;
        mark = found->second;
    }
    return isRunningAtLeast(*mark);
}

// The runtime asks with the class that implements the selector itself, and caches the answer on that
// method until the marks or the reported version change.
bool isAvailable(Class implementer, SEL selector) {
    auto mark = markOf(implementer, selector);
    return !mark || isRunningAtLeast(*mark);
}

} // namespace

NSOperatingSystemVersion reportedOSVersion() {
    Marks& all = marks();
    {
        std::shared_lock guard(all.lock);
        if (all.override)
            return *all.override;
    }
    return environmentVersion();
}

void setReportedOSVersion(NSInteger major, NSInteger minor, NSInteger patch) {
    {
        Marks& all = marks();
        std::unique_lock guard(all.lock);
        all.override = NSOperatingSystemVersion { major, minor, patch };
    }
    objc::respondsFilterChanged();
}

void resetReportedOSVersion() {
    {
        Marks& all = marks();
        std::unique_lock guard(all.lock);
        all.override.reset();
    }
    objc::respondsFilterChanged();
}

void markAvailableFrom(const char* className, const char* selector, NSInteger major, NSInteger minor) {
    {
        Marks& all = marks();
        std::unique_lock guard(all.lock);
        all.since[{ className, selector }] = { major, minor };
    }
    objc::respondsFilterChanged();
}

void markClassAvailableFrom(const char* className, NSInteger major, NSInteger minor) {
    Marks& all = marks();
    std::unique_lock guard(all.lock);
    all.classesSince[className] = { major, minor };
}

namespace detail {

void registerAvailabilityChecks() {
    objc::setRespondsFilter(&isAvailable);
    objc::setClassFilter(&isClassAvailable);
}

} // namespace detail

} // namespace cocoa
