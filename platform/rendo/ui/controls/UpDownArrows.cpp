#include "platform/rendo/ui/controls/UpDownArrows.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace rendo {

UpDownArrows::UpDownArrows()
    : HostedControl(new QWidget, "RDOStepper") {
    auto* layout = new QVBoxLayout(hostedWidget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QToolButton* up = makeArrow(Qt::UpArrow);
    QToolButton* down = makeArrow(Qt::DownArrow);
    layout->addWidget(up);
    layout->addWidget(down);
    whenSignalled(up, &QToolButton::clicked, [this](bool) { onUp(); });
    whenSignalled(down, &QToolButton::clicked, [this](bool) { onDown(); });
    setWidth(13);
    setHeight(23);
}

// Held down, an arrow repeats after half a second, ten times a second.
QToolButton* UpDownArrows::makeArrow(Qt::ArrowType arrow) {
    auto* button = new QToolButton;
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(500);
    button->setAutoRepeatInterval(100);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    button->setStyle(hostedWidget()->style());
    return button;
}

} // namespace rendo
