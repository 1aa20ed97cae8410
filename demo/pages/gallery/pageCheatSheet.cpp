#include "demo/pages/gallery/pageCheatSheet.h"

#include "kit/controls/NSLevelIndicator.h"
#include "kit/controls/VqFileWell.h"
#include "kit/controls/VqFontSelector.h"
#include "kit/controls/VqSwitch.h"
#include "kit/native/NSColorWell.h"
#include "kit/native/NSSearchField.h"
#include "kit/native/VqDestructiveButton.h"
#include "platform/rendo/ui/controls/BevelButton.h"
#include "platform/rendo/ui/controls/CheckBox.h"
#include "platform/rendo/ui/controls/DisclosureTriangle.h"
#include "platform/rendo/ui/controls/ImageWell.h"
#include "platform/rendo/ui/controls/Label.h"
#include "platform/rendo/ui/controls/PopupMenu.h"
#include "platform/rendo/ui/controls/ProgressBar.h"
#include "platform/rendo/ui/controls/ProgressWheel.h"
#include "platform/rendo/ui/controls/PushButton.h"
#include "platform/rendo/ui/controls/RadioButton.h"
#include "platform/rendo/ui/controls/ScrollBar.h"
#include "platform/rendo/ui/controls/Segment.h"
#include "platform/rendo/ui/controls/SegmentedButton.h"
#include "platform/rendo/ui/controls/Slider.h"
#include "platform/rendo/ui/controls/TextField.h"
#include "platform/rendo/ui/controls/UpDownArrows.h"
#include "platform/rendo/ui/textarea/TextArea.h"

#include <algorithm>
#include <functional>

