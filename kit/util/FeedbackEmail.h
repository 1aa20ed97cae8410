#pragma once

// A new message in the user's mail program, addressed to the publisher: a "mailto:" URL opened with
// the desktop's handler. Nothing is sent by the application itself, and the function does not wait.
//
// The subject is `subject` with every "<appName>" replaced by the application's name, then " [", a
// tag and "]": the tag is the hexadecimal bytes of the tick count's decimal digits, its first 8
// characters ("3" before each of the first four digits). The body:
//
// | includeDiagnostics | messageFirst | body                                        |
// |--------------------|--------------|---------------------------------------------|
// | False              | either       | message                                     |
// | True               | False        | app EOL os EOL hardware EOL EOL message     |
// | True               | True         | message EOL EOL app EOL os EOL hardware EOL |
//
// (the three lines of Reports.h, EOL a line feed). Subject and body are percent-encoded; the address
// stands in the URL as given. Nothing is caught: a failure opens nothing.

#include "platform/rendo/core/String.h"

#include <cstdint>

namespace KIVO {

void createEmailToVendor(const rendo::String& subject, const rendo::String& message,
                         const rendo::String& address, bool includeDiagnostics, bool messageFirst);

// The tag of a tick count: 1234567 gives "31323334", 987 gives "393837".
rendo::String emailTag(std::int64_t ticks);

} // namespace KIVO
