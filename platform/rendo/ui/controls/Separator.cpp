#include "platform/rendo/ui/controls/Separator.h"

#include <QFrame>

namespace rendo {

Separator::Separator()
    : HostedControl(new QFrame, "RDOView") {
    static_cast<QFrame*>(hostedWidget())->setFrameShadow(QFrame::Sunken);
    resized();
}

void Separator::resized() {
    static_cast<QFrame*>(hostedWidget())->setFrameShape(Height() > Width() ? QFrame::VLine : QFrame::HLine);
}

} // namespace rendo
