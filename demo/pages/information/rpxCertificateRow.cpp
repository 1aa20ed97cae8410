#include "demo/pages/information/rpxCertificateRow.h"

namespace {

constexpr int kCertificateRowWidth = 300;
constexpr int kCertificateTextLeft = 48;

void placeCertificateLabel(rendo::Label& label, int top, int height) {
    label.setLeft(kCertificateTextLeft);
    label.setTop(top);
    label.setWidth(kCertificateRowWidth - kCertificateTextLeft - 8);
    label.setHeight(height);
    label.setLockRight(true);
}

} // namespace

rpxCertificateRow::rpxCertificateRow(rendo::Ref<bridge::NSImage> iconFullColor,
                                     rendo::Ref<bridge::NSImage> iconSingleColor)
    : rpxIconRow(std::move(iconFullColor), std::move(iconSingleColor))
    , m_disclosure(rendo::New<rendo::DisclosureTriangle>())
    , m_name(rendo::New<rendo::Label>())
    , m_details(rendo::New<rendo::Label>()) {
    setWidth(kCertificateRowWidth);
    setHeight(kCollapsedHeight);
    setDefaultCollapsed(true);

    m_disclosure->setLeft(6);
    m_disclosure->setTop(4);
    m_disclosure->setWidth(16);
    m_disclosure->setHeight(16);
    m_disclosure->Action = [this] { setCollapsed(!m_disclosure->Value()); };
    AddControl(m_disclosure);

    placeIconWell(26, 4, 16);

    m_name->setText("KIVO Demo Certificate");
    placeCertificateLabel(*m_name, 3, 18);
    AddControl(m_name);

    m_details->setText("Issued by: KIVO Demo Authority\nThis certificate is valid");
    m_details->setMultiline(true);
    m_details->setTextSize(11);
    m_details->setTextColor(rendo::Color::DisabledTextColor());
    placeCertificateLabel(*m_details, kCollapsedHeight, kExpandedHeight - kCollapsedHeight - 6);
    AddControl(m_details);
}

void rpxCertificateRow::onCollapsedChanged(bool collapsed) {
    m_disclosure->setValue(!collapsed);
    setHeight(collapsed ? kCollapsedHeight : kExpandedHeight, true);
    rpxIconRow::onCollapsedChanged(collapsed);
}
