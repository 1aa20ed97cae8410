#include "platform/rendo/ui/controls/DisclosureTriangle.h"

#include "platform/objc/ObjC.h"
#include "platform/rendo/ui/controls/detail/HostedSignals.h"

#include <QToolButton>

namespace rendo {

namespace {

// NSBezelStyleDisclosure.
constexpr NSUInteger kDisclosureBezel = 5;

} // namespace

DisclosureTriangle::DisclosureTriangle()
    : HostedControl(new QToolButton, "RDOButton") {
    triangle()->setAutoRaise(true);
    triangle()->setFocusPolicy(Qt::TabFocus);
    objc::send<void>(nativeView(), "setBezelStyle:"_sel, kDisclosureBezel);
    whenSignalled(triangle(), &QToolButton::clicked, [this](bool) {
        setValue(!m_value);
        onAction();
    });
    setWidth(13);
    setHeight(13);
    showValue();
}

QToolButton* DisclosureTriangle::triangle() const {
    return static_cast<QToolButton*>(hostedWidget());
}

void DisclosureTriangle::setValue(bool value) {
    m_value = value;
    showValue();
}

void DisclosureTriangle::setFacing(Facings facing) {
    m_facing = facing;
    showValue();
}

void DisclosureTriangle::showValue() {
    const Qt::ArrowType closed = m_facing == Facings::Right ? Qt::RightArrow : Qt::LeftArrow;
    triangle()->setArrowType(m_value ? Qt::DownArrow : closed);
}

} // namespace rendo
