#include "demo/pages/flexdemo/splashScreenIconButton.h"

#include "bridge/core/AppKitShared.h"
#include "bridge/core/CooperativeYield.h"
#include "bridge/core/OSVersionFlags.h"
#include "bridge/hooks/RendoCanvasDelegates.h"
#include "bridge/support/ObjCValues.h"
#include "kit/controls/ControlsSupport.h"
#include "kit/flexview/VqFlexView.h"
#include "kit/util/ViewHelpers.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/TextFunctions.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/graphics/Picture.h"
#include "platform/rendo/system/Keyboard.h"

#include <algorithm>

namespace {

constexpr int kCellWidth = 160;
constexpr int kCellHeight = 130;
// Above the caption and below it.
constexpr int kCaptionMargins = 110;
constexpr int kMinimumCaption = 20;
// NSImageScaleProportionallyUpOrDown.
constexpr std::int64_t kScaleProportionally = 3;
constexpr double kPlateArc = 8;

} // namespace

Foundation::NSSize splashScreenIconButton::iconSize { 0, 0 };

splashScreenIconButton::splashScreenIconButton() {
    setWidth(kCellWidth);
    setHeight(kCellHeight);
    setTransparent(true);
    setAllowFocus(false);
    setAllowFocusRing(false);
    CreateControls();
}

void splashScreenIconButton::CreateControls() {
    m_actionButton = rendo::New<rendo::PushButton>();
    m_actionButton->setLeft(32);
    m_actionButton->setTop(4);
    m_actionButton->setWidth(96);
    m_actionButton->setHeight(96);
    m_actionButton->setCaption("");
    m_actionButton->Open = [this] { actionButton_Open(); };
    AddControl(m_actionButton);

    m_Label1 = rendo::New<rendo::Label>();
    m_Label1->setLeft(6);
    m_Label1->setTop(104);
    m_Label1->setWidth(148);
    m_Label1->setHeight(kMinimumCaption);
    KIVO::setLocks(*m_Label1, true, true, true, true);
    m_Label1->setMultiline(true);
    m_Label1->setSelectable(false);
    m_Label1->setTextAlignment(rendo::TextAlignments::Center);
    m_Label1->setText(m_caption);
    m_Label1->setFontName("System");
    AddControl(m_Label1);
}

void splashScreenIconButton::actionButton_Open() {
    id button = objc::toId(m_actionButton->Handle());
    objc::send<void>(button, "setBordered:"_sel, NO);
    objc::send<void>(button, "setImageScaling:"_sel, kScaleProportionally);
}

void splashScreenIconButton::onOpen() {
    auto self = std::static_pointer_cast<splashScreenIconButton>(shared_from_this());
    RendoCanvasDelegates::registerDelegateForContainerControl(self, self);
    if (iconSize.width == 0)
        iconSize = Foundation::NSMakeSize(m_actionButton->Width() * 2, m_actionButton->Height() * 2);
    actionButtonHandle = m_actionButton->Handle();
    VqFlexViewItem::onOpen();
}

void splashScreenIconButton::onClose() {
    actionButtonHandle = 0;
    RendoCanvasDelegates::unregisterContainerControl(
        std::static_pointer_cast<splashScreenIconButton>(shared_from_this()));
    VqFlexViewItem::onClose();
}

void splashScreenIconButton::setFile(const rendo::Ref<rendo::FolderItem>& value) {
    m_file = value;
    if (!value)
        throw rendo::NilObjectException("The cell's file is Nil.");
    m_caption = value->DisplayName();
    m_Label1->setText(m_caption);
    updateHeight();
}

void splashScreenIconButton::setImage(const rendo::Ref<bridge::NSImage>& image) {
    if (!image)
        throw rendo::NilObjectException("The cell's image is Nil.");
    objc::send<void>(objc::toId(actionButtonHandle), "setImage:"_sel, image->ptrValue());
}

// One picture and one estimate of the characters a line holds serve every cell, so a name that fits
// costs a comparison and no text layout.
void splashScreenIconButton::updateHeight() {
    static const rendo::Ref<rendo::Picture> p = rendo::New<rendo::Picture>(10, 10);
    const auto g = p->Graphics();
    g->setTextFont(m_Label1->FontName());
    g->setTextSize(m_Label1->FontSize());
    static const std::int64_t maxCharCount = static_cast<std::int64_t>(m_Label1->Width() / g->TextWidth("#"));
    const rendo::String text = m_Label1->Text();
    if (rendo::Len(text) <= maxCharCount)
        return;
    const double h = std::max<double>(g->TextHeight(text, m_Label1->Width() - 4) + 6, kMinimumCaption);
    if (h != m_Label1->Height())
        setHeight(static_cast<int>(kCaptionMargins + h));
}

// A plain click (Command and Shift are not read) leaves this cell the only selected one; Option
// toggles it alone. The press is not claimed.
bool splashScreenIconButton::onMouseDown(int, int) {
    if (rendo::Keyboard::AsyncOptionKey())
        setSelected(!selected());
    else
        selectAlone();
    return false;
}

void splashScreenIconButton::selectAlone() {
    if (auto flex = flexView()) {
        const auto items = flex->items;
        for (const auto& item : items) {
            if (item.get() != this && item->selected())
                item->setSelected(false);
            bridge::yieldToOtherThreads();
        }
    }
    setSelected(true);
}

void splashScreenIconButton::onSelectionChanged(bool value) {
    labelColor = KIVO::controls::namedColor(value ? "alternateSelectedControlTextColor" : "controlTextColor");
    VqFlexViewItem::onSelectionChanged(value);
}

void splashScreenIconButton::onPaint(rendo::Ref<rendo::Graphics> g,
                                     std::vector<rendo::Ref<rendo::Rect>> areas) {
    if (selected()) {
        const auto& button = *m_actionButton;
        g->setDrawingColor(KIVO::rendoColorFromNSColor(KIVO::controls::namedColor("gridColor")));
        g->FillRoundRectangle(button.Left() - 10, button.Top() - 3, button.Width() + 20, button.Height() + 6,
                              kPlateArc, kPlateArc);
        const char* captionPlate = KIVO::operatingSystemisAtLeastMojave ? "selectedContentBackgroundColor"
                                                                        : "alternateSelectedControlColor";
        g->setDrawingColor(KIVO::rendoColorFromNSColor(KIVO::controls::namedColor(captionPlate)));
        const auto& caption = *m_Label1;
        g->FillRoundRectangle(caption.Left() - 4, caption.Top(), caption.Width() + 8, caption.Height(),
                              kPlateArc, kPlateArc);
    }
    if (labelColor != nil)
        m_Label1->setTextColor(KIVO::rendoColorFromNSColor(labelColor));
    VqFlexViewItem::onPaint(g, std::move(areas));
}
