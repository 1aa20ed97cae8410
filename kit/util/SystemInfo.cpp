#include "kit/util/SystemInfo.h"

#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "platform/cocoa/foundation/system/NSProcessInfo.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/NumberText.h"
#include "platform/rendo/core/TextFunctions.h"

namespace KIVO {

namespace {

const rendo::Application& required(const rendo::Ref<rendo::Application>& application) {
    if (!application)
        throw rendo::NilObjectException();
    return *application;
}

} // namespace

std::int64_t operatingSystemVersionNumber(std::int64_t major, std::int64_t minor, std::int64_t patch) {
    return major % 100 * 10000 + minor % 100 * 100 + patch % 100;
}

std::int64_t runningOperatingSystemVersionNumber() {
    auto version = objc::send<NSOperatingSystemVersion>(Foundation::NSProcessInfoCurrent(),
                                                        "operatingSystemVersion"_sel);
    return operatingSystemVersionNumber(version.majorVersion, version.minorVersion, version.patchVersion);
}

bool operatingSystemIsAtLeastVersion(std::int64_t major, std::int64_t minor, std::int64_t patch) {
    return runningOperatingSystemVersionNumber() >= operatingSystemVersionNumber(major, minor, patch);
}

rendo::String infoLocalizedAppName(const rendo::Ref<rendo::Application>&) {
    id running = objc::send<id>(NSClassFromString("NSRunningApplication"), "currentApplication"_sel);
    return rendo::Replace(Foundation::textOf(objc::send<id>(running, "localizedName"_sel)), ".debug", "");
}

rendo::String infoVersionString(const rendo::Ref<rendo::Application>& application) {
    const rendo::Application& app = required(application);
    if (!app.Version().IsEmpty())
        return app.Version() + " (" + rendo::Str(infoBuildVersion(application)) + ")";
    rendo::String text = rendo::Str(app.MajorVersion()) + "." + rendo::Str(app.MinorVersion());
    if (app.BugVersion() > 0)
        text += "." + rendo::Str(app.BugVersion());
    return text + " (" + rendo::Str(app.NonReleaseVersion()) + ")";
}

float infoBuildVersion(const rendo::Ref<rendo::Application>& application) {
    const rendo::Application& app = required(application);
    return static_cast<float>(app.NonReleaseVersion() > 0 ? app.NonReleaseVersion() : app.MajorVersion());
}

rendo::String infoOSVersion(const rendo::Ref<rendo::Application>&) {
    return Foundation::textOf(
        objc::send<id>(Foundation::NSProcessInfoCurrent(), "operatingSystemVersionString"_sel));
}

} // namespace KIVO
