#pragma once

// rpxCertificateRow: a certificate in a report: a disclosure triangle, the status icon
// (rpxIconRow's rule), the certificate's name and, while open, its details. It starts collapsed;
// the triangle and setCollapsed open and close it, and the stack view's next pass animates the new
// height.

#include "demo/pages/information/rpxIconRow.h"
#include "platform/rendo/ui/controls/DisclosureTriangle.h"
#include "platform/rendo/ui/controls/Label.h"

class rpxCertificateRow : public rpxIconRow {
public:
    static constexpr int kCollapsedHeight = 24;
    static constexpr int kExpandedHeight = 78;

    rpxCertificateRow(rendo::Ref<bridge::NSImage> iconFullColor, rendo::Ref<bridge::NSImage> iconSingleColor);

    const rendo::Ref<rendo::DisclosureTriangle>& disclosure() const { return m_disclosure; }
    const rendo::Ref<rendo::Label>& nameLabel() const { return m_name; }
    const rendo::Ref<rendo::Label>& detailsLabel() const { return m_details; }

protected:
    void onCollapsedChanged(bool collapsed) override;

private:
    rendo::Ref<rendo::DisclosureTriangle> m_disclosure;
    rendo::Ref<rendo::Label> m_name;
    rendo::Ref<rendo::Label> m_details;
};
