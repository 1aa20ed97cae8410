#pragma once

// The event monitoring page, a page container of 626 x 444 points: an explanation over the eyes,
// which follow the pointer anywhere on the screen while the page is shown. Closing the page closes
// the eyes, which ends the watching.

#include "demo/pages/services/eyesDemoClass.h"
#include "platform/rendo/ui/ContainerControl.h"
#include "platform/rendo/ui/controls/Label.h"

class NSEventMonitoringPage : public rendo::ContainerControl {
public:
    NSEventMonitoringPage();

    const rendo::Ref<rendo::Label>& Label1() const { return m_Label1; }
    const rendo::Ref<eyesDemoClass>& eyesDemoClass1() const { return m_eyesDemoClass1; }

private:
    rendo::Ref<rendo::Label> m_Label1;
    rendo::Ref<eyesDemoClass> m_eyesDemoClass1;
};
