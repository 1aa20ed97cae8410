#pragma once

// Constants the system frameworks export as data symbols, read by name at run time so that code runs
// on systems whose frameworks lack a newer constant, and the publisher's strings of the
// application's own Info.plist.

#include "platform/rendo/app/Application.h"
#include "platform/rendo/core/String.h"

namespace KIVO {

// The address of the data symbol `name` exported by the system framework of that name ("AppKit",
// "Cocoa", …); nullptr when the framework exports no such symbol, or after a log line when the
// framework's bundle cannot be made.
void* constantPointer(const rendo::String& name, const rendo::String& framework);

// The CGFloat the Cocoa framework exports under `name`; 0 after a log line when it exports none.
double CGFloatConstant(const rendo::String& name);

// The text of the NSString the framework exports under `name`; "" after a log line when the bundle
// cannot be made or exports no such symbol.
rendo::String constantString(const rendo::String& name, const rendo::String& framework);

// The main bundle's Info.plist values, read afresh at each call ("VqARPublisherName",
// "VqARPublisherURL", "VqARPublisherSupportEmail", "NSHumanReadableCopyright"); "" when absent, the
// text form of a value that is no string.
rendo::String infoPublisherName(const rendo::Ref<rendo::Application>& application);
rendo::String infoPublisherURL(const rendo::Ref<rendo::Application>& application);
rendo::String infoPublisherSupportEmail(const rendo::Ref<rendo::Application>& application);
rendo::String infoCopyright(const rendo::Ref<rendo::Application>& application);

} // namespace KIVO
