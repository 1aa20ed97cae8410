#pragma once

// Everything code needs to talk to the runtime.

#include "platform/objc/AutoreleasePool.h"
#include "platform/objc/Block.h"
#include "platform/objc/ClassBuilder.h"
#include "platform/objc/Exception.h"
#include "platform/objc/Loader.h"
#include "platform/objc/MessageSend.h"
#include "platform/objc/RespondsFilter.h"
#include "platform/objc/Runtime.h"
#include "platform/objc/Types.h"
