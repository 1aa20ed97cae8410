#include "platform/rendo/ui/controls/Separator.h"

#include <QFrame>

namespace rendo {

Separator::Separator()
    : HostedControl(new QFrame) {
    static_cast<QFrame*>(hostedWidget())->setFrameShadow(QFrame::Sunken);
    sinkResized();
}

void Separator::sinkResized() {
    static_cast<QFrame*>(hostedWidget())->setFrameShape(Height() > Width() ? QFrame::VLine : QFrame::HLine);
}

} // namespace rendo
