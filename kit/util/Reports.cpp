#include "kit/util/Reports.h"

#include "bridge/core/FoundationText.h"
#include "bridge/core/macOSSystem.h"
#include "bridge/support/ObjCValues.h"
#include "bridge/support/SystemInfo.h"
#include "kit/util/Formatting.h"
#include "platform/cocoa/metal/Metal.h"
#include "platform/rendo/core/Date.h"
#include "platform/rendo/core/NumberText.h"
#include "platform/rendo/core/Pair.h"
#include "platform/rendo/core/TextFunctions.h"
#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/system/Runtime.h"
#include "platform/rendo/system/Shell.h"
#include "platform/rendo/system/System.h"

namespace KIVO {

namespace {

// NSByteCountFormatter's memory style: 1024 bytes to the kilobyte.
constexpr NSInteger kCountStyleMemory = 1;

rendo::String memoryText(std::uint64_t bytes) {
    return Foundation::textOf(objc::send<id>(NSClassFromString("NSByteCountFormatter"),
                                             "stringFromByteCount:countStyle:"_sel,
                                             static_cast<long long>(bytes), kCountStyleMemory));
}

rendo::String signingText(const rendo::Ref<rendo::Application>& application) {
    return replaceMultiple(
        infoSigningIdentity(application),
        { rendo::New<rendo::Pair>("Developer ID Application: ", "Dev.ID: "),
          rendo::New<rendo::Pair>("Apple Mac OS Application Signing", "\xEF\xA3\xBF Mac App Store") });
}

rendo::String translocationText(const rendo::Ref<rendo::Application>& application) {
    auto executable = application->ExecutableFile();
    if (executable && executable->NativePath().str().starts_with("/private/"))
        return "\xE2\x9A\xA0\xEF\xB8\x8F Translocated";
    return "";
}

// The graphics processor driving the main screen; "" without Metal, a screen number or a device.
rendo::String graphicsName() {
    if (!metal_IsAvailable())
        return "";
    id screen = objc::send<id>(NSClassFromString("NSScreen"), "mainScreen"_sel);
    id description = objc::send<id>(screen, "deviceDescription"_sel);
    id number = objc::send<id>(description, "valueForKey:"_sel, Foundation::NSString("NSScreenNumber"));
    if (!number)
        return "";
    const auto display =
        static_cast<CGDirectDisplayID>(objc::send<NSUInteger>(number, "unsignedIntegerValue"_sel));
    id device = CGDirectDisplayCopyCurrentMetalDevice(display);
    if (!device)
        return "";
    rendo::String name =
        RendoValue(objc::send<id>(device, "performSelector:"_sel, NSSelectorFromString("name")))
            .StringValue();
    objc_release(device);
    return name;
}

rendo::Ref<rendo::MemoryBlock> systemValue(const rendo::String& name) {
    rendo::String unused;
    return macOSSystem::sysctl(name, unused);
}

} // namespace

rendo::String reportApplicationInfo() {
    auto now = rendo::New<rendo::Date>();
    id running = objc::send<id>(NSClassFromString("NSRunningApplication"), "currentApplication"_sel);
    auto launched = RendoValue(objc::send<id>(running, "launchDate"_sel)).DateValue();
    if (!launched) {
        rendo::System::DebugLog(
            "KIVO.reportApplicationInfo unable to get the launch date of the application.");
        return "";
    }
    auto application = rendo::App();
    const double runningSeconds = now->TotalSeconds() - launched->TotalSeconds();
    return infoVersionString(application) + ", " + formatTimeDuration(runningSeconds, 16) + ", " +
           memoryText(rendo::Runtime::MemoryUsed()) + " (" +
           rendo::Format(static_cast<double>(rendo::Runtime::ObjectCount()), "###,###,###,###,###") +
           " obj), " + signingText(application) + ", " + translocationText(application);
}

rendo::String reportOSInformation() {
    auto shell = rendo::New<rendo::Shell>();
    shell->Execute("uptime", {});
    auto application = rendo::App();
    return rendo::Replace(infoOSVersion(application), "Version", "macOS") + ", " +
           uptimeOfOutput(shell->Result()) + ", " + infoArchitecture(application, false) + ", " +
           infoUserLanguage(application, "en");
}

rendo::String reportHardwareInformation() {
    rendo::String model;
    rendo::String frequency;
    rendo::String memory;
    if (auto value = systemValue("hw.model"))
        model = value->CString(0);
    if (auto value = systemValue("hw.memsize"))
        memory = memoryText(value->UInt64Value(0));
    if (auto value = systemValue(frequencyName(macOSSystem::systemCPUArchitecture())))
        frequency = frequencyText(value->UInt64Value(0));
    return model + " @ " + frequency + ", " + memory + ", " + graphicsName();
}

rendo::String uptimeOfOutput(const rendo::String& output) {
    const std::string text =
        rendo::NthField(output, ",", 1).str() + ", " + rendo::NthField(output, ",", 2).str();
    const std::size_t up = text.find("up");
    const std::size_t dropped = (up == std::string::npos ? 0 : up + 1) + 2;
    const std::string rest = dropped < text.size() ? text.substr(dropped) : "";
    return rendo::String(rest.substr(0, rest.find(", ")));
}

rendo::String frequencyName(std::uint64_t cpuType) {
    return (cpuType & 7) == 7 ? "hw.cpufrequency" : "hw.tbfrequency";
}

rendo::String frequencyText(std::uint64_t hertz) {
    return rendo::Format(static_cast<double>(hertz) / 1'000'000'000.0, "0.0") + " Ghz";
}

} // namespace KIVO
