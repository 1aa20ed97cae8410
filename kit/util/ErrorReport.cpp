#include "kit/util/ErrorReport.h"

#include "bridge/core/AppKitShared.h"
#include "bridge/support/Captions.h"
#include "bridge/support/ErrorMessages.h"
#include "bridge/support/SystemInfo.h"
#include "kit/util/FeedbackEmail.h"
#include "kit/util/Formatting.h"
#include "kit/util/Reports.h"
#include "platform/rendo/core/Date.h"
#include "platform/rendo/core/NumberText.h"
#include "platform/rendo/core/Pair.h"
#include "platform/rendo/core/TextCodecs.h"
#include "platform/rendo/core/TextFunctions.h"
#include "platform/rendo/dialogs/MessageDialog.h"
#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/files/SpecialFolder.h"
#include "platform/rendo/files/TextOutputStream.h"
#include "platform/rendo/system/System.h"
#include "platform/rendo/system/UnhandledException.h"

#include <cstdlib>
#include <string_view>

namespace KIVO {

namespace {

const rendo::String kSeparatorLine(std::string(58, '/'));

void logReport(const rendo::String& text) {
    rendo::System::DebugLog("KIVO.reportRendoException " + text);
}

// "DiagnosticReports" in the user's Library/Logs, made when missing; Nil, after a log line, when
// either folder is unusable.
rendo::Ref<rendo::FolderItem> reportFolder() {
    auto logs = rendo::SpecialFolder::UserLibrary()->Child("Logs", true);
    if (!logs->Exists() || !logs->IsFolder()) {
        logReport("report not written because we can't access the \"Logs/DiagnosticReports\" folder.");
        return nullptr;
    }
    auto reports = logs->Child("DiagnosticReports", true);
    if (!reports->Exists())
        reports->CreateAsFolder();
    if (!reports->Exists() || !reports->IsFolder()) {
        logReport("report not written because we can't access the \"DiagnosticReports\" folder.");
        return nullptr;
    }
    return reports;
}

void writeBlock(const rendo::Ref<rendo::FolderItem>& file, const rendo::Date& now,
                const rendo::String& reportText) {
    const rendo::String eol = rendo::EndOfLine();
    auto stream = rendo::TextOutputStream::Append(file);
    stream->WriteLine(kSeparatorLine);
    stream->WriteLine("/// Error Report written @ " + now.SQLDateTime() + " (" +
                      rendo::Format(now.GMTOffset(), "+0") + ")");
    stream->WriteLine(kSeparatorLine + eol);
    stream->Write(reportText + eol + eol);
    stream->WriteLine(reportApplicationInfo());
    stream->WriteLine(reportOSInformation());
    stream->WriteLine(reportHardwareInformation());
    stream->Close();
}

// Appends the report's block. What goes wrong is logged with the report text, never raised.
void writeReport(const rendo::String& reportText) {
    rendo::Ref<rendo::FolderItem> concerned;
    try {
        auto folder = reportFolder();
        if (!folder)
            return;
        concerned = folder;
        rendo::Date now;
        auto application = rendo::App();
        const rendo::String name = application->ExecutableFile()->Name() + "_" +
                                   rendo::ReplaceAll(now.SQLDateTime(), ":", "-") + "_" +
                                   infoComputerName(application) + ".error";
        concerned = folder->Child(name);
        logReport("writing report data to " + concerned->NativePath());
        writeBlock(concerned, now, reportText);
    } catch (const rendo::IOException& exception) {
        logReport("Unable to write the error report to disk, because of a IOException " +
                  IOExceptionMessageMake(exception, concerned));
        logReport(reportText);
    } catch (...) {
        logReport(rendo::describeException(std::current_exception()));
        logReport(reportText);
    }
}

// Frames of the framework's own plumbing, which say nothing about where the program went wrong.
bool isPlumbingFrame(const std::string& line) {
    static constexpr std::string_view kPrefixes[] = {
        "libkivo_rendo", "libkivo_objc", "rendo::", "objc::", "_", "-"
    };
    if (rendo::Trim(rendo::String(line)).str().empty() || line == "main")
        return true;
    for (std::string_view prefix : kPrefixes)
        if (std::string_view(line).starts_with(prefix))
            return true;
    return false;
}

rendo::Ref<rendo::MessageDialog> makeReportDialog(const rendo::String& reportText,
                                                  const rendo::String& vendorName) {
    auto application = rendo::App();
    const rendo::String eol = rendo::EndOfLine();
    auto dialog = rendo::New<rendo::MessageDialog>();
    dialog->setIconType(rendo::MessageDialog::IconTypes::Caution);
    dialog->setMessage(replaceMultiple(
        exceptionDialogTitle(), { rendo::New<rendo::Pair>("<appName>", infoLocalizedAppName(application)),
                                  rendo::New<rendo::Pair>("<vendorName>", vendorName) }));
    dialog->setExplanation(filteredErrorReport(reportText) + eol + eol + infoVersionString(application) +
                           eol + infoOSVersion(application));
    dialog->ActionButton()->setCaption(buttonCaptionReportError());
    dialog->CancelButton()->setVisible(true);
    dialog->AlternateActionButton()->setCaption(buttonCaptionQuitNow());
    dialog->AlternateActionButton()->setVisible(true);
    return dialog;
}

void mailReport(const rendo::String& reportText, const rendo::String& supportAddress) {
    const rendo::String eol = rendo::EndOfLine();
    createEmailToVendor(infoLocalizedAppName(rendo::App()) + " Error Report",
                        eol + eol + "errorID: " + errorIdentifier(reportText) + eol + rendo::Trim(reportText),
                        supportAddress, true, true);
}

} // namespace

rendo::String errorReportText(const rendo::RuntimeException& exception) {
    rendo::String text =
        exception.ClassName() + ": " + rendo::String(std::to_string(exception.ErrorNumber()));
    if (!exception.Reason().str().empty())
        text = text + " reason:" + exception.Reason();
    if (!exception.Message().str().empty())
        text = text + " message:" + exception.Message();
    const rendo::String eol = rendo::EndOfLine();
    text = text + eol;
    const std::vector<rendo::String> stack = exception.Stack();
    for (std::size_t i = 0; i < stack.size(); ++i)
        text = text + (i ? eol : rendo::String()) + stack[i];
    return text;
}

rendo::String filteredErrorReport(const rendo::String& reportText) {
    const std::string eol = rendo::EndOfLine().str();
    const std::string text = reportText.str();
    std::string kept;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(eol, start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        if (!isPlumbingFrame(line))
            kept += (kept.empty() ? "" : eol) + line;
        start = end + eol.size();
    }
    return rendo::String(kept);
}

rendo::String errorIdentifier(const rendo::String& reportText) {
    return rendo::EncodeHex(rendo::MD5(rendo::String(reportText.str())));
}

void reportRendoException(const rendo::RuntimeException& exception, const rendo::String& vendorName,
                          const rendo::String& supportAddress) {
    reportErrorText(errorReportText(exception), vendorName, supportAddress);
}

// An error raised while a report's dialog is up (a paint that fails each time the dialog's loop runs
// it) is only logged: a dialog of its own would run that paint again, one dialog inside the other
// without end.
void reportErrorText(const rendo::String& reportText, const rendo::String& vendorName,
                     const rendo::String& supportAddress) {
    static bool showing = false;
    if (showing) {
        logReport("while another report is shown: " + reportText);
        return;
    }
    writeReport(reportText);
    auto dialog = makeReportDialog(reportText, vendorName);
    rendo::System::Beep();
    objc::send<NSInteger>(AppKit::NSApplicationSharedApplication, "requestUserAttention:"_sel, NSInteger(0));
    showing = true;
    auto answer = [&] {
        const struct Shown {
            ~Shown() { showing = false; }
        } shown;
        return dialog->ShowModal();
    }();
    if (answer == dialog->ActionButton())
        mailReport(reportText, supportAddress);
    else if (answer == dialog->AlternateActionButton())
        std::exit(1);
}

} // namespace KIVO
