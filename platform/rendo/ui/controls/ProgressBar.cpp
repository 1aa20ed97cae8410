#include "platform/rendo/ui/controls/ProgressBar.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/ui/controls/QtValues.h"

#include <QProgressBar>

namespace rendo {

ProgressBar::ProgressBar()
    : HostedControl(new QProgressBar, "RDOProgressIndicator") {
    progressBar()->setTextVisible(false);
    progressBar()->setRange(0, 100);
    progressBar()->setValue(0);
}

QProgressBar* ProgressBar::progressBar() const {
    return static_cast<QProgressBar*>(hostedWidget());
}

std::int64_t ProgressBar::Maximum() const {
    return progressBar()->maximum();
}

void ProgressBar::setMaximum(std::int64_t maximum) {
    if (maximum < 0)
        throw InvalidArgumentException("A progress bar's maximum cannot be negative.");
    progressBar()->setMaximum(detail::toQtInt(maximum));
    setValue(m_value);
}

// Qt's bar shows nothing for a value outside its range, so the value is clamped.
void ProgressBar::setValue(std::int64_t value) {
    m_value = std::clamp<std::int64_t>(value, 0, Maximum());
    progressBar()->setValue(detail::toQtInt(m_value));
}

} // namespace rendo
