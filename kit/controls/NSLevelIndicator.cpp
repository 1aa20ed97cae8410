#include "kit/controls/NSLevelIndicator.h"

#include "bridge/core/Geometry.h"
#include "kit/native/HostedViews.h"
#include "platform/objc/ObjC.h"

#include <utility>

namespace KIVO {

namespace {

// NSViewWidthSizable.
constexpr NSUInteger kIndicatorResizing = 2;

} // namespace

void NSLevelIndicator::onOpen() {
    setTransparent(true);
    m_indicator = KIVO::hosted::makeView(NSClassFromString("NSLevelIndicator"),
                                         Foundation::NSMakeRect(0, 0, Width(), Height()));
    objc::send<void>(m_indicator, "setAutoresizingMask:"_sel, kIndicatorResizing);
    KIVO::hosted::setHostedEnabled(m_indicator, Enabled());
    objc::send<void>(nativeView(), "addSubview:"_sel, m_indicator);
    // The canvas's view holds the indicator from here on.
    objc_release(m_indicator);
    auto self = weak_from_this();
    rendo::Control::onOpen();
    if (self.expired())
        return;
    using LevelSetter = void (NSLevelIndicator::*)(double);
    const std::pair<double, LevelSetter> levels[] = {
        { m_value, &NSLevelIndicator::setValue },
        { m_minValue, &NSLevelIndicator::setMinValue },
        { m_maxValue, &NSLevelIndicator::setMaxValue },
        { m_warningValue, &NSLevelIndicator::setWarningValue },
        { m_criticalValue, &NSLevelIndicator::setCriticalValue },
    };
    for (auto [level, setter] : levels)
        if (level != 0)
            (this->*setter)(level);
    if (m_numberOfTickMarks != 0)
        setNumberOfTickMarks(m_numberOfTickMarks);
    if (m_editable)
        setEditable(true);
    setLevelIndicatorStyle(m_levelIndicatorStyle);
}

void NSLevelIndicator::enabledChanged(bool enabled) {
    KIVO::hosted::setHostedEnabled(m_indicator, enabled);
}

void NSLevelIndicator::sendLevel(const char* selector, double value) {
    if (m_indicator)
        objc::send<void>(m_indicator, std::string_view(selector), value);
}

void NSLevelIndicator::setValue(double value) {
    m_value = value;
    sendLevel("setDoubleValue:", value);
}

void NSLevelIndicator::setMinValue(double value) {
    m_minValue = value;
    sendLevel("setMinValue:", value);
}

void NSLevelIndicator::setMaxValue(double value) {
    m_maxValue = value;
    sendLevel("setMaxValue:", value);
}

void NSLevelIndicator::setWarningValue(double value) {
    m_warningValue = value;
    sendLevel("setWarningValue:", value);
}

void NSLevelIndicator::setCriticalValue(double value) {
    m_criticalValue = value;
    sendLevel("setCriticalValue:", value);
}

void NSLevelIndicator::setLevelIndicatorStyle(NSLevelIndicatorStyleValue style) {
    m_levelIndicatorStyle = style;
    if (m_indicator)
        objc::send<void>(m_indicator, "setLevelIndicatorStyle:"_sel, NSInteger(style));
}

void NSLevelIndicator::setEditable(bool editable) {
    m_editable = editable;
    if (m_indicator &&
        objc::send<BOOL>(m_indicator, "respondsToSelector:"_sel, NSSelectorFromString("setEditable:")))
        objc::send<void>(m_indicator, "setEditable:"_sel, BOOL(editable));
}

void NSLevelIndicator::setNumberOfTickMarks(std::int64_t count) {
    m_numberOfTickMarks = count;
    if (m_indicator)
        objc::send<void>(m_indicator, "setNumberOfTickMarks:"_sel, NSInteger(count));
}

} // namespace KIVO
