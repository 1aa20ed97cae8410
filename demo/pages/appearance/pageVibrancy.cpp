#include "demo/pages/appearance/pageVibrancy.h"

#include "bridge/appkit/AppKitImages.h"
#include "bridge/appkit/AppKitText.h"
#include "bridge/appkit/AppKitViews.h"
#include "bridge/core/AppKitAccessors.h"
#include "bridge/core/AppKitShared.h"
#include "bridge/support/ErrorMessages.h"
#include "kit/notifications/vqNotificationCenter.h"
#include "kit/util/ViewHelpers.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/objc/ObjC.h"

#include <memory>

namespace {

// Narrow enough for the flex view of a main window at its default size, beside its scroll bar: at
// 600 points the item scrolled sideways there and cut its option column off at the right.
constexpr int kVibrancyWidth = 520;
// The option column right of the effect view: right-aligned captions, then the options.
constexpr int kVibrancyOptionsLeft = 317;
constexpr int kVibrancyCaptionWidth = 54;
constexpr int kVibrancyOptionLeft = kVibrancyOptionsLeft + kVibrancyCaptionWidth + 6;
constexpr int kVibrancyOptionWidth = 120;
constexpr int kVibrancyHeight = 400;
constexpr int kButtonGap = 12;
constexpr int kWellGap = 20;
constexpr NSInteger kNoImageFrame = 0;
constexpr NSInteger kScaleProportionallyUpOrDown = 3;
constexpr NSInteger kRoundRectBezel = 11;

constexpr const char* kLabelColors[] = { "labelColor", "secondaryLabelColor", "tertiaryLabelColor",
                                         "quaternaryLabelColor" };

// A heading row carries no tag and cannot be chosen.
struct MaterialRow {
    const char* caption;
    int tag;
};
constexpr int kHeading = -1;
constexpr MaterialRow kMaterialRows[] = {
    { "Yoseimite +", kHeading },
    { "titlebar", 3 },
    { "selection", 4 },
    { "menu", 5 },
    { "El Capitan +", kHeading },
    { "popover", 6 },
    { "sidebar", 7 },
    { "Mojave +", kHeading },
    { "header", 10 },
    { "sheet", 11 },
    { "windowBackground", 12 },
    { "HUDWindow", 13 },
    { "fullscreenUI", 15 },
    { "toolTip", 17 },
    { "contentBackground", 18 },
    { "underWindowBackground", 21 },
    { "underPageBackground", 22 },
    { "Deprecated", kHeading },
    { "appearanceBased", 0 },
    { "light", 1 },
    { "dark", 2 },
    { "mediumLight", 8 },
    { "ultraDark", 9 },
};

// Rows 2 to 5 of the theme menu name their appearance; "System" and the separator name none.
constexpr std::size_t kFirstNamedTheme = 2;
constexpr const char* kThemeNames[] = { "NSAppearanceNameAqua", "NSAppearanceNameDarkAqua",
                                        "NSAppearanceNameVibrantLight", "NSAppearanceNameVibrantDark" };

rendo::Ref<rendo::Label> rightAlignedLabel(const rendo::Ref<rendo::Label>& label, const rendo::String& text) {
    label->setText(text);
    label->setTextAlignment(rendo::TextAlignments::Right);
    return label;
}

} // namespace

pageVibrancy::pageVibrancy() {
    setWidth(kVibrancyWidth);
    setHeight(kVibrancyHeight);
    setTransparent(true);
    CreateControls();
}

template <class C>
rendo::Ref<C> pageVibrancy::addInside(const rendo::Ref<rendo::RectControl>& parent, const char* name,
                                      int left, int top, int width, int height) {
    return KIVO::addNamedChildInside<C>(*this, parent, name, left, top, width, height);
}

void pageVibrancy::CreateControls() {
    m_NSVisualEffectView1 =
        KIVO::makeNamedChild<KIVO::NSVisualEffectView>("NSVisualEffectView1", 20, 20, 287, 360);
    m_NSVisualEffectView1->setMaterial(4);
    m_NSVisualEffectView1->setState(0);
    m_NSVisualEffectView1->setBlending(0);
    m_NSVisualEffectView1->setEmphasized(false);
    m_NSVisualEffectView1->setHasBorder(true);
    m_NSVisualEffectView1->setUseVibrancy(true);
    m_NSVisualEffectView1->setTransparent(true);
    KIVO::setLocks(*m_NSVisualEffectView1, true, true, true, true);
    AddControl(m_NSVisualEffectView1);
    createEffectControls();
    createSampleButtons();
    createSwatches();
    createOptions();
    createOptionMenus();
}

