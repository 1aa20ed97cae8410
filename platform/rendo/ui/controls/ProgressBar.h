#pragma once

// A progress bar from 0 to Maximum; a Maximum of 0 shows activity without a measure.

#include "platform/rendo/ui/controls/HostedControl.h"

class QProgressBar;

namespace rendo {

class ProgressBar : public HostedControl {
public:
    ProgressBar();

    // InvalidArgumentException for a negative maximum.
    std::int64_t Maximum() const;
    void setMaximum(std::int64_t maximum);
    // Kept within 0 ... Maximum.
    std::int64_t Value() const { return m_value; }
    void setValue(std::int64_t value);
    bool isIndeterminate() const { return Maximum() == 0; }

private:
    QProgressBar* progressBar() const;

    std::int64_t m_value { 0 };
};

} // namespace rendo
