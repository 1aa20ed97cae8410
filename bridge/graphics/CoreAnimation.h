#pragma once

// Core Animation classes, each looked up once and kept for the process (0 included).

#include "platform/objc/ObjC.h"

namespace CoreAnimation {

Class CAMediaTimingFunctionClass();
Class CALayerClass();

} // namespace CoreAnimation
