#include "demo/pages/text/labelColors.h"

#include "bridge/appkit/AppKitText.h"
#include "bridge/core/AppKitShared.h"
#include "bridge/hooks/RendoCanvasDelegates.h"
#include "demo/pages/text/labelSampleParts.h"

namespace {

constexpr int kItemWidth = 300;
constexpr int kItemHeight = 358;
constexpr int kLabelLeft = 13;
constexpr int kColorsLabelWidth = 274;
constexpr int kFirstTop = 26;

struct ColorSample {
    const char* text;
    const char* color;
};
// The texts as designed, misspellings included.
constexpr std::array<ColorSample, labelColors::kColorCount> kSamples { {
    { "labelColor", "labelColor" },
    { "secondarylabelColor", "secondaryLabelColor" },
    { "teriarylabelColor", "tertiaryLabelColor" },
    { "quarternarylabelColor", "quaternaryLabelColor" },
    { "linkColor", "linkColor" },
    { "selectedTextColor", "selectedTextColor" },
    { "headerTextColor", "headerTextColor" },
    { "controlTextColor", "controlTextColor" },
    { "disabledControlTextColor", "disabledControlTextColor" },
    { "selectedControlTextColor", "selectedControlTextColor" },
    { "alternateSelectedControlTextColor", "alternateSelectedControlTextColor" },
    { "selectedMenuItemTextColor", "selectedMenuItemTextColor" },
    { "TextColor", "textColor" },
} };
// The labels whose colours are meant for text on a selection.
constexpr std::size_t kOnSelection[] = { 10, 11 };

id colorClass() {
    return reinterpret_cast<id>(AppKit::NSColorClass);
}

// The selection's background where NSColor has it, else the older selection colour.
id selectionBackground() {
    if (objc::send<BOOL>(colorClass(), "respondsToSelector:"_sel,
                         NSSelectorFromString("selectedContentBackgroundColor")))
        return objc::send<id>(colorClass(), "selectedContentBackgroundColor"_sel);
    return objc::send<id>(colorClass(), "performSelector:"_sel,
                          NSSelectorFromString("alternateSelectedControlColor"));
}

} // namespace

labelColors::labelColors() {
    setWidth(kItemWidth);
    setHeight(kItemHeight);
    setTransparent(true);
    CreateControls();
}

// The box comes first, so it lies beneath the labels; the labels from the bottom up.
void labelColors::CreateControls() {
    m_GroupBox1 = demo::makeSampleBox("GroupBox1", kItemWidth, 0, kItemHeight, "Label Colors");
    m_GroupBox1->setLockBottom(true);
    AddControl(m_GroupBox1);
    for (std::size_t index = kColorCount; index-- > 0;) {
        auto& label = m_labels[index] =
            demo::makeSampleLabel("labelColorExamples", index, kLabelLeft,
                                  kFirstTop + demo::kSampleStep * int(index), kColorsLabelWidth);
        label->setText(kSamples[index].text);
        label->setLockRight(true);
        AddControl(label);
        label->setParent(m_GroupBox1);
    }
}

// The colours are AppKit's own objects, handed over as they are: the labels resolve them each time
// they paint, so the item never colours them again.
void labelColors::onOpen() {
    auto self = std::static_pointer_cast<labelColors>(shared_from_this());
    RendoCanvasDelegates::registerDelegateForContainerControl(self, self);
    for (std::size_t index = 0; index < kColorCount; ++index)
        AppKit::setTextNSColor(m_labels[index],
                               objc::send<id>(colorClass(), sel_registerName(kSamples[index].color)));
    id background = selectionBackground();
    for (std::size_t index : kOnSelection)
        objc::send<void>(objc::toId(m_labels[index]->Handle()), "setBackgroundColor:"_sel, background);
    for (auto index = std::rbegin(kOnSelection); index != std::rend(kOnSelection); ++index)
        objc::send<void>(objc::toId(m_labels[*index]->Handle()), "setDrawsBackground:"_sel, YES);
    VqFlexViewItem::onOpen();
}

void labelColors::onClose() {
    RendoCanvasDelegates::unregisterContainerControl(
        std::static_pointer_cast<labelColors>(shared_from_this()));
    VqFlexViewItem::onClose();
}
