#pragma once

// Helpers shared by the system tests: catching what reaches the unhandled-exception hook.

#include "platform/rendo/system/UnhandledException.h"

#include <string>
#include <thread>
#include <vector>

namespace kivo::test {

// Records every exception reported as unhandled while it lives, with the thread it was reported on.
class UnhandledExceptionRecorder {
public:
    UnhandledExceptionRecorder() {
        m_previous = rendo::setUnhandledExceptionHandler([this](std::exception_ptr error) {
            m_reports.push_back(rendo::describeException(error));
            m_threads.push_back(std::this_thread::get_id());
        });
    }
    ~UnhandledExceptionRecorder() { rendo::setUnhandledExceptionHandler(std::move(m_previous)); }

    const std::vector<std::string>& reports() const { return m_reports; }
    const std::vector<std::thread::id>& threads() const { return m_threads; }

private:
    rendo::UnhandledExceptionHandler m_previous;
    std::vector<std::string> m_reports;
    std::vector<std::thread::id> m_threads;
};

} // namespace kivo::test
