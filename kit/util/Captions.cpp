#include "kit/util/Captions.h"

#include "platform/rendo/system/LocalizedStrings.h"

namespace KIVO {

rendo::String kIOExceptionDialogExplainationIncorrectFilePermissions(const rendo::String& languageCode) {
    return rendo::System::GetLocalizedString("KIVO.kIOExceptionDialogExplainationIncorrectFilePermissions",
                                             "The permissions on the file prevent <appName> from using it. "
                                             "Please contact the owner of the file or "
                                             "use a permissions repair tool to fix permissions problems.",
                                             languageCode);
}

} // namespace KIVO
