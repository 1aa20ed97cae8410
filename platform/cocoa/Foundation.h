#pragma once

// Foundation's value classes as the runtime stand-in provides them: the classes themselves are
// reached by message sends; these headers hold the C types, the C functions and the C++ helpers.

#include "platform/cocoa/foundation/NSArray.h"
#include "platform/cocoa/foundation/NSData.h"
#include "platform/cocoa/foundation/NSDictionary.h"
#include "platform/cocoa/foundation/NSGeometry.h"
#include "platform/cocoa/foundation/NSNull.h"
#include "platform/cocoa/foundation/NSNumber.h"
#include "platform/cocoa/foundation/NSObjCRuntime.h"
#include "platform/cocoa/foundation/NSRange.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/NSValue.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/objc/ObjC.h"
