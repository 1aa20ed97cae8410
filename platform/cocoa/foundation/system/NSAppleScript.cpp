// NSAppleScript: Linux has no AppleScript. A script keeps its source; compiling and running it fail
// the way a script fails, with the error dictionary Foundation fills (NSAppleScriptErrorMessage,
// NSAppleScriptErrorBriefMessage, NSAppleScriptErrorNumber -1750, NSAppleScriptErrorRange), so
// callers report it as they report any script error.

#include "platform/cocoa/Foundation.h"
#include "platform/cocoa/foundation/detail/Support.h"
#include "platform/cocoa/foundation/system/detail/FileErrors.h"
#include "platform/cocoa/foundation/system/detail/SystemRegistration.h"

namespace cocoa::detail {

namespace {

// errOSASystemError: the scripting component failed.
constexpr int kScriptingUnavailable = -1750;

struct ScriptStorage {
    Retained source;
};

objc::Ivars<ScriptStorage> s_script;

id unavailable(id self) {
    id source = s_script(self).source.get();
    NSUInteger length = source ? objc::send<NSUInteger>(source, "length"_sel) : 0;
    return makeNSDictionary({
        { makeNSString("NSAppleScriptErrorMessage"),
          makeNSString("AppleScript is not available on this system.") },
        { makeNSString("NSAppleScriptErrorBriefMessage"), makeNSString("AppleScript is not available.") },
        { makeNSString("NSAppleScriptErrorNumber"), makeNSNumber(kScriptingUnavailable) },
        { makeNSString("NSAppleScriptErrorRange"), makeNSValue(NSMakeRange(0, length)) },
    });
}

id initWithSource(id self, SEL cmd, id source) {
    requireArgument(source, self, cmd);
    s_script(self).source = Retained::copyOf(source);
    return self;
}

} // namespace

void registerAppleScript() {
    objc::ClassBuilder("NSAppleScript", "NSObject")
        .storage(s_script)
        .method("initWithSource:", &initWithSource)
        .method("source", [](id self, SEL) { return s_script(self).source.get(); })
        .method("isCompiled", [](id, SEL) { return NO; })
        .method("compileAndReturnError:",
                [](id self, SEL, id* error) { return fail(error, unavailable(self), NO); })
        .method("executeAndReturnError:",
                [](id self, SEL, id* error) { return fail(error, unavailable(self), nil); })
        .method("executeAppleEvent:error:",
                [](id self, SEL, id, id* error) { return fail(error, unavailable(self), nil); })
        .registerClass();
}

} // namespace cocoa::detail
