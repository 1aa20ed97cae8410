#include "demo/pages/text/labelWeights.h"

#include "bridge/appkit/AppKitText.h"
#include "bridge/core/AppKitAccessors.h"
#include "bridge/core/FoundationText.h"
#include "demo/pages/text/labelSampleParts.h"
#include "platform/rendo/core/NumberText.h"

namespace {

constexpr int kWeightsItemWidth = 300;
constexpr int kWeightsItemHeight = 370;
constexpr int kWeightsLabelLeft = 13;
// The labels keep the boxes' margin on both sides: framed past the item, they were cut by its edge
// wherever the flex view scrolled them.
constexpr int kWeightsLabelWidth = kWeightsItemWidth - 2 * kWeightsLabelLeft;
constexpr int kFirstWeightTop = 26;
constexpr int kFirstSizeTop = 296;

// Top to bottom; Thin stands above Light.
constexpr std::array<const char*, labelWeights::kWeightCount> kWeightNames {
    "NSFontWeightBlack",    "NSFontWeightHeavy",  "NSFontWeightBold",
    "NSFontWeightSemibold", "NSFontWeightMedium", "NSFontWeightRegular",
    "NSFontWeightThin",     "NSFontWeightLight",  "NSFontWeightUltraLight",
};

struct SizeSample {
    const char* prefix;
    const char* selector;
};
constexpr std::array<SizeSample, labelWeights::kSizeCount> kSizeSamples { {
    { "systemFontSize: ", "systemFontSize" },
    { "smallSystemFontSize: ", "smallSystemFontSize" },
    { "labelFontSize: ", "labelFontSize" },
} };

// The system font of the label's size and of the weight its text names; the font name alone carries
// the weight to the label.
id systemFontFor(const rendo::Label& label) {
    return objc::send<id>(AppKit::NSFontClass(), "systemFontOfSize:weight:"_sel,
                          double(float(label.TextSize())), AppKit::NSFontWeight(label.Text()));
}

} // namespace

labelWeights::labelWeights() {
    setWidth(kWeightsItemWidth);
    setHeight(kWeightsItemHeight);
    setTransparent(true);
    CreateControls();
}

// The boxes come first, so they lie beneath the labels; the weights from the bottom up.
void labelWeights::CreateControls() {
    m_GroupBox2 = demo::makeSampleBox("GroupBox2", kWeightsItemWidth, 271, 100, "Label Sizes");
    AddControl(m_GroupBox2);
    m_GroupBox1 = demo::makeSampleBox("GroupBox1", kWeightsItemWidth, 0, 259, "Label Weights");
    AddControl(m_GroupBox1);
    for (std::size_t index = kWeightCount; index-- > 0;) {
        auto& label = m_weights[index] =
            demo::makeSampleLabel("labelWeightExamples", index, kWeightsLabelLeft,
                                  kFirstWeightTop + demo::kSampleStep * int(index), kWeightsLabelWidth);
        rendo::Label* sample = label.get();
        label->Open = [this, sample] { labelWeightExamples_Open(*sample); };
        label->ConstructContextualMenu = [this, sample](rendo::Ref<rendo::MenuItem> base, int, int) {
            return labelWeightExamples_ConstructContextualMenu(*sample, base);
        };
        label->ContextualMenuAction = [this, sample](rendo::Ref<rendo::MenuItem> hitItem) {
            return labelWeightExamples_ContextualMenuAction(*sample, hitItem);
        };
        AddControl(label);
        label->setParent(m_GroupBox1);
    }
    for (std::size_t index = 0; index < kSizeCount; ++index) {
        auto& label = m_sizes[index] =
            demo::makeSampleLabel("labelSizeExamples", index, kWeightsLabelLeft,
                                  kFirstSizeTop + demo::kSampleStep * int(index), kWeightsLabelWidth);
        rendo::Label* sample = label.get();
        label->Open = [this, sample] { labelSizeExamples_Open(*sample); };
        AddControl(label);
    }
}

void labelWeights::labelWeightExamples_Open(rendo::Label& label) {
    if (label.Index() >= 0 && std::size_t(label.Index()) < kWeightCount)
        label.setText(kWeightNames[std::size_t(label.Index())]);
    label.setTextFont(Foundation::textOf(objc::send<id>(systemFontFor(label), "fontName"_sel)));
}

bool labelWeights::labelWeightExamples_ConstructContextualMenu(rendo::Label& label,
                                                               const rendo::Ref<rendo::MenuItem>& base) {
    id font = systemFontFor(label);
    base->Append(rendo::New<rendo::MenuItem>(Foundation::textOf(objc::send<id>(font, "fontName"_sel))));
    base->Append(rendo::New<rendo::MenuItem>(Foundation::textOf(objc::send<id>(font, "familyName"_sel))));
    base->Append(demo::copyFontNameItem());
    return true;
}

bool labelWeights::labelWeightExamples_ContextualMenuAction(rendo::Label& label,
                                                            const rendo::Ref<rendo::MenuItem>& hitItem) {
    if (demo::choseCopyFontName(hitItem))
        demo::copyFontName(label.TextFont());
    return false;
}

void labelWeights::labelSizeExamples_Open(rendo::Label& label) {
    if (label.Index() < 0 || std::size_t(label.Index()) >= kSizeCount)
        return;
    const SizeSample& sample = kSizeSamples[std::size_t(label.Index())];
    const double size = objc::send<double>(AppKit::NSFontClass(), sel_registerName(sample.selector));
    label.setText(rendo::String(sample.prefix) + rendo::Str(size));
}
