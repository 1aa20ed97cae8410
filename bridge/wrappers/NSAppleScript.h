#pragma once

// An AppleScript compiled from source, run on the main thread only, and the makers of "do shell
// script" scripts. It owns the reference its creation gave it.

#include "bridge/wrappers/NSAppleEventDescriptor.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/core/Object.h"
#include "platform/rendo/core/String.h"

namespace bridge {

class NSAppleScript : public rendo::Object {
public:
    // The source is converted to ASCII first: other characters do not reach the script unchanged.
    explicit NSAppleScript(const rendo::String& source);
    ~NSAppleScript() override;

    id handle() const { return m_handle; }
    rendo::String source() const;

    // The script's result, or Nil when it fails; then `error` holds Foundation's error dictionary (not
    // retained: read it at once). Refused on a framework thread with ObjCException, whose Message says
    // so and whose runtime reason explains why; the script does not run then.
    rendo::Ref<NSAppleEventDescriptor> execute(id& error);

    // do shell script "<command>"
    static rendo::Ref<NSAppleScript> shellScript(const rendo::String& command);
    // do shell script "<command>" [with prompt "<prompt>"] with administrator privileges; the prompt
    // clause only for a prompt that is not blank.
    static rendo::Ref<NSAppleScript> shellScriptWithAuthorization(const rendo::String& command,
                                                                  const rendo::String& prompt);

private:
    id m_handle { nil };
};

} // namespace bridge
