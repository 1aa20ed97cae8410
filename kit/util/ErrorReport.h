#pragma once

// What the application does with an exception nothing handled: a report text, a block appended to
// the error report file, and a caution dialog offering to mail the report ("Report Error"), to end
// the program at once ("Quit now") or to go on (Cancel).
//
// The report text is the header line "<class>: <error number>[ reason:<reason>][ message:<message>]",
// a line feed, then the frames of the exception's stack, one per line.
//
// The file is "<executable>_<yyyy-mm-dd hh-mm-ss>_<computer name>.error" in
// $XDG_STATE_HOME/Logs/DiagnosticReports (the user's Library/Logs/DiagnosticReports); "DiagnosticReports"
// is made when missing, "Logs" never. Each report appends, never changes what is there:
//
//   //////////////////////////////////////////////////////////   (58 slashes)
//   /// Error Report written @ <yyyy-mm-dd hh:mm:ss> (<GMT offset, "+2">)
//   //////////////////////////////////////////////////////////
//   <empty line>
//   <report text>
//   <empty line>
//   <application, system and hardware lines (Reports.h)>
//
// Writing the report never fails the handler: when the folder is unusable, or building or writing the
// block raises (an IOException names the file or folder concerned), a log line says why, the report
// text goes to the log, and the dialog still follows. Exceptions of the dialog and the e-mail go on to
// the caller. "Quit now" ends the process with status 1, without close or quit events.
//
// The dialog's explanation is the report without the frames of the framework's plumbing (the
// framework's and the runtime's own functions and libraries, "main", names starting with "_" or "-",
// empty lines), then the version and the system's version. The e-mail carries "errorID: " and the
// MD5 digest of the whole report text, so the same failure gets the same identifier. Main thread.

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/String.h"

namespace KIVO {

void reportRendoException(const rendo::RuntimeException& exception, const rendo::String& vendorName,
                          const rendo::String& supportAddress);

// The same for a report text made elsewhere (an exception that is not the framework's).
void reportErrorText(const rendo::String& reportText, const rendo::String& vendorName,
                     const rendo::String& supportAddress);

// The header line and the stack, as the report holds them.
rendo::String errorReportText(const rendo::RuntimeException& exception);
// The report's lines that the dialog shows.
rendo::String filteredErrorReport(const rendo::String& reportText);
// 32 hexadecimal digits: the MD5 digest of the report text's UTF-8 bytes.
rendo::String errorIdentifier(const rendo::String& reportText);

} // namespace KIVO
