#pragma once

// Constants the system frameworks export as data symbols, read by name at run time so that code
// runs on systems whose frameworks lack a newer constant.

#include "platform/rendo/core/String.h"

namespace KIVO {

// The address of the data symbol `name` exported by the system framework of that name ("AppKit",
// "Cocoa", …); nullptr when the framework exports no such symbol, or after a log line when the
// framework's bundle cannot be made.
void* constantPointer(const rendo::String& name, const rendo::String& framework);

// The CGFloat the Cocoa framework exports under `name`; 0 after a log line when it exports none.
double CGFloatConstant(const rendo::String& name);

} // namespace KIVO
