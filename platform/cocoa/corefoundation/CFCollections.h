#pragma once

// CFArray and CFDictionary are NSArray and NSDictionary; these are the C functions that read them.
// Values come back unretained, as CoreFoundation's "Get" functions give them.

#include "platform/cocoa/corefoundation/CFBase.h"

CFIndex CFArrayGetCount(CFArrayRef array);
// Raises NSRangeException past the end.
const void* CFArrayGetValueAtIndex(CFArrayRef array, CFIndex index);

CFIndex CFDictionaryGetCount(CFDictionaryRef dictionary);
// NULL when the key is absent.
const void* CFDictionaryGetValue(CFDictionaryRef dictionary, const void* key);
// Whether the key is present; its value goes to *value when value is not NULL.
Boolean CFDictionaryGetValueIfPresent(CFDictionaryRef dictionary, const void* key, const void** value);