namespace {

// The gallery is as wide as the page area of a window at its default width, beside the vertical bar
// its height needs (562 points), so that the disabled column shows without a sideways scroll. The
// captions take what their longest needs in the system font; the two columns share the rest.
constexpr int kGalleryWidth = 560;
constexpr int kGalleryMargin = 20;
constexpr int kCaptionWidth = 130;
constexpr int kColumnGap = 10;
constexpr int kEnabledLeft = kGalleryMargin + kCaptionWidth + kColumnGap;
constexpr int kColumnWidth = (kGalleryWidth - kEnabledLeft - kGalleryMargin) / 2;
constexpr int kDisabledLeft = kEnabledLeft + kColumnWidth;
// The widest sample, keeping a gap to the next column: narrower than the font selector's own 280
// points (the text area page narrows it too) and a little narrower than the 190-odd points of a well
// or level indicator elsewhere, each still showing its text whole in the system font.
constexpr int kWideSample = kColumnWidth - kColumnGap;
constexpr int kRowGap = 12;
constexpr int kSectionGap = 14;

// Makes one instance of a kind, enabled or not.
using SampleMaker = std::function<rendo::Ref<rendo::RectControl>(bool enabled)>;

struct SampleKind {
    const char* caption;
    SampleMaker make;
};

template <class C> SampleMaker sample(int width, int height, std::function<void(C&)> setUp = {}) {
    return [=](bool enabled) {
        auto control = rendo::New<C>();
        control->setWidth(width);
        control->setHeight(height);
        if (setUp)
            setUp(*control);
        control->setEnabled(enabled);
        return rendo::Ref<rendo::RectControl>(control);
    };
}

std::vector<SampleKind> standardKinds() {
    return {
        { "Push Button", sample<rendo::PushButton>(100, 22, [](auto& c) { c.setCaption("Button"); }) },
        { "Bevel Button", sample<rendo::BevelButton>(100, 26, [](auto& c) { c.setCaption("Bevel"); }) },
        { "Check Box", sample<rendo::CheckBox>(140, 20,
                                               [](auto& c) {
                                                   c.setCaption("Check Box");
                                                   c.setValue(true);
                                               }) },
        { "Radio Button", sample<rendo::RadioButton>(140, 20,
                                                     [](auto& c) {
                                                         c.setCaption("Radio Button");
                                                         c.setValue(true);
                                                     }) },
        { "Pop-up Menu", sample<rendo::PopupMenu>(160, 20,
                                                  [](auto& c) {
                                                      c.AddRows({ "First", "Second", "Third" });
                                                      c.setListIndex(0);
                                                  }) },
        { "Segmented Button",
          sample<rendo::SegmentedButton>(180, 24,
                                         [](auto& c) {
                                             for (const char* caption : { "One", "Two", "Three" })
                                                 c.AddSegment(rendo::New<rendo::Segment>(caption));
                                             c.setSelectedSegmentIndex(0);
                                         }) },
        { "Text Field", sample<rendo::TextField>(kWideSample, 22, [](auto& c) { c.setText("Text field"); }) },
        { "Text Area",
          sample<rendo::TextArea>(kWideSample, 48, [](auto& c) { c.setText("A text area\nof two lines"); }) },
        { "Slider", sample<rendo::Slider>(kWideSample, 24, [](auto& c) { c.setValue(40); }) },
        { "Scroll Bar", sample<rendo::ScrollBar>(kWideSample, 16) },
        { "Progress Bar", sample<rendo::ProgressBar>(kWideSample, 20, [](auto& c) { c.setValue(60); }) },
        { "Progress Wheel", sample<rendo::ProgressWheel>(16, 16) },
        { "Disclosure Triangle", sample<rendo::DisclosureTriangle>(16, 16) },
        { "Up/Down Arrows", sample<rendo::UpDownArrows>(13, 23) },
        { "Image Well", sample<rendo::ImageWell>(48, 48) },
        { "Label", sample<rendo::Label>(kWideSample, 20, [](auto& c) { c.setText("Label"); }) },
    };
}

std::vector<SampleKind> kitKinds() {
    return {
        { "Color Well", sample<KIVO::NSColorWell>(44, 24) },
        { "Search Field", sample<KIVO::NSSearchField>(kWideSample, 22) },
        { "Destructive Button",
          sample<VqDestructiveButton>(100, 22, [](auto& c) { c.setCaption("Delete"); }) },
        { "Switch", sample<VqSwitch>(40, 22, [](auto& c) { c.setValue(true); }) },
        { "Level Indicator", sample<KIVO::NSLevelIndicator>(
                                 kWideSample, 18,
                                 [](auto& c) {
                                     c.setMaxValue(10);
                                     c.setValue(6);
                                     c.setLevelIndicatorStyle(KIVO::NSLevelIndicator::continuousCapacity);
                                 }) },
        // Showing the system font, as an empty selector shows no text at all until pressed.
        { "Font Selector",
          sample<VqFontSelector>(kWideSample, 52,
                                 [](auto& c) { c.setFontName(VqFontSelector::systemFontName()); }) },
        { "File Well", sample<VqFileWell>(kWideSample, 48) },
    };
}

rendo::Ref<rendo::Label> galleryLabel(const rendo::String& text, int left, int top, int width, bool bold) {
    auto label = rendo::New<rendo::Label>();
    label->setText(text);
    label->setBold(bold);
    label->setLeft(left);
    label->setTop(top);
    label->setWidth(width);
    label->setHeight(20);
    return label;
}

} // namespace

pageCheatSheet::pageCheatSheet() {
    int top = kGalleryMargin;
    AddControl(galleryLabel("Enabled", kEnabledLeft, top, kColumnWidth, true));
    AddControl(galleryLabel("Disabled", kDisabledLeft, top, kColumnWidth, true));
    top += 20 + kRowGap;

    auto addSection = [&](const char* title, const std::vector<SampleKind>& kinds) {
        AddControl(galleryLabel(title, kGalleryMargin, top, kCaptionWidth + kColumnWidth, true));
        top += 20 + kRowGap;
        for (const auto& kind : kinds) {
            Sample& row = m_samples.emplace_back(Sample { kind.caption, kind.make(true), kind.make(false) });
            const int height = std::max(row.enabled->Height(), 20);
            AddControl(
                galleryLabel(row.caption, kGalleryMargin, top + (height - 20) / 2, kCaptionWidth, false));
            for (auto [control, left] :
                 { std::pair { row.enabled, kEnabledLeft }, { row.disabled, kDisabledLeft } }) {
                control->setLeft(left);
                control->setTop(top);
                AddControl(control);
            }
            top += height + kRowGap;
        }
        top += kSectionGap;
    };
    addSection("Standard controls", standardKinds());
    addSection("Kit controls", kitKinds());

    setWidth(kGalleryWidth);
    setHeight(top + kGalleryMargin);
}
