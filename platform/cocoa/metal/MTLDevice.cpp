// The device class and the functions that hand out the one device.

#include "platform/cocoa/metal/Metal.h"

#include "platform/cocoa/coregraphics/CGDisplay.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/metal/GpuName.h"
#include "platform/objc/ObjC.h"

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

objc::ClassLoader s_loader { objc::LoadOrder::CoreGraphics, &registerDeviceClass };

// Made on first use and kept for the rest of the run.
id theDevice() {
    static id device = [] {
        std::string name = systemGpuName();
        if (name.empty())
            return id(nil);
        id made = class_createInstance(objc_lookUpClass("MTLDevice"), 0);
        s_device(made).name = name;
        return made;
    }();
    return device;
}

} // namespace

} // namespace cocoa::metal

id MTLCreateSystemDefaultDevice() {
    return objc_retain(cocoa::metal::theDevice());
}

id CGDirectDisplayCopyCurrentMetalDevice(CGDirectDisplayID display) {
    return cocoa::screenOfDisplay(display) ? MTLCreateSystemDefaultDevice() : nil;
}
