// NSDate: an instant, kept as seconds since the reference date (1 January 2001, 00:00:00 UTC).

#include "platform/cocoa/foundation/NSObjCRuntime.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/detail/Registration.h"
#include "platform/cocoa/foundation/detail/Support.h"
#include "platform/objc/ObjC.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>

namespace cocoa::detail {

namespace {

using NSTimeInterval = double;

// Seconds from 1970 to the reference date.
constexpr NSTimeInterval kReferenceSince1970 = 978307200.0;
// Foundation's far past (year 1) and far future (year 4001).
constexpr NSTimeInterval kDistantPast = -63114076800.0;
constexpr NSTimeInterval kDistantFuture = 63113904000.0;

struct DateStorage {
    NSTimeInterval sinceReference = 0;
};

objc::Ivars<DateStorage> s_date;

NSTimeInterval sinceReference(id date) {
    return s_date(date).sinceReference;
}

NSTimeInterval now() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count() - kReferenceSince1970;
}

Class dateClass() {
    static Class cls = requireClass("NSDate");
    return cls;
}

id dateArgument(id date, id self, SEL cmd) {
    requireArgument(date, self, cmd);
    if (!isKind(date, dateClass()))
        raiseInMethod(objc::kInvalidArgumentException, self, cmd,
                      std::string("argument is an instance of ") + object_getClassName(date) +
                          ", not a date");
    return date;
}

id dateAt(id cls, NSTimeInterval interval) {
    return newAutoreleased(cls, "initWithTimeIntervalSinceReferenceDate:", interval);
}

// "2001-01-01 00:00:00 +0000", in UTC on the proleptic Gregorian calendar.
std::string describeDate(id self) {
    auto seconds = static_cast<std::time_t>(std::floor(sinceReference(self) + kReferenceSince1970));
    std::tm parts {};
    if (!gmtime_r(&seconds, &parts))
        return "(date out of range)";
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d +0000", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
}

} // namespace

void registerDateClass() {
    objc::ClassBuilder("NSDate", "NSObject")
        .storage(s_date)
        .conforms("NSCopying")
        .classMethod("date", [](id cls, SEL) { return dateAt(cls, now()); })
        .classMethod("dateWithTimeIntervalSinceReferenceDate:",
                     [](id cls, SEL, NSTimeInterval interval) { return dateAt(cls, interval); })
        .classMethod(
            "dateWithTimeIntervalSince1970:",
            [](id cls, SEL, NSTimeInterval interval) { return dateAt(cls, interval - kReferenceSince1970); })
        .classMethod("dateWithTimeIntervalSinceNow:",
                     [](id cls, SEL, NSTimeInterval interval) { return dateAt(cls, now() + interval); })
        .classMethod("distantPast", [](id cls, SEL) { return dateAt(cls, kDistantPast); })
        .classMethod("distantFuture", [](id cls, SEL) { return dateAt(cls, kDistantFuture); })
        .method("init",
                [](id self, SEL) {
                    s_date(self).sinceReference = now();
                    return self;
                })
        .method("initWithTimeIntervalSinceReferenceDate:",
                [](id self, SEL, NSTimeInterval interval) {
                    s_date(self).sinceReference = interval;
                    return self;
                })
        .method("timeIntervalSinceReferenceDate", [](id self, SEL) { return sinceReference(self); })
        .method("timeIntervalSince1970",
                [](id self, SEL) { return sinceReference(self) + kReferenceSince1970; })
        .method("timeIntervalSinceNow", [](id self, SEL) { return sinceReference(self) - now(); })
        .method("timeIntervalSinceDate:",
                [](id self, SEL cmd, id other) {
                    return sinceReference(self) - sinceReference(dateArgument(other, self, cmd));
                })
        .method("dateByAddingTimeInterval:",
                [](id self, SEL, NSTimeInterval interval) {
                    return dateAt(reinterpret_cast<id>(dateClass()), sinceReference(self) + interval);
                })
        .method("compare:",
                [](id self, SEL cmd, id other) {
                    NSTimeInterval a = sinceReference(self);
                    NSTimeInterval b = sinceReference(dateArgument(other, self, cmd));
                    return a < b ? NSOrderedAscending : a > b ? NSOrderedDescending : NSOrderedSame;
                })
        .method("isEqualToDate:",
                [](id self, SEL, id other) {
                    return BOOL(isKind(other, dateClass()) && sinceReference(self) == sinceReference(other));
                })
        .method("isEqual:",
                [](id self, SEL, id other) {
                    return BOOL(isKind(other, dateClass()) && sinceReference(self) == sinceReference(other));
                })
        .method(
            "hash",
            [](id self, SEL) { return static_cast<NSUInteger>(std::hash<double>()(sinceReference(self))); })
        .method("description", [](id self, SEL) { return makeNSString(describeDate(self)); })
        .method("copyWithZone:", [](id self, SEL, void*) { return objc_retain(self); })
        .registerClass();
}

} // namespace cocoa::detail
