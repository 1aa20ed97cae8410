#include "demo/pages/text/labelmacOS11Fonts.h"

#include "bridge/appkit/AppKitText.h"
#include "bridge/core/AppKitAccessors.h"
#include "bridge/core/FoundationText.h"
#include "bridge/support/FrameworkConstants.h"
#include "demo/pages/text/labelSampleParts.h"
#include "platform/rendo/core/NumberText.h"

namespace {

// Wide enough for the large title's name in its own font, which took 327 points; at 274 the label
// cut it to "NSFontTextStyleLar…". The item is still one to a row of the Labels page.
constexpr int kMacOS11FontsLabelLeft = 13;
constexpr int kMacOS11FontsLabelWidth = 340;
constexpr int kMacOS11FontsItemWidth = kMacOS11FontsLabelWidth + 2 * kMacOS11FontsLabelLeft;
constexpr int kMacOS11FontsItemHeight = 314;

struct StyleRow {
    const char* name;
    int top;
    int height;
};
constexpr std::array<StyleRow, labelmacOS11Fonts::kStyleCount> kStyles { {
    { "NSFontTextStyleLargeTitle", 24, 30 },
    { "NSFontTextStyleTitle1", 59, 25 },
    { "NSFontTextStyleTitle2", 89, 20 },
    { "NSFontTextStyleTitle3", 114, 20 },
    { "NSFontTextStyleHeadline", 139, 20 },
    { "NSFontTextStyleSubheadline", 164, 20 },
    { "NSFontTextStyleBody", 189, 20 },
    { "NSFontTextStyleCallout", 214, 20 },
    { "NSFontTextStyleFootnote", 239, 15 },
    { "NSFontTextStyleCaption1", 259, 15 },
    { "NSFontTextStyleCaption2", 279, 15 },
} };
constexpr const char* kStylesSince = "11.0";

rendo::String textOfMessage(id object, SEL selector) {
    return Foundation::textOf(objc::send<id>(object, selector));
}

} // namespace

labelmacOS11Fonts::labelmacOS11Fonts() {
    setWidth(kMacOS11FontsItemWidth);
    setHeight(kMacOS11FontsItemHeight);
    setTransparent(true);
    CreateControls();
}

labelmacOS11Fonts::~labelmacOS11Fonts() {
    releaseFonts();
}

void labelmacOS11Fonts::CreateControls() {
    m_GroupBox1 = demo::makeSampleBox("GroupBox1", kMacOS11FontsItemWidth, 0, kMacOS11FontsItemHeight,
                                      "NSFontTextStyle (macOS 11 or newer)");
    m_GroupBox1->setLockBottom(true);
    AddControl(m_GroupBox1);
    for (std::size_t index = 0; index < kStyleCount; ++index) {
        auto& label = m_labels[index] =
            demo::makeSampleLabel("tLabel", index, kMacOS11FontsLabelLeft, kStyles[index].top,
                                  kMacOS11FontsLabelWidth, kStyles[index].height);
        rendo::Label* sample = label.get();
        label->ContextualMenuAction = [this, sample](rendo::Ref<rendo::MenuItem> item) {
            return tLabel_ContextualMenuAction(*sample, item);
        };
        label->ConstructContextualMenu = [this, sample](rendo::Ref<rendo::MenuItem> base, int, int) {
            return tLabel_ConstructContextualMenu(*sample, base);
        };
        AddControl(label);
        label->setParent(m_GroupBox1);
    }
}

// Only whether NSFont answers the call decides, never the system's version. A style without a font
// keeps its label as it is: handing useNSFont no font would blank it.
void labelmacOS11Fonts::onOpen() {
    fonttextStyle.clear();
    for (const StyleRow& style : kStyles)
        fonttextStyle.push_back(
            rendo::New<rendo::Pair>(rendo::String(style.name), rendo::String(kStylesSince)));
    for (std::size_t index = 0; index < kStyleCount; ++index)
        m_labels[index]->setText(fonttextStyle[index]->Left().StringValue());
    id fontClass = reinterpret_cast<id>(AppKit::NSFontClass());
    if (objc::send<BOOL>(fontClass, "respondsToSelector:"_sel,
                         sel_registerName("preferredFontForTextStyle:options:"))) {
        for (std::size_t index = 0; index < kStyleCount; ++index) {
            const rendo::String value =
                KIVO::constantString(fonttextStyle[index]->Left().StringValue(), "Cocoa");
            id font = objc::send<id>(fontClass, "preferredFontForTextStyle:options:"_sel,
                                     Foundation::NSString(value), id(nil));
            if (!font)
                continue;
            AppKit::useNSFont(m_labels[index], font, nil);
            m_fonts[index] = objc_retain(font);
        }
    }
    VqFlexViewItem::onOpen();
}

void labelmacOS11Fonts::onClose() {
    releaseFonts();
    VqFlexViewItem::onClose();
}

void labelmacOS11Fonts::releaseFonts() {
    for (id& font : m_fonts) {
        if (font)
            objc_release(font);
        font = nil;
    }
}

bool labelmacOS11Fonts::tLabel_ConstructContextualMenu(rendo::Label& label,
                                                       const rendo::Ref<rendo::MenuItem>& base) {
    id font = m_fonts.at(std::size_t(label.Index()));
    if (!font)
        return true;
    base->Append(rendo::New<rendo::MenuItem>(textOfMessage(font, "fontName"_sel) + " " +
                                             rendo::Str(objc::send<double>(font, "pointSize"_sel))));
    base->Append(rendo::New<rendo::MenuItem>(textOfMessage(font, "familyName"_sel)));
    base->Append(demo::copyFontNameItem());
    return true;
}

bool labelmacOS11Fonts::tLabel_ContextualMenuAction(rendo::Label& label,
                                                    const rendo::Ref<rendo::MenuItem>& item) {
    if (demo::choseCopyFontName(item))
        if (id font = m_fonts.at(std::size_t(label.Index())))
            demo::copyFontName(textOfMessage(font, "fontName"_sel));
    return false;
}

void labelmacOS11Fonts::updateHeight() {
    setHeight(int(newHeight));
}
