#pragma once

// Read access to an Apple event descriptor, such as the result of a script.

#include "bridge/wrappers/OSObject.h"

#include <cstdint>

namespace bridge {

class NSAppleEventDescriptor : public OSObject {
public:
    using OSObject::OSObject;

    // The item at the index; lists count from 1. A wrapper even when there is no such item (then
    // empty), never Nil.
    rendo::Ref<NSAppleEventDescriptor> descriptorAtIndex(std::int64_t index) const;

    rendo::String stringValue() const;
    // The type code as its four characters ("utxt").
    rendo::String descriptorType() const;
    bool booleanValue() const;
    std::int32_t int32Value() const;
    std::int64_t numberOfItems() const;
};

} // namespace bridge
