#include "demo/pages/information/rpxHeaderRow.h"

#include "demo/mainwindow/titleLabel.h"

namespace {

constexpr int kRpxHeaderRowHeaderHeight = 32;
constexpr int kRpxHeaderRowHeaderWidth = 300;
constexpr int kHeaderIconSide = 20;
constexpr int kHeaderCaptionLeft = 36;

} // namespace

rpxHeaderRow::rpxHeaderRow(const rendo::String& caption, rendo::Ref<bridge::NSImage> iconFullColor,
                           rendo::Ref<bridge::NSImage> iconSingleColor)
    : rpxIconRow(std::move(iconFullColor), std::move(iconSingleColor))
    , m_caption(rendo::New<titleLabel>()) {
    setWidth(kRpxHeaderRowHeaderWidth);
    setHeight(kRpxHeaderRowHeaderHeight);
    placeIconWell(10, (kRpxHeaderRowHeaderHeight - kHeaderIconSide) / 2, kHeaderIconSide);
    m_caption->setText(caption);
    m_caption->setLeft(kHeaderCaptionLeft);
    m_caption->setTop(6);
    m_caption->setWidth(kRpxHeaderRowHeaderWidth - kHeaderCaptionLeft - 8);
    m_caption->setHeight(kRpxHeaderRowHeaderHeight - 12);
    m_caption->setLockRight(true);
    AddControl(m_caption);
}
