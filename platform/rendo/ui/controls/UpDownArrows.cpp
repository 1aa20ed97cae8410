#include "platform/rendo/ui/controls/UpDownArrows.h"

#include "platform/rendo/ui/controls/detail/HostedSignals.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace rendo {

namespace {

// Held down, an arrow repeats after half a second, ten times a second.
QToolButton* makeStepperArrow(Qt::ArrowType arrow, QStyle* style) {
    auto* button = new QToolButton;
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(500);
    button->setAutoRepeatInterval(100);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    button->setStyle(style);
    return button;
}

} // namespace

UpDownArrows::UpDownArrows()
    : HostedControl(new QWidget, "RDOStepper") {
    auto* layout = new QVBoxLayout(hostedWidget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QToolButton* up = makeStepperArrow(Qt::UpArrow, hostedWidget()->style());
    QToolButton* down = makeStepperArrow(Qt::DownArrow, hostedWidget()->style());
    layout->addWidget(up);
    layout->addWidget(down);
    whenSignalled(up, &QToolButton::clicked, [this](bool) { onUp(); });
    whenSignalled(down, &QToolButton::clicked, [this](bool) { onDown(); });
    setWidth(13);
    setHeight(23);
}

} // namespace rendo
