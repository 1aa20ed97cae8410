#pragma once

// NSLevelIndicator: the kit's level indicator, a canvas hosting AppKit's NSLevelIndicator. The
// settings may be set before the native view exists: they are stored, and pushed when the canvas
// opens, in this order and each only when not zero: value, minValue, maxValue, warningValue,
// criticalValue, numberOfTickMarks; then editable only when True; then the style always. (A level
// left at 0 keeps the native view's own default.) From Open on, each assignment is sent at once.
// Getters answer what was assigned, never what the user changed with the mouse. The native view
// follows the canvas's width, not its height, and its Enabled, also one set before Open.
//
// Events: Open (the framework's), raised once the native view is in place and before the push.

#include "platform/objc/Types.h"
#include "platform/rendo/ui/Canvas.h"

#include <cstdint>

namespace KIVO {

class NSLevelIndicator : public rendo::Canvas {
public:
    // AppKit's styles, passed on unchanged.
    enum NSLevelIndicatorStyleValue : std::int64_t {
        relevancy = 0,
        continuousCapacity = 1,
        discreteCapacity = 2,
        rating = 3,
    };

    // The hosted view; nil until Open.
    id NSLevelIndicatorHandle() const { return m_indicator; }

    double value() const { return m_value; }
    void setValue(double value);
    double minValue() const { return m_minValue; }
    void setMinValue(double value);
    double maxValue() const { return m_maxValue; }
    void setMaxValue(double value);
    double warningValue() const { return m_warningValue; }
    void setWarningValue(double value);
    double criticalValue() const { return m_criticalValue; }
    void setCriticalValue(double value);
    NSLevelIndicatorStyleValue levelIndicatorStyle() const { return m_levelIndicatorStyle; }
    void setLevelIndicatorStyle(NSLevelIndicatorStyleValue style);
    // Sent only where the native view answers setEditable:.
    bool editable() const { return m_editable; }
    void setEditable(bool editable);
    std::int64_t numberOfTickMarks() const { return m_numberOfTickMarks; }
    void setNumberOfTickMarks(std::int64_t count);

protected:
    void onOpen() override;
    // The hosted view follows the canvas, once it exists.
    void enabledChanged(bool enabled) override;

private:
    void sendLevel(const char* selector, double value);

    id m_indicator { nil };
    double m_value { 0 };
    double m_minValue { 0 };
    double m_maxValue { 0 };
    double m_warningValue { 0 };
    double m_criticalValue { 0 };
    NSLevelIndicatorStyleValue m_levelIndicatorStyle { relevancy };
    bool m_editable { false };
    std::int64_t m_numberOfTickMarks { 0 };
};

} // namespace KIVO
