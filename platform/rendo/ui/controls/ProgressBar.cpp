#include "platform/rendo/ui/controls/ProgressBar.h"

#include "platform/objc/ObjC.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/ui/controls/QtValues.h"

#include <QProgressBar>

namespace rendo {

ProgressBar::ProgressBar()
    : HostedControl(new QProgressBar, "RDOProgressIndicator") {
    progressBar()->setTextVisible(false);
    showRange();
}

QProgressBar* ProgressBar::progressBar() const {
    return static_cast<QProgressBar*>(hostedWidget());
}

void ProgressBar::setMaximum(std::int64_t maximum) {
    if (maximum < 0)
        throw InvalidArgumentException("A progress bar's maximum cannot be negative.");
    m_maximum = maximum;
    setValue(m_value);
}

// Qt's bar shows nothing for a value outside its range, so the value is clamped.
void ProgressBar::setValue(std::int64_t value) {
    m_value = std::clamp<std::int64_t>(value, 0, m_maximum);
    showRange();
}

void ProgressBar::setIndeterminate(bool indeterminate) {
    m_indeterminate = indeterminate;
    showRange();
}

void ProgressBar::showRange() {
    const bool busy = isIndeterminate();
    progressBar()->setRange(0, busy ? 0 : detail::toQtInt(m_maximum));
    progressBar()->setValue(busy ? 0 : detail::toQtInt(m_value));
    objc::send<void>(nativeView(), "setIndeterminate:"_sel, BOOL(busy));
}

} // namespace rendo