void pageVibrancy::createEffectControls() {
    for (std::size_t index = 0; index < m_labelExamples.size(); ++index) {
        auto& label = m_labelExamples[index];
        label = addInside<rendo::Label>(m_NSVisualEffectView1, "labelExamples", 40, 40 + 25 * int(index), 147,
                                        20);
        label->setText(std::array { "Label Color", "Secondary Label Color", "Tertiary Label Color",
                                    "Quaternary Label Color" }[index]);
        label->Open = [this, index] { labelExamples_Open(m_labelExamples[index], index); };
    }
    m_SegmentedButton1 =
        addInside<rendo::SegmentedButton>(m_NSVisualEffectView1, "SegmentedButton1", 40, 147, 238, 24);
    KIVO::setLocks(*m_SegmentedButton1, true, true, true, false);
    for (const char* caption : { "One", "Two", "Three", "Four" }) {
        auto segment = rendo::New<rendo::Segment>(caption);
        segment->setWidth(59);
        m_SegmentedButton1->AddSegment(segment);
    }
    m_SegmentedButton1->setSelectedSegmentIndex(2);
    m_SegmentedButton1->setTabStop(false);
    m_SegmentedButton1->Open = [this] { SegmentedButton1_Open(); };

    m_Slider1 = addInside<rendo::Slider>(m_NSVisualEffectView1, "Slider1", 40, 183, 247, 28);
    KIVO::setLocks(*m_Slider1, true, true, true, false);
    m_Slider1->setMinimum(0);
    m_Slider1->setMaximum(100);
    m_Slider1->setValue(50);
    m_Slider1->setLineStep(1);
    m_Slider1->setPageStep(20);
    m_Slider1->setTickMarkStyle(rendo::Slider::TickMarkStyles::TopLeft);
    m_Slider1->setLiveScroll(true);
    m_Slider1->ValueChanged = [this] { Slider1_ValueChanged(); };

    m_NSSearchField1 =
        addInside<KIVO::NSSearchField>(m_NSVisualEffectView1, "NSSearchField1", 40, 223, 247, 22);
    KIVO::setLocks(*m_NSSearchField1, true, true, true, false);
    m_NSSearchField1->setSearchAction(0);
}

void pageVibrancy::createSampleButtons() {
    m_PushButton1 = addInside<rendo::PushButton>(m_NSVisualEffectView1, "PushButton1", 32, 257, 80, 20);
    m_PushButton1->setCaption("Button");
    m_PushButton2 = addInside<rendo::PushButton>(m_NSVisualEffectView1, "PushButton2", 124, 257, 80, 20);
    m_PushButton2->setCaption("Button");
    m_PushButton2->setDefault(true);
    m_ImageWell1 = addInside<rendo::ImageWell>(m_NSVisualEffectView1, "ImageWell1", 40, 289, 117, 68);
    KIVO::setLocks(*m_ImageWell1, true, true, true, true);
    m_ImageWell1->Open = [this] { ImageWell_Open(m_ImageWell1, "NSImageNameHomeTemplate"); };
    m_PopupMenu2 = addInside<rendo::PopupMenu>(m_NSVisualEffectView1, "PopupMenu2", 216, 259, 80, 20);
    m_PopupMenu2->AddRows({ "One", "Two", "Three", "Four" });
    m_PopupMenu2->setListIndex(0);
    m_ImageWell2 = addInside<rendo::ImageWell>(m_NSVisualEffectView1, "ImageWell2", 170, 289, 117, 68);
    KIVO::setLocks(*m_ImageWell2, true, true, true, true);
    m_ImageWell2->Open = [this] { ImageWell_Open(m_ImageWell2, "NSImageNameComputer"); };
}

// The two swatches differ only in whether their views allow vibrancy.
void pageVibrancy::createSwatches() {
    m_Canvas2 = addInside<VibrancyTestCanvas>(m_NSVisualEffectView1, "Canvas2", 186, 40, 50, 50);
    m_Canvas3 = addInside<VibrancyTestCanvas>(m_NSVisualEffectView1, "Canvas3", 237, 40, 50, 50);
    for (const auto& [swatch, allows] : { std::pair { m_Canvas2, true }, std::pair { m_Canvas3, false } }) {
        KIVO::setLocks(*swatch, false, true, true, false);
        swatch->setOpacity(0);
        // The handler is the swatch's own: it holds the swatch weakly, or each would keep the other,
        // and with them the page, after the page has gone.
        swatch->Open = [view = std::weak_ptr(swatch), allows = allows] {
            if (const auto shown = view.lock())
                AppKit::setAllowsVibrancy(shown, allows);
        };
    }
}

