#pragma once

// CAMediaTimingFunction is a runtime class (CAMediaTimingFunction.cpp):
//   +functionWithName:  "linear", "easeIn", "easeOut", "easeInEaseOut", "default"; nil, with a
//                       warning, for another name
//   +functionWithControlPoints::::  and  -initWithControlPoints::::  (four floats: x1 y1 x2 y2)
//   -getControlPointAtIndex:values:  index 0 to 3 into a float[2]; another index raises
//                       NSRangeException
// This header holds the names and the evaluator the animation engines use.

#include "platform/objc/Types.h"

inline constexpr const char* kCAMediaTimingFunctionLinear = "linear";
inline constexpr const char* kCAMediaTimingFunctionEaseIn = "easeIn";
inline constexpr const char* kCAMediaTimingFunctionEaseOut = "easeOut";
inline constexpr const char* kCAMediaTimingFunctionEaseInEaseOut = "easeInEaseOut";
inline constexpr const char* kCAMediaTimingFunctionDefault = "default";

namespace cocoa {

// The progress the timing function gives at time `t` (0...1); nil paces linearly. Raises
// NSInvalidArgumentException for an object that is no timing function.
double evaluateTimingFunction(id function, double t);

} // namespace cocoa
