#pragma once

// A progress bar from 0 to Maximum. An Indeterminate bar shows activity without a measure and keeps
// its Maximum and Value for when it measures again; a Maximum of 0 has no measure either.

#include "platform/rendo/ui/controls/HostedControl.h"

class QProgressBar;

namespace rendo {

class ProgressBar : public HostedControl {
public:
    ProgressBar();

    // InvalidArgumentException for a negative maximum.
    std::int64_t Maximum() const { return m_maximum; }
    void setMaximum(std::int64_t maximum);
    // Kept within 0 ... Maximum.
    std::int64_t Value() const { return m_value; }
    void setValue(std::int64_t value);
    bool Indeterminate() const { return m_indeterminate; }
    void setIndeterminate(bool indeterminate);
    // Whether the bar shows activity without a measure.
    bool isIndeterminate() const { return m_indeterminate || m_maximum == 0; }

private:
    QProgressBar* progressBar() const;
    // Qt's bar shows activity for a range of 0 ... 0.
    void showRange();

    std::int64_t m_maximum { 100 };
    std::int64_t m_value { 0 };
    bool m_indeterminate { false };
};

} // namespace rendo