void pageVibrancy::createOptions() {
    m_Canvas1 = KIVO::makeNamedChild<rendo::Canvas>("Canvas1", kVibrancyOptionsLeft, 20,
                                                    kVibrancyWidth - 20 - kVibrancyOptionsLeft, 360);
    KIVO::setLocks(*m_Canvas1, false, true, true, false);
    m_Canvas1->setTransparent(true);
    AddControl(m_Canvas1);
    const auto checkBox = [this](const char* name, int top, int width, const char* caption, bool ticked) {
        auto box = addInside<rendo::CheckBox>(m_Canvas1, name, kVibrancyOptionLeft, top, width, 20);
        box->setCaption(caption);
        box->setValue(ticked);
        return box;
    };
    m_CheckBox1 = checkBox("CheckBox1", 20, 111, "Bordered", true);
    m_CheckBox1->Action = [this] { m_NSVisualEffectView1->setHasBorder(m_CheckBox1->Value()); };
    m_CheckBox2 = checkBox("CheckBox2", 52, 111, "Use Vibrancy", true);
    m_CheckBox2->Action = [this] { m_NSVisualEffectView1->setUseVibrancy(m_CheckBox2->Value()); };
    m_Label1 = rightAlignedLabel(
        addInside<rendo::Label>(m_Canvas1, "Label1", kVibrancyOptionsLeft, 84, kVibrancyCaptionWidth, 20),
        "Material");
    m_materrialSelector = addInside<rendo::PopupMenu>(m_Canvas1, "materrialSelector", kVibrancyOptionLeft, 84,
                                                      kVibrancyOptionWidth, 20);
    for (const MaterialRow& row : kMaterialRows)
        m_materrialSelector->AddRow(row.caption);
    m_materrialSelector->setListIndex(2);
    m_materrialSelector->Open = [this] { materrialSelector_Open(); };
    m_materrialSelector->Change = [this] { materrialSelector_Change(); };
    m_CheckBox3 = checkBox("CheckBox3", 116, 102, "Emphasized", false);
    m_CheckBox3->Action = [this] { m_NSVisualEffectView1->setEmphasized(m_CheckBox3->Value()); };
}

void pageVibrancy::createOptionMenus() {
    m_Label2 = rightAlignedLabel(
        addInside<rendo::Label>(m_Canvas1, "Label2", kVibrancyOptionsLeft, 148, kVibrancyCaptionWidth, 20),
        "Blending");
    for (std::size_t index = 0; index < m_blending.size(); ++index) {
        auto& button = m_blending[index];
        button = addInside<rendo::RadioButton>(m_Canvas1, "blending", kVibrancyOptionLeft,
                                               148 + 25 * int(index), kVibrancyOptionWidth, 20);
        button->setCaption(index == 0 ? "Behind Window" : "Within Window");
        button->setValue(index == 0);
    }
    for (std::size_t index = 0; index < m_blending.size(); ++index)
        m_blending[index]->Action = [this, index] { blending_Action(index); };
    m_tbThemeSelector = addInside<rendo::PopupMenu>(m_Canvas1, "tbThemeSelector", kVibrancyOptionLeft, 205,
                                                    kVibrancyOptionWidth, 20);
    m_tbThemeSelector->AddRows({ "System", "-", "Aqua", "Dark Aqua", "Vibrant Light", "Vibrant Dark" });
    m_tbThemeSelector->setListIndex(0);
    m_tbThemeSelector->Open = [this] { tbThemeSelector_Open(); };
    m_tbThemeSelector->Change = [this] { tbThemeSelector_Change(); };
    m_Label3 = addInside<rendo::Label>(m_Canvas1, "Label3", kVibrancyOptionsLeft, 237,
                                       kVibrancyWidth - 20 - kVibrancyOptionsLeft, 90);
    m_Label3->setMultiline(true);
    m_Label3->setText(
        "Different versions of the macOS handle Vibrancy differently, especially when only used for "
        "a component of a window.");
}

void pageVibrancy::labelExamples_Open(const rendo::Ref<rendo::Label>& label, std::size_t index) {
    if (index < std::size(kLabelColors))
        AppKit::setTextNSColor(label,
                               objc::send<id>(AppKit::NSColorClass, sel_registerName(kLabelColors[index])));
}

void pageVibrancy::SegmentedButton1_Open() {
    objc::send<void>(objc::toId(m_SegmentedButton1->Handle()), "setShowsMenuIndicator:forSegment:"_sel, YES,
                     NSInteger(3));
}

