#pragma once

// The user's processes as /proc shows them: only processes of the same user are looked at, as
// those are the ones a program may signal.

#include <QString>

#include <optional>
#include <sys/types.h>
#include <vector>

namespace cocoa::services {

struct ProcessFacts {
    pid_t pid { 0 };
    // The running executable's path; empty when the kernel does not say.
    QString executable;
    // When it started, in seconds since 1970.
    double launchTime { 0 };
};

// Nothing for a process that is gone or belongs to another user.
std::optional<ProcessFacts> processFacts(pid_t pid);
// When the process started, in seconds since 1970; nothing for a process that is gone.
std::optional<double> launchTime(pid_t pid);
// The running executable's path; empty when the kernel does not say.
QString executableOf(pid_t pid);
std::vector<ProcessFacts> userProcesses();

} // namespace cocoa::services
