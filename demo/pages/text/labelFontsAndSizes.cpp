#include "demo/pages/text/labelFontsAndSizes.h"

#include "bridge/core/AppKitAccessors.h"
#include "bridge/core/FoundationText.h"
#include "demo/pages/text/labelSampleParts.h"
#include "platform/rendo/core/NumberText.h"

namespace {

constexpr int kFontsAndSizesItemWidth = 300;
constexpr int kFontsAndSizesItemHeight = 283;
constexpr int kFontsAndSizesLabelLeft = 14;
constexpr int kFontsAndSizesLabelWidth = 266;
constexpr int kFontsAndSizesFirstTop = 26;
// The last sample lies over the box, a child of the item itself.
constexpr std::size_t kInBoxCount = 9;

constexpr std::array<const char*, labelFontsAndSizes::kSampleCount> kSelectors {
    "labelFontOfSize:",          "messageFontOfSize:",        "menuBarFontOfSize:", "menuFontOfSize:",
    "controlContentFontOfSize:", "titleBarFontOfSize:",       "paletteFontOfSize:", "toolTipsFontOfSize:",
    "userFontOfSize:",           "userFixedPitchFontOfSize:",
};

constexpr std::array<std::size_t, labelFontsAndSizes::kSampleCount> kCreationOrder { 7, 6, 5, 4, 3,
                                                                                     2, 1, 0, 8, 9 };

} // namespace

labelFontsAndSizes::labelFontsAndSizes() {
    setWidth(kFontsAndSizesItemWidth);
    setHeight(kFontsAndSizesItemHeight);
    setTransparent(true);
    CreateControls();
}

void labelFontsAndSizes::CreateControls() {
    m_GroupBox1 = demo::makeSampleBox("GroupBox1", kFontsAndSizesItemWidth, 0, kFontsAndSizesItemHeight,
                                      "UI Fonts and Sizes");
    m_GroupBox1->setLockBottom(true);
    AddControl(m_GroupBox1);
    for (std::size_t index : kCreationOrder) {
        auto& label = m_samples[index] = demo::makeSampleLabel(
            "labelExamplesUIElement", index, kFontsAndSizesLabelLeft,
            kFontsAndSizesFirstTop + demo::kSampleStep * int(index), kFontsAndSizesLabelWidth);
        rendo::Label* sample = label.get();
        label->Open = [this, sample] { labelExamplesUIElement_Open(*sample); };
        label->ContextualMenuAction = [this, sample](rendo::Ref<rendo::MenuItem> hitItem) {
            return labelExamplesUIElement_ContextualMenuAction(*sample, hitItem);
        };
        label->ConstructContextualMenu = [this, sample](rendo::Ref<rendo::MenuItem> base, int, int) {
            return labelExamplesUIElement_ConstructContextualMenu(*sample, base);
        };
        AddControl(label);
        if (index < kInBoxCount)
            label->setParent(m_GroupBox1);
    }
}

void labelFontsAndSizes::labelExamplesUIElement_Open(rendo::Label& label) {
    if (label.Index() < 0 || std::size_t(label.Index()) >= kSampleCount)
        return;
    const char* selector = kSelectors[std::size_t(label.Index())];
    if (id font = objc::send<id>(AppKit::NSFontClass(), sel_registerName(selector), 0.0)) {
        label.setTextSize(float(objc::send<double>(font, "pointSize"_sel)));
        label.setTextFont(Foundation::textOf(objc::send<id>(font, "fontName"_sel)));
    }
    label.setText(selector);
}

bool labelFontsAndSizes::labelExamplesUIElement_ConstructContextualMenu(
    rendo::Label& label, const rendo::Ref<rendo::MenuItem>& base) {
    base->Append(rendo::New<rendo::MenuItem>(label.TextFont() + " " + rendo::Str(float(label.FontSize()))));
    base->Append(demo::copyFontNameItem());
    return true;
}

bool labelFontsAndSizes::labelExamplesUIElement_ContextualMenuAction(
    rendo::Label& label, const rendo::Ref<rendo::MenuItem>& hitItem) {
    if (demo::choseCopyFontName(hitItem))
        demo::copyFontName(label.TextFont());
    return false;
}
