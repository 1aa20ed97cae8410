#include "bridge/foundation/PropertyLists.h"

#include "bridge/core/FoundationClasses.h"
#include "bridge/support/ObjCValues.h"
#include "platform/rendo/core/Variant.h"

namespace Foundation {

namespace {

constexpr std::uint64_t kImmutable = 0;
constexpr std::uint64_t kMutableContainersAndLeaves = 2;

id serialization() {
    return NSClassFromString("NSPropertyListSerialization");
}

} // namespace

rendo::Ref<rendo::MemoryBlock> NSDictionaryToString(id plist, std::uint64_t format, id& error) {
    id data = objc::send<id>(serialization(), "dataWithPropertyList:format:options:error:"_sel, plist,
                             NSUInteger(format), NSUInteger(0), &error);
    if (!data)
        return nullptr;
    return rendo::Cast<rendo::MemoryBlock>(KIVO::RendoValue(data));
}

id NSDictionaryFromString(const rendo::String& text, bool isMutable, std::uint64_t format, id& error) {
    if (text.IsEmpty())
        return nil;
    const std::string& bytes = text.bytes();
    id data = objc::send<id>(NSDataClass(), "dataWithBytes:length:"_sel,
                             static_cast<const void*>(bytes.data()), NSUInteger(bytes.size()));
    NSUInteger detected = format;
    return objc::send<id>(serialization(), "propertyListWithData:options:format:error:"_sel, data,
                          NSUInteger(isMutable ? kMutableContainersAndLeaves : kImmutable), &detected,
                          &error);
}

id NSDictionaryWithURL(Class dictionaryClass, id url, id& error) {
    if (objc::send<BOOL>(dictionaryClass, "respondsToSelector:"_sel,
                         NSSelectorFromString("dictionaryWithContentsOfURL:error:")))
        return objc::send<id>(dictionaryClass, "dictionaryWithContentsOfURL:error:"_sel, url, &error);
    return objc::send<id>(dictionaryClass, "dictionaryWithContentsOfURL:"_sel, url);
}

} // namespace Foundation
