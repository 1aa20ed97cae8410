#include "bridge/support/UtilSupport.h"

#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "platform/rendo/ui/Window.h"

namespace KIVO {

id nativeWindow(const rendo::Ref<rendo::Window>& window, const char* message) {
    return objc::toId(required(window, message).Handle());
}

id fileURL(const rendo::String& path, bool isFolder) {
    return objc::send<id>(Foundation::NSURLClass, "fileURLWithPath:isDirectory:"_sel,
                          Foundation::NSString(path), BOOL(isFolder));
}

rendo::String quoted(const rendo::String& text) {
    return "\"" + text + "\"";
}

} // namespace KIVO
