#pragma once

// A token for one process activity announced to NSProcessInfo: its options tell the system what it
// must not do to the application meanwhile (App Nap, idle sleep). The activity lasts exactly as long
// as this object: keep it while the activity should run, and drop the last reference to end it.

#include "bridge/wrappers/OSObject.h"

#include <cstdint>

namespace bridge {

class caffeineDrip : public OSObject {
public:
    using OSObject::OSObject;
    // Ends the activity, then gives back the token.
    ~caffeineDrip() override;

    // Begins the activity with the options (NSActivityOptions bits) and the reason, unchanged. A blank
    // reason is logged (the system requires one) and still sent.
    static rendo::Ref<caffeineDrip> startActivity(std::uint64_t options, const rendo::String& reason);
};

} // namespace bridge
