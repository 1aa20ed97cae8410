// The device class and the functions that hand out the one device.

#include "platform/cocoa/metal/Metal.h"

#include "platform/cocoa/coregraphics/CGDisplay.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/cocoa/metal/GpuName.h"
#include "platform/objc/ObjC.h"

#include <mutex>
#include <optional>
#include <string>

namespace cocoa::metal {

namespace {

struct DeviceStorage {
    std::string name;
};

objc::Ivars<DeviceStorage> s_device;

void registerDeviceClass() {
    objc::ClassBuilder("MTLDevice", "NSObject")
        .storage(s_device)
        .method("name", [](id self, SEL) { return makeNSString(s_device(self).name); })
        .method("description",
                [](id self, SEL) { return makeNSString("<MTLDevice: " + s_device(self).name + ">"); })
        .registerClass();
}

objc::ClassLoader s_mtlDeviceLoader { objc::LoadOrder::CoreGraphics, &registerDeviceClass };

id makeDevice(const std::string& name) {
    if (name.empty())
        return nil;
    id made = class_createInstance(objc_lookUpClass("MTLDevice"), 0);
    s_device(made).name = name;
    return made;
}

// The machine's device, made on first use and kept for the rest of the run; a test's in its place.
struct Devices {
    std::mutex lock;
    std::optional<id> machine;
    std::optional<cocoa::Retained> forTesting;
};

Devices& devices() {
    static auto* all = new Devices;
    return *all;
}

id theDevice() {
    Devices& all = devices();
    std::lock_guard guard(all.lock);
    if (all.forTesting)
        return all.forTesting->get();
    if (!all.machine)
        all.machine = makeDevice(systemGpuName());
    return *all.machine;
}

} // namespace

} // namespace cocoa::metal

id MTLCreateSystemDefaultDevice() {
    return objc_retain(cocoa::metal::theDevice());
}

id CGDirectDisplayCopyCurrentMetalDevice(CGDirectDisplayID display) {
    return cocoa::screenOfDisplay(display) ? MTLCreateSystemDefaultDevice() : nil;
}

namespace cocoa {

void setMetalDeviceForTesting(std::optional<std::string> name) {
    metal::Devices& all = metal::devices();
    std::lock_guard guard(all.lock);
    if (name)
        all.forTesting = Retained::adopt(metal::makeDevice(*name));
    else
        all.forTesting.reset();
}

} // namespace cocoa
