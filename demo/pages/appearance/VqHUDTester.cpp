#include "demo/pages/appearance/VqHUDTester.h"

#include "bridge/appkit/AppKitText.h"
#include "bridge/core/AppKitShared.h"
#include "kit/util/ViewHelpers.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/objc/ObjC.h"

namespace {

constexpr NSInteger kRoundedBezel = 1;
constexpr int kSegmentWidth = 62;

} // namespace

VqHUDTester::VqHUDTester(std::int64_t options)
    : VqHUDWindow(options, rendo::FrameTypes::Floating) {
    setTitle("Brenwick HUD Window");
    setWidth(300);
    setHeight(209);
    setMinimumWidth(64);
    setMinimumHeight(64);
    setResizeable(true);
    setHasFullScreenButton(false);
    CreateControls();
}

void VqHUDTester::CreateControls() {
    createLabels();
    m_TextField1 = KIVO::makeNamedChild<rendo::TextField>("TextField1", 82, 37, 198, 22);
    m_TextField1->setText("Hello World");
    KIVO::setLocks(*m_TextField1, true, true, true, false);
    m_TextField1->Open = [this] { TextField1_Open(); };
    AddControl(m_TextField1);

    m_Slider1 = KIVO::makeNamedChild<rendo::Slider>("Slider1", 82, 71, 198, 28);
    m_Slider1->setMinimum(0);
    m_Slider1->setMaximum(100);
    m_Slider1->setValue(50);
    m_Slider1->setLineStep(1);
    m_Slider1->setPageStep(20);
    m_Slider1->setLiveScroll(true);
    m_Slider1->setTickMarkStyle(rendo::Slider::TickMarkStyles::TopLeft);
    KIVO::setLocks(*m_Slider1, true, true, true, false);
    AddControl(m_Slider1);

    m_SegmentedButton1 = KIVO::makeNamedChild<rendo::SegmentedButton>("SegmentedButton1", 82, 103, 188, 24);
    m_SegmentedButton1->setTabStop(false);
    for (const char* caption : { "One", "Two", "Three" }) {
        auto segment = rendo::New<rendo::Segment>(caption);
        segment->setWidth(kSegmentWidth);
        m_SegmentedButton1->AddSegment(segment);
    }
    m_SegmentedButton1->setSelectedSegmentIndex(0);
    m_SegmentedButton1->SizeToFit();
    AddControl(m_SegmentedButton1);

    m_PushButton1 = KIVO::makeNamedChild<rendo::PushButton>("PushButton1", 110, 139, 80, 20);
    m_PushButton1->setCaption("Apply");
    AddControl(m_PushButton1);

    m_Label1 = KIVO::makeNamedChild<rendo::Label>("Label1", 20, 171, 260, 20);
    m_Label1->setText("Untitled");
    m_Label1->Open = [this] { Label1_Open(); };
    AddControl(m_Label1);
}

void VqHUDTester::createLabels() {
    const char* captions[] = { "Name", "Size", "Type" };
    for (std::size_t index = 0; index < m_tLabel.size(); ++index) {
        auto& label = m_tLabel[index];
        label = KIVO::makeNamedChild<rendo::Label>("tLabel", 20, 39 + 32 * int(index), 50, 20);
        label->setText(captions[index]);
        label->setTextAlignment(rendo::TextAlignments::Right);
        label->Open = [this, index] { tLabel_Open(m_tLabel[index]); };
        AddControl(label);
    }
}

// Where the window colours its labels by hand they are white; otherwise the secondary label colour
// goes to the text the label holds now.
void VqHUDTester::tLabel_Open(const rendo::Ref<rendo::Label>& label) {
    if (manuallyColorizeLabels)
        label->setTextColor(rendo::RGB(255, 255, 255));
    else
        AppKit::setTextNSColor(label, objc::send<id>(AppKit::NSColorClass, "secondaryLabelColor"_sel));
}

void VqHUDTester::TextField1_Open() {
    id cell = objc::send<id>(objc::toId(m_TextField1->Handle()), "cell"_sel);
    objc::send<void>(cell, "setBezelStyle:"_sel, kRoundedBezel);
}

// The text comes first: the colour applies to the text the label holds.
void VqHUDTester::Label1_Open() {
    id view = objc::toId(m_Label1->Handle());
    SEL selector = objc::send<BOOL>(view, "respondsToSelector:"_sel, "effectiveAppearance"_sel)
                       ? "effectiveAppearance"_sel
                       : "appearance"_sel;
    id appearance = objc::send<id>(view, "performSelector:"_sel, selector);
    m_Label1->setText(appearance ? cocoa::toStdString(objc::send<id>(appearance, "name"_sel)) : "");
    tLabel_Open(m_Label1);
}

// After the HUD chrome. The answer is not read: a second open tester keeps the place the framework
// gave it. The label opened before the chrome made the window a HUD; it names the appearance the
// window draws in from then on.
void VqHUDTester::onOpen() {
    VqHUDWindow::onOpen();
    objc::send<BOOL>(objc::toId(Handle()), "setFrameAutosaveName:"_sel, cocoa::makeNSString("VqHUDTester"));
    Label1_Open();
}
