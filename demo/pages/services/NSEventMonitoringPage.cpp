#include "demo/pages/services/NSEventMonitoringPage.h"

#include "kit/util/ViewHelpers.h"

namespace {
constexpr int kEventPageWidth = 626;
constexpr int kEventPageHeight = 444;
constexpr int kEyesWidth = 500;
constexpr int kEyesHeight = 334;
} // namespace

NSEventMonitoringPage::NSEventMonitoringPage() {
    setWidth(kEventPageWidth);
    setHeight(kEventPageHeight);
    setTransparent(true);

    m_Label1 = KIVO::makeNamedChild<rendo::Label>("Label1", 20, 20, kEventPageWidth - 40, 58);
    m_Label1->setText("This demo uses the NSEvent Monitoring to capture the mouse location regardless of the "
                      "cursor being in the window or even the application being foreground. It also uses "
                      "CoreAnimation layers for the eyes.");
    m_Label1->setMultiline(true);
    m_Label1->setSelectable(false);
    KIVO::setLocks(*m_Label1, true, true, true, false);
    AddControl(m_Label1);

    m_eyesDemoClass1 =
        KIVO::makeNamedChild<eyesDemoClass>("eyesDemoClass1", (kEventPageWidth - kEyesWidth) / 2,
                                            kEventPageHeight - kEyesHeight - 20, kEyesWidth, kEyesHeight);
    m_eyesDemoClass1->setTransparent(true);
    m_eyesDemoClass1->setDoubleBuffer(false);
    KIVO::setLocks(*m_eyesDemoClass1, true, true, true, true);
    m_eyesDemoClass1->setPause(false);
    AddControl(m_eyesDemoClass1);
}
