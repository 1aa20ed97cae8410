#include "bridge/wrappers/NSAppleEventDescriptor.h"

#include "bridge/core/FoundationText.h"

namespace bridge {

rendo::Ref<NSAppleEventDescriptor> NSAppleEventDescriptor::descriptorAtIndex(std::int64_t index) const {
    return rendo::New<NSAppleEventDescriptor>(
        objc::send<id>(Handle(), "descriptorAtIndex:"_sel, NSInteger(index)));
}

rendo::String NSAppleEventDescriptor::stringValue() const {
    return Foundation::textOf(objc::send<id>(Handle(), "stringValue"_sel));
}

rendo::String NSAppleEventDescriptor::descriptorType() const {
    auto code = objc::send<std::uint32_t>(Handle(), "descriptorType"_sel);
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8)
        text.push_back(static_cast<char>((code >> shift) & 0xFF));
    return rendo::String(text, rendo::Encodings::ISOLatin1);
}

bool NSAppleEventDescriptor::booleanValue() const {
    return objc::send<BOOL>(Handle(), "booleanValue"_sel);
}

std::int32_t NSAppleEventDescriptor::int32Value() const {
    return objc::send<std::int32_t>(Handle(), "int32Value"_sel);
}

std::int64_t NSAppleEventDescriptor::numberOfItems() const {
    return objc::send<NSInteger>(Handle(), "numberOfItems"_sel);
}

} // namespace bridge
