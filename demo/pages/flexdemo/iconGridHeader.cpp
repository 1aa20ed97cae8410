#include "demo/pages/flexdemo/iconGridHeader.h"

#include "platform/rendo/graphics/Graphics.h"

namespace {
constexpr int kHeaderWidth = 400;
constexpr int kHeaderHeight = 40;
constexpr int kTitleLeft = 20;
constexpr int kTitleTop = 10;
constexpr int kTitleHeight = 20;
} // namespace

iconGridHeader::iconGridHeader(const rendo::String& caption)
    : m_title(rendo::New<rendo::Label>()) {
    setWidth(kHeaderWidth);
    setHeight(kHeaderHeight);
    m_title->setLeft(kTitleLeft);
    m_title->setTop(kTitleTop);
    m_title->setWidth(kHeaderWidth - 2 * kTitleLeft);
    m_title->setHeight(kTitleHeight);
    m_title->setLockLeft(true);
    m_title->setLockRight(true);
    m_title->setBold(true);
    m_title->setText(caption);
    AddControl(m_title);
    setIsHeaderRow(true);
}

void iconGridHeader::setDrawBottomLine(bool draw) {
    if (draw == m_drawBottomLine)
        return;
    m_drawBottomLine = draw;
    Invalidate();
}

void iconGridHeader::onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>> areas) {
    VqFlexViewItem::onPaint(g, std::move(areas));
    if (!m_drawBottomLine)
        return;
    g->setDrawingColor(rendo::RGB(128, 128, 128, 100));
    g->FillRectangle(0, Height() - 1, Width(), 1);
}
