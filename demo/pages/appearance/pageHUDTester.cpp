#include "demo/pages/appearance/pageHUDTester.h"

#include "demo/pages/appearance/VqHUDTester.h"
#include "kit/util/DocumentWindows.h"
#include "kit/util/ViewHelpers.h"

namespace {

constexpr int kHUDTesterWidth = 300;
constexpr int kHUDTesterHeight = 136;
constexpr std::int64_t kUseVibrancy = 1;
constexpr std::int64_t kDarkerPanel = 2;

} // namespace

pageHUDTester::pageHUDTester() {
    setWidth(kHUDTesterWidth);
    setHeight(kHUDTesterHeight);
    setTransparent(true);
    CreateControls();
}

void pageHUDTester::CreateControls() {
    m_GroupBox1 = KIVO::makeNamedChild<rendo::GroupBox>("GroupBox1", 0, 0, kHUDTesterWidth, kHUDTesterHeight);
    m_GroupBox1->setCaption("HUD Window Options");
    KIVO::setLocks(*m_GroupBox1, true, true, true, true);
    AddControl(m_GroupBox1);
    const auto inGroup = [this](auto control, int tabIndex) {
        control->setTabIndex(tabIndex);
        AddControl(control);
        control->setParent(m_GroupBox1);
        return control;
    };
    m_HUDUseVibracy = inGroup(KIVO::makeNamedChild<rendo::CheckBox>("HUDUseVibracy", 20, 28, 266, 20), 1);
    m_HUDUseVibracy->setCaption("Use Vibrancy ( Yosemite to High Sierra )");
    m_HUDUseVibracy->setValue(true);
    m_HUDDarkerPanel = inGroup(KIVO::makeNamedChild<rendo::CheckBox>("HUDDarkerPanel", 20, 60, 266, 20), 0);
    m_HUDDarkerPanel->setCaption("Darker Panel ( Mojave + )");
    m_HUDDarkerPanel->setValue(true);
    m_PushButton1 = inGroup(KIVO::makeNamedChild<rendo::PushButton>("PushButton1", 113, 92, 80, 20), 2);
    m_PushButton1->setCaption("Button");
    m_PushButton1->Action = [this] { PushButton1_Action(); };
}

std::int64_t pageHUDTester::hudOptions() const {
    std::int64_t options = 0;
    if (m_HUDUseVibracy->Value())
        options |= kUseVibrancy;
    if (m_HUDDarkerPanel->Value())
        options |= kDarkerPanel;
    return options;
}

// The window lives on, held by the application, until the user closes it.
void pageHUDTester::PushButton1_Action() {
    KIVO::showWhenReady(rendo::New<VqHUDTester>(hudOptions()));
}
