#include "demo/pages/services/pageAppNap.h"

#include "kit/util/ViewHelpers.h"

namespace {

constexpr int kAppNapWidth = 500;
constexpr int kAppNapHeight = 208;
constexpr std::uint64_t kBackground = 0xFF;
constexpr std::uint64_t kUserInitiated = 0x00FFFFFF;
constexpr std::uint64_t kUserInitiatedAllowingIdleSystemSleep = 0x00EFFFFF;
constexpr std::uint64_t kAutomaticTerminationDisabled = 0x8000;
constexpr std::uint64_t kSuddenTerminationDisabled = 0x4000;
constexpr std::uint64_t kIdleDisplaySleepDisabled = 0x10000000000;
constexpr std::uint64_t kLatencyCritical = 0xFF00000000;

template <class C>
rendo::Ref<C> addInGroup(pageAppNap& page, const rendo::Ref<rendo::GroupBox>& group, const char* name,
                         int left, int top, int width, int height, const rendo::String& caption) {
    auto control = KIVO::makeNamedChild<C>(name, left, top, width, height);
    control->setCaption(caption);
    KIVO::setLocks(*control, true, true, false, false);
    page.AddControl(control);
    control->setParent(group);
    return control;
}

} // namespace

pageAppNap::pageAppNap() {
    setWidth(kAppNapWidth);
    setHeight(kAppNapHeight);
    setTransparent(true);
    CreateControls();
}

void pageAppNap::CreateControls() {
    m_GroupBox1 = KIVO::makeNamedChild<rendo::GroupBox>("GroupBox1", 0, 0, kAppNapWidth, kAppNapHeight);
    m_GroupBox1->setCaption("App Nap");
    KIVO::setLocks(*m_GroupBox1, true, true, true, true);
    AddControl(m_GroupBox1);

    m_TextField1 = KIVO::makeNamedChild<rendo::TextField>("TextField1", 20, 32, 368, 22);
    m_TextField1->setText("Testing App Nap, there must be a reason on 10.14+");
    m_TextField1->setHint("Reason -  cannot be blank");
    AddControl(m_TextField1);
    m_TextField1->setParent(m_GroupBox1);
    m_PushButton1 =
        addInGroup<rendo::PushButton>(*this, m_GroupBox1, "PushButton1", 400, 33, 80, 20, "Start");

    m_taskType[0] = addInGroup<rendo::RadioButton>(*this, m_GroupBox1, "taskType0", 20, 70, 220, 20,
                                                   "User Task (Priority)");
    m_taskType[1] = addInGroup<rendo::RadioButton>(*this, m_GroupBox1, "taskType1", 260, 70, 220, 20,
                                                   "Background Task (Low Priority)");
    m_taskType[0]->setValue(true);
    m_autoTermination = addInGroup<rendo::CheckBox>(*this, m_GroupBox1, "autoTermination", 20, 102, 220, 20,
                                                    "Disable Automatic Termination");
    m_suddenTermination = addInGroup<rendo::CheckBox>(*this, m_GroupBox1, "suddenTermination", 260, 102, 220,
                                                      20, "Disable Sudden Termination");
    m_systemSleep = addInGroup<rendo::CheckBox>(*this, m_GroupBox1, "systemSleep", 20, 134, 220, 20,
                                                "Disable System Sleep");
    m_screenSleep = addInGroup<rendo::CheckBox>(*this, m_GroupBox1, "screenSleep", 260, 134, 220, 20,
                                                "Disable Screen Sleep");
    m_latencyCritical = addInGroup<rendo::CheckBox>(*this, m_GroupBox1, "latencyCritical", 20, 166, 220, 20,
                                                    "Latency Critical (recording AV)");

    m_PushButton1->Action = [this] { PushButton1_Action(); };
}

std::uint64_t pageAppNap::activityOptions() const {
    std::uint64_t mask = kBackground;
    if (!m_taskType[1]->Value())
        mask = m_systemSleep->Value() ? kUserInitiated : kUserInitiatedAllowingIdleSystemSleep;
    const std::pair<const rendo::Ref<rendo::CheckBox>&, std::uint64_t> boxes[] = {
        { m_autoTermination, kAutomaticTerminationDisabled },
        { m_suddenTermination, kSuddenTerminationDisabled },
        { m_screenSleep, kIdleDisplaySleepDisabled },
        { m_latencyCritical, kLatencyCritical },
    };
    for (const auto& [box, bits] : boxes)
        if (box->Value())
            mask |= bits;
    return mask;
}

void pageAppNap::PushButton1_Action() {
    if (m_redbull) {
        stopActivity();
        return;
    }
    m_redbull = bridge::caffeineDrip::startActivity(activityOptions(), m_TextField1->Text());
    m_PushButton1->setCaption("Stop");
}

void pageAppNap::stopActivity() {
    m_redbull = nullptr;
    m_PushButton1->setCaption("Start");
}

void pageAppNap::AddMenuHandlers() {
    AddMenuHandler("FileClose", [this] { return _FileClose_Action(); });
}

bool pageAppNap::_FileClose_Action() {
    close();
    return true;
}
