#include "kit/util/FeedbackEmail.h"

#include "bridge/support/SystemInfo.h"
#include "kit/util/Reports.h"
#include "platform/rendo/core/NumberText.h"
#include "platform/rendo/core/TextCodecs.h"
#include "platform/rendo/core/TextFunctions.h"
#include "platform/rendo/system/ShowURL.h"
#include "platform/rendo/system/System.h"

namespace KIVO {

namespace {

rendo::String emailBody(const rendo::String& message, bool includeDiagnostics, bool messageFirst) {
    if (!includeDiagnostics)
        return message;
    const rendo::String eol = rendo::EndOfLine();
    const rendo::String app = reportApplicationInfo();
    const rendo::String os = reportOSInformation();
    const rendo::String hardware = reportHardwareInformation();
    if (messageFirst)
        return message + eol + eol + app + eol + os + eol + hardware + eol;
    return app + eol + os + eol + hardware + eol + eol + message;
}

} // namespace

rendo::String emailTag(std::int64_t ticks) {
    return rendo::Left(rendo::EncodeHex(rendo::Format(static_cast<double>(ticks), "0")), 8);
}

void createEmailToVendor(const rendo::String& subject, const rendo::String& message,
                         const rendo::String& address, bool includeDiagnostics, bool messageFirst) {
    const rendo::String body = emailBody(message, includeDiagnostics, messageFirst);
    const rendo::String subjectText =
        rendo::ReplaceAll(subject, "<appName>", infoLocalizedAppName(rendo::App())) + " [" +
        emailTag(rendo::Ticks()) + "]";
    rendo::ShowURL("mailto:" + address + "?subject=" + rendo::EncodeURLComponent(subjectText) +
                   "&body=" + rendo::EncodeURLComponent(body));
}

} // namespace KIVO
