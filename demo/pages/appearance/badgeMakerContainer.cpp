#include "demo/pages/appearance/badgeMakerContainer.h"

#include "bridge/core/AppKitShared.h"
#include "bridge/support/ObjCValues.h"
#include "demo/mainwindow/demoWindow.h"
#include "kit/lists/VqSourceList.h"
#include "kit/util/Badges.h"
#include "kit/util/PopupMenus.h"
#include "kit/util/ViewHelpers.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/core/NumberText.h"
#include "platform/rendo/graphics/Graphics.h"

#include <cmath>

rendo::Ref<rendo::Dictionary> badgeMakerContainer::lastOptions;

namespace {

constexpr int kBadgeMakerWidth = 500;
constexpr int kBadgeMakerHeight = 230;
// Larger badges cost hundreds of megabytes of bitmap at every keystroke.
constexpr double kLargestBadgeSide = 2000;

constexpr const char* kStyleRows[] = { "No Background", "Flat", "Bordered", "Drop Shadow", "Glow", "Cutout" };

struct BadgeValues {
    rendo::String label, fontName;
    double fontSize;
    rendo::Color backColor, foreColor;
    bool bold;
    KIVO::VqBadgeStyle style;
    double padVertical, padHorizontal;
};

// Sizes and paddings must be finite and the badge at most kLargestBadgeSide a side; the font size
// is checked before it is measured with.
bool isRenderable(const BadgeValues& v) {
    if (!std::isfinite(v.fontSize) || !std::isfinite(v.padVertical) || !std::isfinite(v.padHorizontal) ||
        v.fontSize > kLargestBadgeSide)
        return false;
    const KIVO::VqBadgeSize size = KIVO::VqMeasureBadge(v.label, v.fontName, v.fontSize, v.bold, v.style,
                                                        v.padVertical, v.padHorizontal);
    return size.width <= kLargestBadgeSide && size.height <= kLargestBadgeSide;
}

} // namespace

badgeMakerContainer::badgeMakerContainer() {
    setWidth(kBadgeMakerWidth);
    setHeight(kBadgeMakerHeight);
    setTransparent(true);
    CreateControls();
}

template <class C>
rendo::Ref<C> badgeMakerContainer::addInGroup(const char* name, int left, int top, int width, int height) {
    return KIVO::addNamedChildInside<C>(*this, m_badgeMakerOptionsGroup, name, left, top, width, height);
}

void badgeMakerContainer::addLabel(std::size_t index, int left, int top, const char* text) {
    auto label = addInGroup<rendo::Label>("tLabel", left, top, 70, 20);
    label->setText(text);
    label->setTextAlignment(rendo::TextAlignments::Right);
    m_tLabel[index] = label;
}

void badgeMakerContainer::CreateControls() {
    m_badgeMakerOptionsGroup = KIVO::makeNamedChild<rendo::GroupBox>("badgeMakerOptionsGroup", 0, 0,
                                                                     kBadgeMakerWidth, kBadgeMakerHeight);
    m_badgeMakerOptionsGroup->setCaption("Badge Maker");
    KIVO::setLocks(*m_badgeMakerOptionsGroup, true, true, true, true);
    AddControl(m_badgeMakerOptionsGroup);
    createTextControls();
    createColorAndStyleControls();
}

void badgeMakerContainer::createTextControls() {
    addLabel(0, 13, 27, "Label");
    m_badgeLabel = addInGroup<rendo::TextField>("badgeLabel", 95, 26, 152, 22);
    m_badgeLabel->setText("New");
    m_badgeLabel->setHint("Badge Label");
    addLabel(1, 13, 60, "Font");
    m_badgeFontName = addInGroup<rendo::ComboBox>("badgeFontName", 95, 59, 152, 20);
    m_badgeFontName->AddRows({ "SmallSystem", "System" });
    m_badgeFontName->setListIndex(0);
    m_badgeFontName->setAllowAutoComplete(false);
    addLabel(2, 14, 91, "Size");
    m_badgeFontSize = addInGroup<rendo::TextField>("badgeFontSize", 96, 91, 50, 22);
    m_badgeFontSize->setText("0");
    m_badgeLabelBold = addInGroup<rendo::CheckBox>("badgeLabelBold", 158, 91, 77, 20);
    m_badgeLabelBold->setCaption("Bold");
    m_badgeLabelBold->setValue(true);
    addLabel(6, 14, 188, "Padding");
    m_badgePaddingVertical = addInGroup<rendo::TextField>("badgePaddingVertical", 96, 187, 50, 22);
    m_badgePaddingVertical->setText("8.0");
    m_badgePaddingVertical->setAlignment(rendo::TextAlignments::Center);
    m_badgePaddingHorizontal = addInGroup<rendo::TextField>("badgePaddingHorizontal", 158, 187, 50, 22);
    m_badgePaddingHorizontal->setText("16.0");
    m_badgePaddingHorizontal->setAlignment(rendo::TextAlignments::Center);
    for (const auto& field :
         { m_badgeLabel, m_badgeFontSize, m_badgePaddingVertical, m_badgePaddingHorizontal })
        field->TextChange = [this] { updateBadge(); };
    m_badgeFontName->TextChanged = [this] { updateBadge(); };
}

