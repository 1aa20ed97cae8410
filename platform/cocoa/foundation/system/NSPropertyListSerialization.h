#pragma once

// NSPropertyListSerialization is a runtime class (NSPropertyListSerialization.cpp) reading and
// writing XML and binary property lists; these are the numbers its messages take.

#include "platform/objc/Types.h"

enum NSPropertyListFormat : NSUInteger {
    NSPropertyListOpenStepFormat = 1,
    NSPropertyListXMLFormat_v1_0 = 100,
    NSPropertyListBinaryFormat_v1_0 = 200,
};

// What `propertyListWithData:options:format:error:` makes mutable.
enum NSPropertyListMutabilityOptions : NSUInteger {
    NSPropertyListImmutable = 0,
    NSPropertyListMutableContainers = 1,
    NSPropertyListMutableContainersAndLeaves = 2,
};

// Error codes of NSCocoaErrorDomain for property lists.
inline constexpr NSInteger NSPropertyListReadCorruptError = 3840;
inline constexpr NSInteger NSPropertyListWriteInvalidError = 3852;