// Nothing can be dropped onto a well.
void pageVibrancy::ImageWell_Open(const rendo::Ref<rendo::ImageWell>& well, const char* imageName) {
    id view = objc::toId(well->Handle());
    objc::send<void>(view, "setImageFrameStyle:"_sel, kNoImageFrame);
    objc::send<void>(view, "setImage:"_sel, AppKit::NSImage_withName(imageName));
    objc::send<void>(view, "setImageScaling:"_sel, kScaleProportionallyUpOrDown);
    objc::send<void>(view, "unregisterDraggedTypes"_sel);
}

// Disabled rows stay disabled only in a menu that does not enable its items itself.
void pageVibrancy::materrialSelector_Open() {
    id menu = objc::send<id>(objc::toId(m_materrialSelector->Handle()), "menu"_sel);
    objc::send<void>(menu, "setAutoenablesItems:"_sel, NO);
    for (std::size_t row = 0; row < std::size(kMaterialRows); ++row) {
        if (kMaterialRows[row].tag == kHeading)
            objc::send<void>(objc::send<id>(menu, "itemAtIndex:"_sel, NSInteger(row)), "setEnabled:"_sel, NO);
        else
            m_materrialSelector->setRowTag(std::int64_t(row), kMaterialRows[row].tag);
    }
}

void pageVibrancy::materrialSelector_Change() {
    const std::int64_t row = m_materrialSelector->ListIndex();
    if (row >= 0)
        m_NSVisualEffectView1->setMaterial(m_materrialSelector->RowTag(row).IntegerValue());
}

void pageVibrancy::tbThemeSelector_Open() {
    m_tbThemeSelector->setEnabled(false);
    for (std::size_t index = 0; index < std::size(kThemeNames); ++index)
        m_tbThemeSelector->setRowTag(std::int64_t(kFirstNamedTheme + index),
                                     rendo::String(kThemeNames[index]));
    objc::send<void>(objc::toId(m_tbThemeSelector->Handle()), "setBezelStyle:"_sel, kRoundRectBezel);
    m_tbThemeSelector->setEnabled(true);
}

// The theme goes to the effect control's own view, which holds the samples; the window and the
// application keep theirs. An unknown name is reported, and the view then follows its window.
void pageVibrancy::tbThemeSelector_Change() {
    const std::int64_t row = m_tbThemeSelector->ListIndex();
    if (row < 0 || !m_tbThemeSelector->Enabled())
        return;
    id host = objc::toId(m_NSVisualEffectView1->Handle());
    id appearance = nil;
    if (row >= std::int64_t(kFirstNamedTheme)) {
        const rendo::String name = m_tbThemeSelector->RowTag(row).StringValue();
        appearance = objc::send<id>(AppKit::NSAppearanceClass(), "appearanceNamed:"_sel,
                                    cocoa::makeNSString(name.str()));
        if (!appearance)
            KIVO::msgBoxError("Unable to find the appearance theme",
                              "The theme \"" + name + "\" didn't return a theme from the OS",
                              "pageVibrancy.tbThemeSelector.Change", nullptr);
    }
    objc::send<void>(host, "setAppearance:"_sel, appearance);
    KIVO::NSView_invalidate(host);
    vqNotificationCenter::send("app.appearanceChanged", m_tbThemeSelector, m_tbThemeSelector);
}

void pageVibrancy::Slider1_ValueChanged() {
    m_Canvas2->setOpacity(double(m_Slider1->Value()) / double(m_Slider1->Maximum()));
    m_Canvas3->setOpacity(m_Canvas2->opacity());
}

void pageVibrancy::blending_Action(std::size_t index) {
    if (index <= 1)
        m_NSVisualEffectView1->setBlending(std::int64_t(index));
}

void pageVibrancy::updateLayout() {
    const int width = m_NSVisualEffectView1->Width();
    const int wellWidth = int((width - 60) / 2.0);
    m_ImageWell1->setWidth(wellWidth);
    m_ImageWell2->setWidth(wellWidth);
    m_ImageWell2->setLeft(int(KIVO::right(m_ImageWell1) + double(kWellGap)));
    const int total =
        m_PushButton1->Width() + kButtonGap + m_PushButton2->Width() + kButtonGap + m_PopupMenu2->Width();
    m_PushButton1->setLeft(m_NSVisualEffectView1->Left() + int((width - total) / 2.0));
    m_PushButton2->setLeft(int(KIVO::right(m_PushButton1) + double(kButtonGap)));
    m_PopupMenu2->setLeft(int(KIVO::right(m_PushButton2) + double(kButtonGap)));
    KIVO::stretchProportionally(m_SegmentedButton1);
}

void pageVibrancy::onResizing() {
    updateLayout();
    VqFlexViewItem::onResizing();
}

void pageVibrancy::onResized() {
    updateLayout();
    VqFlexViewItem::onResized();
}
