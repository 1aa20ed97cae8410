// NSProcessInfo: the running process and the machine, from Linux sources. The macOS version it
// reports is the platform's setting (Availability.h); the build text names the Linux kernel.
//
// Activities: `beginActivityWithOptions:reason:` answers a token; while it is not ended, keeping the
// display awake (NSActivityIdleDisplaySleepDisabled) holds the desktop's idle inhibitor, and keeping
// only the system awake (NSActivityIdleSystemSleepDisabled alone) holds a suspend inhibitor, which
// lets the screen blank as macOS does (each when the desktop offers one). Ending the token, or its
// deallocation, lets go. App Nap and sudden termination do not exist here, so the other options only
// make a token.

#include "platform/cocoa/foundation/system/NSProcessInfo.h"

#include "platform/cocoa/Foundation.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/detail/Support.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "platform/cocoa/foundation/system/SystemChanges.h"
#include "platform/cocoa/foundation/system/detail/DesktopServices.h"
#include "platform/cocoa/foundation/system/detail/IdleInhibitor.h"
#include "platform/cocoa/foundation/system/detail/SystemRegistration.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sched.h>
#include <sys/utsname.h>
#include <tuple>
#include <unistd.h>

extern char** environ;

namespace cocoa::detail {

namespace {

struct ActivityStorage {
    std::unique_ptr<IdleInhibitor> inhibitor;
    std::unique_ptr<SuspendInhibitor> suspendInhibitor;
    Retained reason;
};

objc::Ivars<ActivityStorage> s_activity;

long readNumber(const std::filesystem::path& file) {
    long value = 0;
    std::ifstream(file) >> value;
    return value;
}

std::string readWord(const std::filesystem::path& file) {
    std::string word;
    std::ifstream(file) >> word;
    return word;
}

NSInteger stateOfTrip(const std::string& type) {
    if (type == "critical")
        return NSProcessInfoThermalStateCritical;
    if (type == "hot")
        return NSProcessInfoThermalStateSerious;
    if (type == "passive")
        return NSProcessInfoThermalStateFair;
    return NSProcessInfoThermalStateNominal;
}

// The worst trip point any thermal zone has reached: "passive" (the kernel throttles) is fair, "hot"
// serious, "critical" critical. Active trip points only start fans.
NSInteger thermalState(id, SEL) {
    NSInteger worst = NSProcessInfoThermalStateNominal;
    std::error_code error;
    for (const auto& zone : std::filesystem::directory_iterator(thermalFolder(), error)) {
        if (!zone.path().filename().string().starts_with("thermal_zone"))
            continue;
        long temperature = readNumber(zone.path() / "temp");
        for (int trip = 0;
             std::filesystem::exists(zone.path() / ("trip_point_" + std::to_string(trip) + "_type"));
             ++trip) {
            std::string prefix = "trip_point_" + std::to_string(trip);
            long limit = readNumber(zone.path() / (prefix + "_temp"));
            if (limit > 0 && temperature >= limit)
                worst = std::max(worst, stateOfTrip(readWord(zone.path() / (prefix + "_type"))));
        }
    }
    return worst;
}

id arguments(id, SEL) {
    QFile file("/proc/self/cmdline");
    std::vector<id> items;
    if (file.open(QIODevice::ReadOnly))
        for (const QByteArray& argument : file.readAll().split('\0'))
            items.push_back(fromQString(QString::fromLocal8Bit(argument)));
    if (!items.empty())
        items.pop_back(); // the text ends with a NUL, which leaves an empty last piece
    return makeNSArray(items);
}

id environment(id, SEL) {
    std::vector<id> keys;
    std::vector<id> values;
    for (char** entry = environ; entry && *entry; ++entry) {
        QString text = QString::fromLocal8Bit(*entry);
        qsizetype equals = text.indexOf(u'=');
        if (equals <= 0)
            continue;
        keys.push_back(fromQString(text.left(equals)));
        values.push_back(fromQString(text.mid(equals + 1)));
    }
    return objc::send<id>(dictionaryClass(), "dictionaryWithObjects:forKeys:count:"_sel,
                          static_cast<const id*>(values.data()), static_cast<const id*>(keys.data()),
                          static_cast<NSUInteger>(keys.size()));
}

id operatingSystemVersionString(id, SEL) {
    NSOperatingSystemVersion version = reportedOSVersion();
    std::string text = "Version ";
    text.append(std::to_string(version.majorVersion))
        .append(".")
        .append(std::to_string(version.minorVersion));
    if (version.patchVersion != 0)
        text.append(".").append(std::to_string(version.patchVersion));
    utsname system {};
    uname(&system);
    return makeNSString(text + " (Build " + system.release + ")");
}

BOOL isAtLeast(id, SEL, NSOperatingSystemVersion wanted) {
    NSOperatingSystemVersion running = reportedOSVersion();
    auto tuple = [](const NSOperatingSystemVersion& v) {
        return std::tuple(v.majorVersion, v.minorVersion, v.patchVersion);
    };
    return tuple(running) >= tuple(wanted) ? YES : NO;
}

id hostName(id, SEL) {
    char name[256] = {};
    gethostname(name, sizeof name - 1);
    return makeNSString(name);
}

NSUInteger activeProcessorCount(id, SEL) {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return static_cast<NSUInteger>(CPU_COUNT(&set));
    return static_cast<NSUInteger>(sysconf(_SC_NPROCESSORS_ONLN));
}

double systemUptime(id, SEL) {
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

id beginActivity(id, SEL cmd, NSActivityOptions options, id reason) {
    if (!reason)
        raiseInMethod(objc::kInvalidArgumentException, requireClass("NSProcessInfo"), cmd,
                      "the reason of an activity cannot be nil");
    id token = objc::send<id>(requireClass("_NSActivityAssertion"), "new"_sel);
    ActivityStorage& storage = s_activity(token);
    storage.reason = Retained::copyOf(reason);
    const QString application = QString::fromLocal8Bit(program_invocation_short_name);
    if (options & NSActivityIdleDisplaySleepDisabled)
        storage.inhibitor = std::make_unique<IdleInhibitor>(application, toQString(reason));
    else if (options & NSActivityIdleSystemSleepDisabled)
        storage.suspendInhibitor = std::make_unique<SuspendInhibitor>(application, toQString(reason));
    return objc_autorelease(token);
}

void endActivity(id, SEL, id token) {
    if (token && isKind(token, requireClass("_NSActivityAssertion"))) {
        s_activity(token).inhibitor.reset();
        s_activity(token).suspendInhibitor.reset();
    }
}

id processInfo(id cls, SEL) {
    static id shared = objc::send<id>(cls, "new"_sel);
    return shared;
}

void registerActivityTokenClass() {
    objc::ClassBuilder("_NSActivityAssertion", "NSObject")
        .storage(s_activity)
        .method("reason", [](id self, SEL) { return s_activity(self).reason.get(); })
        .method("isHoldingIdleInhibitor",
                [](id self, SEL) {
                    return BOOL(s_activity(self).inhibitor && s_activity(self).inhibitor->isHeld());
                })
        .method("isHoldingSuspendInhibitor",
                [](id self, SEL) {
                    const auto& held = s_activity(self).suspendInhibitor;
                    return BOOL(held && held->isHeld());
                })
        .registerClass();
}

} // namespace

void registerProcessInfo() {
    registerActivityTokenClass();
    objc::ClassBuilder("NSProcessInfo", "NSObject")
        .classMethod("processInfo", &processInfo)
        .method("operatingSystemVersion", [](id, SEL) { return reportedOSVersion(); })
        .method("operatingSystemVersionString", &operatingSystemVersionString)
        .method("isOperatingSystemAtLeastVersion:", &isAtLeast)
        .method("processName", [](id, SEL) { return makeNSString(program_invocation_short_name); })
        .method("processIdentifier", [](id, SEL) { return static_cast<int>(getpid()); })
        .method("arguments", &arguments)
        .method("environment", &environment)
        .method("hostName", &hostName)
        .method("physicalMemory",
                [](id, SEL) {
                    return static_cast<unsigned long long>(sysconf(_SC_PHYS_PAGES)) *
                           static_cast<unsigned long long>(sysconf(_SC_PAGESIZE));
                })
        .method("processorCount",
                [](id, SEL) { return static_cast<NSUInteger>(sysconf(_SC_NPROCESSORS_CONF)); })
        .method("activeProcessorCount", &activeProcessorCount)
        .method("systemUptime", &systemUptime)
        .method("thermalState", &thermalState)
        .method("isLowPowerModeEnabled", [](id, SEL) { return BOOL(isPowerSaverActive()); })
        .method("beginActivityWithOptions:reason:", &beginActivity)
        .method("endActivity:", &endActivity)
        .registerClass();
    markAvailableFrom("NSProcessInfo", "isLowPowerModeEnabled", 12, 0);
}

} // namespace cocoa::detail
