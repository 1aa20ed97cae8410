#pragma once

// Reports another system version to the code under test, through both the reported version and
// the kit's macOS 11 flag, and puts back what was reported before when the test ends.

#include "bridge/core/OSVersionFlags.h"
#include "platform/cocoa/foundation/system/Availability.h"

namespace kivo::test {

class ReportedSystemVersion {
public:
    ReportedSystemVersion() = default;
    ReportedSystemVersion(const ReportedSystemVersion&) = delete;
    ReportedSystemVersion& operator=(const ReportedSystemVersion&) = delete;
    ~ReportedSystemVersion() {
        cocoa::resetReportedOSVersion();
        KIVO::operatingSystemisAtLeastBigSur = m_bigSur;
    }

    void report(int major, int minor) {
        cocoa::setReportedOSVersion(major, minor, 0);
        KIVO::operatingSystemisAtLeastBigSur = major >= 11;
    }

private:
    bool m_bigSur = KIVO::operatingSystemisAtLeastBigSur;
};

} // namespace kivo::test
