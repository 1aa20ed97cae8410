#include "bridge/wrappers/NSAppleScript.h"

#include "bridge/core/FoundationText.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/TextFunctions.h"
#include "platform/rendo/system/Thread.h"

namespace bridge {

namespace {

// An AppleScript string literal of the text. Backslashes and quotes are escaped, all of them, so no
// command or prompt can end the literal early and run script text of its own.
rendo::String quoted(const rendo::String& text) {
    rendo::String escaped = rendo::ReplaceAll(rendo::ReplaceAll(text, "\\", "\\\\"), "\"", "\\\"");
    return "\"" + escaped + "\"";
}

} // namespace

NSAppleScript::NSAppleScript(const rendo::String& source) {
    id text = Foundation::NSString(rendo::ConvertEncoding(source, rendo::Encodings::ASCII));
    m_handle = objc::send<id>(objc::send<id>(NSClassFromString("NSAppleScript"), "alloc"_sel),
                              "initWithSource:"_sel, text);
}

NSAppleScript::~NSAppleScript() {
    objc::send<void>(m_handle, "release"_sel);
}

rendo::String NSAppleScript::source() const {
    return Foundation::textOf(objc::send<id>(m_handle, "source"_sel));
}

rendo::Ref<NSAppleEventDescriptor> NSAppleScript::execute(id& error) {
    if (!m_handle)
        return nullptr;
    if (rendo::CurrentThread()) {
        rendo::ObjCException refusal(
            objc::kInternalInconsistencyException,
            "Executing NSAppleScript on a thread in macOS 10.15, can lead to application "
            "crashes.");
        refusal.setMessage("NSAppleScript can not be called from a thread in macOS 10.15");
        throw refusal;
    }
    id result = objc::send<id>(m_handle, "executeAndReturnError:"_sel, &error);
    return result ? rendo::New<NSAppleEventDescriptor>(result) : nullptr;
}

rendo::Ref<NSAppleScript> NSAppleScript::shellScript(const rendo::String& command) {
    return rendo::New<NSAppleScript>("do shell script " + quoted(command));
}

rendo::Ref<NSAppleScript> NSAppleScript::shellScriptWithAuthorization(const rendo::String& command,
                                                                      const rendo::String& prompt) {
    rendo::String source = "do shell script " + quoted(command);
    if (!rendo::Trim(prompt).IsEmpty())
        source += " with prompt " + quoted(prompt);
    return rendo::New<NSAppleScript>(source + " with administrator privileges");
}

} // namespace bridge
