#include "demo/pages/flexdemo/iconGridHeader.h"

#include "bridge/appkit/AppKitText.h"
#include "bridge/core/AppKitShared.h"
#include "bridge/core/CooperativeYield.h"
#include "kit/controls/ControlsSupport.h"
#include "kit/flexview/VqFlexView.h"
#include "kit/util/ViewHelpers.h"
#include "platform/cocoa/appkit/drawing/AppKitDrawing.h"
#include "platform/rendo/graphics/Graphics.h"

namespace {

constexpr int kHeaderWidth = 468;
constexpr int kHeaderHeight = 30;
// AppKit's header-view material, blending within the window, and the active state.
constexpr std::int64_t kHeaderViewMaterial = 10;
constexpr std::int64_t kWithinWindowBlending = 1;
constexpr std::int64_t kActiveState = 1;
constexpr double kTitleSize = 15;

rendo::Ref<rendo::Label> makeLabel(int left, int width, const rendo::String& text) {
    auto label = KIVO::makeChild<rendo::Label>(left, 5, width, 20);
    label->setText(text);
    label->setMultiline(false);
    label->setSelectable(false);
    return label;
}

} // namespace

iconGridHeader::iconGridHeader(const rendo::String& caption) {
    setWidth(kHeaderWidth);
    setHeight(kHeaderHeight);
    setTransparent(true);
    setAllowFocus(false);
    CreateControls();
    setIsHeaderRow(true);
    m_Label1->setText(caption);
}

// In the order they stack: the effect view lies behind both labels, one point short of the bottom
// row where the line is drawn.
void iconGridHeader::CreateControls() {
    m_NSVisualEffectView1 = rendo::New<KIVO::NSVisualEffectView>();
    m_NSVisualEffectView1->setLeft(0);
    m_NSVisualEffectView1->setTop(0);
    m_NSVisualEffectView1->setWidth(kHeaderWidth);
    m_NSVisualEffectView1->setHeight(kHeaderHeight - 1);
    KIVO::setLocks(*m_NSVisualEffectView1, true, true, true, true);
    m_NSVisualEffectView1->setVisible(false);
    m_NSVisualEffectView1->setMaterial(KIVO::NSVisualEffectView::sanitizeMaterial(kHeaderViewMaterial));
    m_NSVisualEffectView1->setBlending(kWithinWindowBlending);
    m_NSVisualEffectView1->Open = [this] { NSVisualEffectView1_Open(); };
    AddControl(m_NSVisualEffectView1);

    m_Label1 = makeLabel(20, 277, "Untitled");
    KIVO::setLocks(*m_Label1, true, true, true, true);
    m_Label1->setBold(true);
    m_Label1->setFontName("System");
    m_Label1->setFontSize(kTitleSize);
    m_Label1->Open = [this] { Label1_Open(); };
    AddControl(m_Label1);

    m_hideShowButton = makeLabel(378, 70, "Hide Items");
    m_hideShowButton->setLockLeft(false);
    m_hideShowButton->setLockTop(true);
    m_hideShowButton->setLockRight(true);
    m_hideShowButton->setFontName("SmallSystem");
    m_hideShowButton->MouseDown = [this](int, int) { return hideShowButton_MouseDown(); };
    m_hideShowButton->Open = [this] { hideShowButton_Open(); };
    AddControl(m_hideShowButton);
}

void iconGridHeader::NSVisualEffectView1_Open() {
    objc::send<void>(m_NSVisualEffectView1->NSVisualEffectViewHandle(), "setState:"_sel, kActiveState);
}

void iconGridHeader::Label1_Open() {
    AppKit::setTextNSColor(m_Label1, KIVO::controls::namedColor("secondaryLabelColor"));
}

bool iconGridHeader::hideShowButton_MouseDown() {
    setItemsHidden(!m_itemsHidden);
    return false;
}

// The colour goes with the text the label holds, so each new text is coloured again.
void iconGridHeader::hideShowButton_Open() {
    AppKit::setTextNSColor(m_hideShowButton, KIVO::controls::namedColor("systemTealColor"));
}

void iconGridHeader::setItemsHidden(bool value) {
    if (value != m_itemsHidden) {
        m_itemsHidden = value;
        for (const auto& item : items) {
            item->setVisible(!value);
            bridge::yieldToOtherThreads();
        }
        if (auto flex = flexView())
            flex->updateLayout(true);
    }
    m_hideShowButton->setText(value ? "Show Items" : "Hide Items");
    if (m_hideShowButton->isOpen())
        hideShowButton_Open();
}

void iconGridHeader::setDrawBottomLine(bool draw) {
    m_drawBottomLine = draw;
    m_NSVisualEffectView1->setVisible(draw);
    Invalidate(true);
}

void iconGridHeader::moveStickyLine(rendo::Ref<VqFlexViewItem> oldHeader,
                                    rendo::Ref<VqFlexViewItem> newHeader) {
    if (auto header = std::dynamic_pointer_cast<iconGridHeader>(oldHeader); header && !header->isClosed())
        header->setDrawBottomLine(false);
    if (auto header = std::dynamic_pointer_cast<iconGridHeader>(newHeader))
        header->setDrawBottomLine(true);
}

// AppKit's context has its origin at the bottom left, so the bottom row is at 0.
void iconGridHeader::onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>> areas) {
    if (m_drawBottomLine) {
        objc::send<void>(AppKit::NSColor_seperatorColorToUse, "set"_sel);
        NSRectFillUsingOperation(NSMakeRect(0, 0, g->Width(), 1), NSCompositingOperationCopy);
    }
    VqFlexViewItem::onPaint(g, std::move(areas));
}
