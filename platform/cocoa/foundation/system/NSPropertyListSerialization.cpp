// NSPropertyListSerialization: property lists to and from XML and binary bytes. Damaged input
// answers nil with an NSError (NSPropertyListReadCorruptError); a value that no property list can
// hold answers nil with NSPropertyListWriteInvalidError. Neither raises.

#include "platform/cocoa/foundation/system/NSPropertyListSerialization.h"

#include "platform/cocoa/Foundation.h"
#include "platform/cocoa/foundation/detail/DataStorage.h"
#include "platform/cocoa/foundation/system/detail/FileErrors.h"
#include "platform/cocoa/foundation/system/detail/PropertyList.h"
#include "platform/cocoa/foundation/system/detail/SystemRegistration.h"

namespace cocoa::detail {

namespace {

QByteArray dataBytes(id data) {
    return QByteArray(static_cast<const char*>(objc::send<const void*>(data, "bytes"_sel)),
                      static_cast<qsizetype>(objc::send<NSUInteger>(data, "length"_sel)));
}

bool isWritableFormat(NSUInteger format) {
    return format == NSPropertyListXMLFormat_v1_0 || format == NSPropertyListBinaryFormat_v1_0;
}

id propertyListWithData(id, SEL, id data, NSUInteger options, NSUInteger* format, id* error) {
    std::string reason;
    auto parsed = parsePlist(data ? dataBytes(data) : QByteArray(), reason);
    id object = parsed ? objectFromNode(parsed->root.get(),
                                        static_cast<NSPropertyListMutabilityOptions>(options & 3), reason)
                       : nil;
    if (!object) {
        report(error, plistReadError(reason));
        return nil;
    }
    if (format)
        *format = parsed->format;
    return object;
}

id dataWithPropertyList(id, SEL, id plist, NSUInteger format, NSUInteger, id* error) {
    std::string reason = "the format cannot be written";
    PlistNode node = isWritableFormat(format) ? nodeFromObject(plist, reason) : nullptr;
    if (!node) {
        report(error, plistWriteError(static_cast<NSPropertyListFormat>(format), reason));
        return nil;
    }
    return makeData(serializePlist(node.get(), static_cast<NSPropertyListFormat>(format)));
}

BOOL isValidForFormat(id, SEL, id plist, NSUInteger format) {
    std::string reason;
    return isWritableFormat(format) && nodeFromObject(plist, reason) ? YES : NO;
}

} // namespace

void registerPropertyListSerialization() {
    objc::ClassBuilder("NSPropertyListSerialization", "NSObject")
        .classMethod("propertyListWithData:options:format:error:", &propertyListWithData)
        .classMethod("dataWithPropertyList:format:options:error:", &dataWithPropertyList)
        .classMethod("propertyList:isValidForFormat:", &isValidForFormat)
        .registerClass();
}

} // namespace cocoa::detail
