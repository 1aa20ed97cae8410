#pragma once

// CoreFoundation as the stand-in provides it. CoreFoundation's objects are runtime objects: a
// CFStringRef is an NSString, a CFURLRef an NSURL, a CFDictionaryRef an NSDictionary, so they travel
// to message sends unchanged; bundles and UUIDs are runtime objects of their own kinds.

#include "platform/cocoa/corefoundation/CFBase.h"
#include "platform/cocoa/corefoundation/CFBundle.h"
#include "platform/cocoa/corefoundation/CFCollections.h"
#include "platform/cocoa/corefoundation/CFUUID.h"
