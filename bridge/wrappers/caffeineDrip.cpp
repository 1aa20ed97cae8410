#include "bridge/wrappers/caffeineDrip.h"

#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "platform/rendo/core/TextFunctions.h"
#include "platform/rendo/system/System.h"

namespace bridge {

caffeineDrip::~caffeineDrip() {
    if (Handle())
        objc::send<void>(Foundation::NSProcessInfoCurrent(), "endActivity:"_sel, Handle());
}

rendo::Ref<caffeineDrip> caffeineDrip::startActivity(std::uint64_t options, const rendo::String& reason) {
    if (rendo::Trim(reason).IsEmpty())
        rendo::System::DebugLog("caffeineDrip.startActivity Cannot start the CaffeineDrip because the reason "
                                "MUST be valid on macOS 10.14 or newer");
    id token = objc::send<id>(Foundation::NSProcessInfoCurrent(), "beginActivityWithOptions:reason:"_sel,
                              static_cast<unsigned long long>(options), Foundation::NSString(reason));
    return rendo::New<caffeineDrip>(token);
}

} // namespace bridge