void badgeMakerContainer::createColorAndStyleControls() {
    addLabel(3, 13, 123, "Colors");
    m_badgeBackground = addInGroup<KIVO::NSColorWell>("badgeBackground", 95, 123, 50, 23);
    m_badgeBackground->Open = [this] {
        m_badgeBackground->setRendoColor(
            KIVO::rendoColorFromNSColor(objc::send<id>(AppKit::NSColorClass, "systemYellowColor"_sel)));
        KIVO::NSColorWell::setShowsAlpha(true);
    };
    m_badgeForeground = addInGroup<KIVO::NSColorWell>("badgeForeground", 157, 123, 50, 23);
    m_badgeForeground->Open = [this] {
        m_badgeForeground->setRendoColor(rendo::RGB(0, 0, 0));
        KIVO::NSColorWell::setShowsAlpha(true);
    };
    for (const auto& well : { m_badgeBackground, m_badgeForeground })
        well->colorChanged = [this] { updateBadge(); };
    addLabel(5, 14, 155, "Style");
    m_badgeStyle = addInGroup<rendo::PopupMenu>("badgeStyle", 96, 158, 152, 20);
    for (const char* row : kStyleRows)
        m_badgeStyle->AddRow(row);
    m_badgeStyle->setListIndex(3);
    m_badgeStyle->Open = [this] {
        for (std::int64_t row = 0; row < std::int64_t(std::size(kStyleRows)); ++row)
            m_badgeStyle->setRowTag(row, row);
    };
    m_badgeStyle->Change = [this] { updateBadge(); };
    m_badgePreview = addInGroup<rendo::Canvas>("badgePreview", 260, 27, 220, 90);
    m_badgePreview->setTransparent(true);
    m_badgePreview->Paint = [this](rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>>) {
        previewPaint(*g);
    };
}

// Restores the last render's values; what they raise finds `updating` set and renders nothing.
void badgeMakerContainer::onOpen() {
    updating = true;
    if (lastOptions) {
        m_badgeLabel->setText(lastOptions->Value("label").StringValue());
        m_badgeFontName->setText(lastOptions->Value("font").StringValue());
        m_badgeFontSize->setText(lastOptions->Value("size").StringValue());
        m_badgeBackground->setRendoColor(lastOptions->Value("backColor").ColorValue());
        m_badgeForeground->setRendoColor(lastOptions->Value("foreColor").ColorValue());
        KIVO::selectViaTag(m_badgeStyle, lastOptions->Value("style"));
        m_badgePaddingVertical->setText(lastOptions->Value("padVer").StringValue());
        m_badgePaddingHorizontal->setText(lastOptions->Value("padHoz").StringValue());
    }
    updating = false;
    VqFlexViewItem::onOpen();
}

rendo::Ref<rendo::Dictionary> badgeMakerContainer::optionsFromControls() const {
    return rendo::New<rendo::Dictionary>(std::initializer_list<std::pair<rendo::Variant, rendo::Variant>> {
        { "label", m_badgeLabel->Text() },
        { "font", m_badgeFontName->Text() },
        { "size", m_badgeFontSize->Text() },
        { "backColor", m_badgeBackground->rendoColor() },
        { "foreColor", m_badgeForeground->rendoColor() },
        { "style", m_badgeStyle->RowTag(m_badgeStyle->ListIndex()) },
        { "padVer", m_badgePaddingVertical->Text() },
        { "padHoz", m_badgePaddingHorizontal->Text() },
    });
}

// Everything is published after the badge maker returns, so a failure keeps the last render.
void badgeMakerContainer::updateBadge() {
    if (updating)
        return;
    const BadgeValues values { m_badgeLabel->Text(),
                               m_badgeFontName->Text(),
                               rendo::CDbl(m_badgeFontSize->Text()),
                               m_badgeBackground->rendoColor(),
                               m_badgeForeground->rendoColor(),
                               m_badgeLabelBold->Value(),
                               KIVO::VqBadgeStyle(
                                   m_badgeStyle->RowTag(m_badgeStyle->ListIndex()).IntegerValue()),
                               rendo::CDbl(m_badgePaddingVertical->Text()),
                               rendo::CDbl(m_badgePaddingHorizontal->Text()) };
    if (!isRenderable(values))
        return;
    maBadge =
        KIVO::VqMakeBadge(values.label, values.fontName, values.fontSize, values.backColor, values.foreColor,
                          values.bold, values.style, values.padVertical, values.padHorizontal);
    m_badgePreview->Invalidate(true);
    lastOptions = optionsFromControls();
    rendo::Cast<demoWindow>(TrueWindow())->sourceList()->setRowBadge(0, maBadge);
}

// The badge at its own size, and "W x H" below it.
void badgeMakerContainer::previewPaint(rendo::Graphics& g) const {
    if (!maBadge)
        return;
    g.DrawPicture(maBadge, 0, 0);
    g.DrawText(rendo::Str(maBadge->Width()) + " x " + rendo::Str(maBadge->Height()), 0,
               maBadge->Height() + g.TextHeight());
}
